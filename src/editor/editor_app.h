// The program's windows, created in their fixed order, and the settings
// read once they all exist.
#pragma once

#include <memory>

#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"

class TEditorApp {
 public:
  explicit TEditorApp(TEditorStartOptions options = {});
  ~TEditorApp();
  TEditorApp(const TEditorApp&) = delete;
  TEditorApp& operator=(const TEditorApp&) = delete;

  // Creates the windows and reads the settings. False when Direct3D could
  // not be created (the plain box has been shown; the program ends).
  bool Start();

  TMain_Form& Main() { return *main_; }
  TEditorForms& Forms() { return forms_; }
  TControlRegistry& Registry() { return registry_; }
  // The windows after the main window, in their order of creation.
  const std::vector<std::unique_ptr<QWidget>>& Dialogs() const { return dialogs_; }

 private:
  TEditorStartOptions options_;
  TControlRegistry registry_;
  TEditorForms forms_;
  std::unique_ptr<TMain_Form> main_;
  std::vector<std::unique_ptr<QWidget>> dialogs_;
};
