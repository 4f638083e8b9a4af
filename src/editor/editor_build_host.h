// What the build asks of the editor: the status window's log and gauge,
// the message boxes, the busy cursor, File > Save, the texture repacker
// beside the program and the 3D view's refresh.
#pragma once

#include "builder/build_host.h"

class TMain_Form;
class Tfstatus;

class TEditorBuildHost : public TBuildHost {
 public:
  TEditorBuildHost(TMain_Form& main, Tfstatus& status) : main_(main), status_(status) {}
  ~TEditorBuildHost() override;

  std::string TranslateText(const std::string& text) override;
  void OpenStatus() override;
  void CloseStatus() override;
  void SetStatusOnTop(bool onTop) override;
  void Log(const std::string& line) override;
  TGauge* Gauge() override;
  void ShowMessageT(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void SetBusy(bool busy) override;
  void RepaintMain() override;
  void SaveProject() override;
  TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  void RefreshView() override;
  std::string ProjectFileName() override;
  // The texture panel's load of the picture, unless the session holds that
  // file; a picture not named or not found is refused with the message shown.
  bool UseTexturePicture(const std::string& fileName, std::string& reason) override;
  // The main window's Open Base level, unless the session holds that file.
  bool UseBaseLevel(const std::string& fileName, std::string& reason) override;
  // "not written: " and the reason, in the status log while it is shown.
  void NotWritten(const std::string& reason) override;
  // "not repacked: " and the reason, in the status log while it is shown.
  void NotRepacked(const std::string& reason) override;

 private:
  TMain_Form& main_;
  Tfstatus& status_;
  int busy_ = 0;  // override cursors set and not yet restored
};
