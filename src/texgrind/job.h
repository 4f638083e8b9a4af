// The Texgrind program's job: read the command line, load the level, repack
// its textures and save it. The window (or its absence) is behind
// TTexgrindView, so the job runs the same with and without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/gauge.h"
#include "foundation/filinglist.h"

class Ttrlevel;
class Tmesh_list;

// What the job shows while it runs. Messages go to standard error in any case;
// a view with a window shows them too.
class TTexgrindView {
 public:
  virtual ~TTexgrindView() = default;
  virtual void ShowPhase(const std::string& /*caption*/) {}
  virtual void Repaint() {}
  virtual TGauge* Gauge() { return nullptr; }
  virtual void ShowMessage(const std::string& /*text*/) {}
};

// Exit codes: 0 only when the output file was written.
enum : int {
  kTexgrindWritten = 0,
  kTexgrindUsage = 1,           // no parameter
  kTexgrindInputMissing = 2,    // no file of the input name
  kTexgrindUnreadable = 3,      // not a level, damaged, unreadable or out of range
  kTexgrindRepackStopped = 4,   // the repacked level would not fit its limits
  kTexgrindWriteFailed = 5,     // the output could not be written
  kTexgrindNameRefused = 6,     // the output name does not fit the level's game
};

inline constexpr const char* kTexgrindUsageLine1 = "Sintax: Texgrind infile outfile";
inline constexpr const char* kTexgrindUsageLine2 = "Outfile parameter is optional.";
inline constexpr const char* kTexgrindMissingFile = "I cant found file ";
inline constexpr const char* kTexgrindOpenError = "There is a error trying to open this file";
inline constexpr const char* kTexgrindSaveError = "There is a error trying to save this file";
inline constexpr const char* kTexgrindCaption = "Texgrind, 1.0";

struct TTexgrindCommand {
  std::string InFileName;
  std::string OutFileName;
};

// Reads the parameters (without the program name): the input file and the
// optional output file; further parameters are ignored. Returns 0 and fills
// the command, or shows the usage or missing-file message and returns the
// exit code.
int ReadTexgrindCommandLine(const std::vector<std::string>& parameters, TTexgrindCommand& command,
                            TTexgrindView& view);

// Loads, repacks and saves. Returns the exit code.
int RunTexgrindJob(const TTexgrindCommand& command, TTexgrindView& view,
                   TFilingMode mode = TFilingMode::SortOnDemand);

// The repack step alone on a loaded level: parses its meshes into `meshes`,
// checks its references and repacks. Returns 0 when repacked,
// kTexgrindUnreadable when a reference is out of range (level unchanged) or
// kTexgrindRepackStopped when a limit is passed (level unchanged); message
// says why.
int RepackLoadedLevel(Ttrlevel& level, Tmesh_list& meshes, std::string* message = nullptr,
                      TFilingMode mode = TFilingMode::SortOnDemand);

// Shows a message: standard error, and the view.
void TexgrindMessage(TTexgrindView& view, const std::string& text);
