// What Build Level asks of the program that runs it: the status log and its
// window, messages, the busy cursor, saving the project, starting the texture
// repacker and refreshing the view. The editor answers with its windows; the
// command-line builder with standard output and standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGauge;

// How a program the build started ended.
struct TProgramRun {
  bool Started = false;      // false: it never ran
  std::string StartFailure;  // the system's reason it could not be started
  int32_t ExitCode = -1;     // its own exit code, when it ended by itself
  int32_t Signal = 0;        // the signal that ended it; 0 when it exited
  std::string ErrorOutput;   // what it wrote on standard error

  bool Succeeded() const { return Started && Signal == 0 && ExitCode == 0; }
};

// Runs a program with its arguments in the program's own folder, never
// through a shell, and waits for it: how it ended and what it wrote on
// standard error. What a host with files of its own answers RunProgram with.
TProgramRun RunInItsFolder(const std::string& program, const std::vector<std::string>& arguments);

class TBuildHost {
 public:
  virtual ~TBuildHost() = default;

  // The interface language's text for an English text; the English text when
  // there is none (the command-line builder keeps English).
  virtual std::string TranslateText(const std::string& text) { return text; }

  // The status window: emptied, its OK button enabled, shown on top.
  virtual void OpenStatus() = 0;
  virtual void CloseStatus() = 0;
  // Whether the status window stays on top of other windows.
  virtual void SetStatusOnTop(bool onTop) = 0;
  // Appends one line to the status log, as given.
  virtual void Log(const std::string& line) = 0;
  // The progress gauge the level drives when it has none of its own; nullptr
  // for none.
  virtual TGauge* Gauge() { return nullptr; }

  // A whole message text, translated by the host (ShowMessageT).
  virtual void ShowMessageT(const std::string& text) = 0;
  // The plain message box with a text already joined from translated parts.
  virtual void ShowMessage(const std::string& text) = 0;

  virtual void SetBusy(bool busy) = 0;
  // Repaints the main window; nothing for a host without one.
  virtual void RepaintMain() {}
  // Saves the open project as File > Save does.
  virtual void SaveProject() = 0;
  // Starts a program in its own folder with its arguments (one argv entry
  // each, never through a shell) and waits for it: whether it started, how
  // it ended and what it wrote on standard error.
  virtual TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Rebuilds the 3D view after the scene was marked dirty.
  virtual void RefreshView() {}

  // Makes the picture read from `fileName` (the project's texture file as
  // stored; blank when it names none) the texture picture the scene holds,
  // its pages texture numbers 1.. in the store, reading it when the scene
  // holds another file's picture or none, as opening a texture picture does.
  // False when the project's picture is not named, not found or cannot be
  // read, with the reason in `reason`, already shown to the user; the scene's
  // picture is then as it was. A host with no files of its own keeps what it
  // has.
  virtual bool UseTexturePicture(const std::string& /*fileName*/, std::string& /*reason*/) { return true; }

  // Makes the level read from `fileName` (which exists) the base level the
  // scene holds, reading it when the scene holds another file's level or
  // none, as opening a base level does. False when it cannot be read, with
  // the reason in `reason`, already shown to the user; the scene's level is
  // then as it was. A host with no files of its own keeps what it has.
  virtual bool UseBaseLevel(const std::string& /*fileName*/, std::string& /*reason*/) { return true; }

  // The file the open project was read from or last saved to; empty when it
  // has none. The new level must not be written over it.
  virtual std::string ProjectFileName() { return {}; }
  // A build that ends without writing its level ends here, once and last,
  // with the reason: the message shown or the log line that says why.
  virtual void NotWritten(const std::string& /*reason*/) {}
  // A build that wrote its level but could not repack it as asked ends here
  // with the reason (the message shown or the log line that says why); the
  // level as built is then in place, whole.
  virtual void NotRepacked(const std::string& /*reason*/) {}
};

// The settings Build Level reads.
struct TBuildOptions {
  bool SaveWhenCompile = false;   // "save_when_compile"
  bool OptimizeTextures = false;  // "optimize_textures": run the repacker
  bool IncludeDummy = false;      // the build dialog's "Include" box (TRC only)
  // The texture repacker's program file (beside the editor's).
  std::string TexgrindProgram;
  // Where else to look for it, in order, when TexgrindProgram is not there.
  std::vector<std::string> MoreTexgrindPrograms;
  // When set, the new level is assembled into this buffer instead of its
  // file: nothing on disk is written and the repacker, which works on the
  // file, does not run.
  std::vector<uint8_t>* LevelBytes = nullptr;
};

// How a build ended.
enum class TBuildResult : uint8_t {
  Written = 0,        // the level was written (and repacked when asked): it reads whole
  Refused = 1,        // nothing written: a check or a step refused it
  ScriptError = 2,    // the trigger script had an error; nothing written
  WriteFailed = 3,    // the level file could not be written, or the repacker left
                      // it broken and it could not be put back
  RepackFailed = 4,   // written, but not repacked: the repacker failed or left no
                      // whole level, and the level as built is in place
};
