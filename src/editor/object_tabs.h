// The controls of the edit panel's Statics, Objects, More #1 and More #2
// pages that place and edit objects, wired to the object editing: each
// control's value goes into the panel record the editing reads, and the
// editing's selects come back into the controls.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <string>

#include "editor/objects/object_editor.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QWidget;
class TMain_Form;
class TObjectPreview;
class TRegisteredWindow;
struct TEditorForms;

class TObjectTabs : public QObject {
 public:
  TObjectTabs(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms, TViewHost& host);
  ~TObjectTabs() override;

  // A base level was opened or unloaded: the two lists now hold its static
  // meshes and moveables.
  void BaseLevelChanged();

  TObjectEditor& Editor() { return *editor_; }
  TObjectPreview* StaticPreview() const { return staticPreview_; }
  TObjectPreview* ItemPreview() const { return itemPreview_; }
  TObjectPanel& Panel() { return panel_; }
  // Gives the two preview windows, once they exist, their views.
  void MakePreviews();
  // Writes the panel record into the controls.
  void ShowPanel();
  // Shows the preview window of the mode the view is in and hides the other.
  void ShowPreviews();

 private:
  QSpinBox* Spin(QWidget* parent, const char* name, const char* caption, int x, int y, int minimum, int maximum,
                 int value, const char* hint, int* field);
  QAbstractButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                          const char* hint, void (TObjectEditor::*run)());
  QAbstractButton* ModeButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                              const char* hint, void (TObjectEditor::*mode)(bool));
  QAbstractButton* Toggle(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                          const char* hint, bool* field);
  QComboBox* Choice(QWidget* parent, const char* name, std::initializer_list<const char*> items, int x, int y,
                    int w, const char* hint, int* field);
  QComboBox* ColourBox(QWidget* parent, const char* name, const char* caption, int x, int y, const char* hint,
                       uint32_t* field);
  QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int x, int y, bool checked,
                   const char* hint, bool* field);
  void BuildStaticsPage(QWidget* page);
  void BuildObjectsPage(QWidget* page);
  void BuildMorePage1(QWidget* page);
  void BuildMorePage2(QWidget* page);
  void WirePrompts();

  TMain_Form& form_;
  TRegisteredWindow& reg_;
  TEditorForms& forms_;
  TObjectPanel panel_;
  TObjectPrompts prompts_;
  std::unique_ptr<TObjectEditor> editor_;
  // Owned by their windows; null when the window does not exist.
  TObjectPreview* staticPreview_ = nullptr;
  TObjectPreview* itemPreview_ = nullptr;
  // Writes one control from the panel record; run by ShowPanel.
  std::vector<std::function<void()>> show_;
};
