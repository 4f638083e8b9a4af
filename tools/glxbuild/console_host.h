// The build host of the command-line builder: every status-log line to
// standard output as the status window would show it (English), messages and
// the reason of a build that wrote nothing or did not repack to standard
// error, no window, no project save, and the repacker started with no
// display so that it cannot open a window and wait on it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "builder/build_host.h"

class TConsoleBuildHost : public TBuildHost {
 public:
  explicit TConsoleBuildHost(std::string projectFile = {}, std::FILE* log = stdout, std::FILE* messages = stderr)
      : projectFile_(std::move(projectFile)), log_(log), messages_(messages) {}

  void OpenStatus() override {}
  void CloseStatus() override {}
  void SetStatusOnTop(bool /*onTop*/) override {}
  void Log(const std::string& line) override;
  void ShowMessageT(const std::string& text) override { Message(text); }
  void ShowMessage(const std::string& text) override { Message(text); }
  void SetBusy(bool /*busy*/) override {}
  void SaveProject() override {}
  TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  std::string ProjectFileName() override { return projectFile_; }
  bool UseTexturePicture(const std::string& fileName, std::string& reason) override {
    return !TexturePictureReader || TexturePictureReader(fileName, reason);
  }
  bool UseBaseLevel(const std::string& fileName, std::string& reason) override {
    return !BaseLevelReader || BaseLevelReader(fileName, reason);
  }
  // "not written: " and the reason, unless the last message said it already.
  void NotWritten(const std::string& reason) override;
  // "not repacked: " and the reason, unless the last message said it already.
  void NotRepacked(const std::string& reason) override;

  // "message: " and the text, on its own line.
  void Message(const std::string& text);

  // Puts the named texture picture in place for the build (see
  // UseTexturePicture); without one the build keeps the picture it has.
  std::function<bool(const std::string& fileName, std::string& reason)> TexturePictureReader;
  // Puts the named base level in place for the build (see UseBaseLevel);
  // without one the build keeps the level it has.
  std::function<bool(const std::string& fileName, std::string& reason)> BaseLevelReader;

 private:
  // "<label>: " and the reason, unless it is empty or the last message.
  void Unless(const char* label, const std::string& reason);

  std::string projectFile_;
  std::string lastMessage_;
  std::FILE* log_;
  std::FILE* messages_;
};
