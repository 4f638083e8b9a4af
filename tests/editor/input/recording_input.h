// A TViewInput with every routine slot, the view and the window recording
// what they are asked, and the picks the view answers set by the test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/input/view_input.h"
#include "scene/project.h"
#include "scene/scene.h"

namespace input_test {

using TLog = std::vector<std::string>;

// Records into the log; picks answer the tag set by the test.
class TRecordingView final : public TSceneView {
 public:
  explicit TRecordingView(TLog& log) : log_(log) {}
  void Rebuild() override { log_.push_back("Rebuild"); }
  void Render() override { log_.push_back("Render"); }
  void MoveBy(float a, float b, float c) override;
  void SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3]) override;
  void FitToScene() override { log_.push_back("FitToScene"); }
  void SetBackColor(uint32_t colour) override;
  bool Pick(int x, int y, TPickTag& tag, THiddenFaces hiddenFaces) override;
  bool PickInSlot(int x, int y, TPickTag& tag, int slot) override;
  void BuildLayer(int slot) override { log_.push_back("BuildLayer " + std::to_string(slot)); }
  bool Shown() const override { return shown; }

  // The tag every pick answers (Kind 0: nothing under the pointer).
  TPickTag under;
  bool shown = true;
  double box[9] = {};

 private:
  TLog& log_;
};

class TRecordingHost final : public TViewHost {
 public:
  explicit TRecordingHost(TLog& log) : log_(log) {}
  void ClickButton(std::string_view name) override { log_.push_back("click " + std::string(name)); }
  void PressButton(std::string_view name) override;
  bool ButtonDown(std::string_view name) const override { return down.count(std::string(name)) != 0; }
  void SetButtonDown(std::string_view name, bool isDown) override;
  void SetStatusText(int panel, const std::string& text) override;
  void ClearActiveControl() override { ++focusCleared; }
  void ResetTextureAttribute() override { log_.push_back("ResetTextureAttribute"); }
  bool AutoModeChecked() const override { return autoMode; }

  std::set<std::string> down;
  bool autoMode = false;
  int focusCleared = 0;

 private:
  TLog& log_;
};

// Fills every routine slot with one that records its name and arguments.
void RecordAllHandlers(TViewHandlers& handlers, TLog& log);

class InputTest : public ::testing::Test {
 protected:
  InputTest();

  // A project of two rooms, 6 columns by 5 rows, room 1 current.
  void MakeRooms();
  // The routines, view calls and clicks since the last call.
  TLog Take();

  TLog log;
  tcuarto_list project;
  tr_scene scene;
  TRecordingView view{log};
  TRecordingHost host{log};
  std::unique_ptr<TViewInput> input;
};

}  // namespace input_test
