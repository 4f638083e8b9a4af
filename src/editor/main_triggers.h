// The "Triggers" tab of the edit panel and the trigger commands of the Edit
// menu: the trigger and command lists with their boxes and buttons, the
// quick buttons, the Triggers mode button, the trigger list's popup menu,
// the items list and the triggers list windows. The editing itself is the
// toolkit-free TTriggerEditor; this class mirrors it in the controls.
#pragma once

#include <QObject>
#include <array>

#include "editor/tools/trigger_edit.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TMain_Form;
class TRegisteredWindow;
struct TEditorForms;

class TTriggerTab : public QObject {
 public:
  TTriggerTab(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms);

  TTriggerEditor& Editor() { return editor_; }

  // ---- handlers of the main window ----------------------------------------------
  void SpeedButton32Click(bool down);  // "Enable": Triggers mode
  void ListBox5Click();
  void ListBox5DblClick();
  void Button12Click();  // trigger Add
  void Button13Click();  // Replace
  void Button14Click();  // Apply
  void Button15Click();  // Clear
  void Button16Click();  // command Add
  void Button17Click();  // Replace
  void Button18Click();  // Delete
  void QuickButtonClick(int button);  // SpeedButton33..SpeedButton38
  void QuickTriggerAdd1Click();
  void ItemsList1Click();
  void riggersList1Click();
  void DeleteLastTrigger1Click();
  void CopyTriggerSlot1Click();
  void Pastetriggerslot1Click();

  // ---- controls -------------------------------------------------------------------
  QComboBox* ComboBox3 = nullptr;  // trigger kind
  QComboBox* ComboBox4 = nullptr;  // command kind
  std::array<QToolButton*, 5> FlagButtons{};  // SpeedButton27..31
  QToolButton* SpeedButton98 = nullptr;       // "X"
  QToolButton* SpeedButton32 = nullptr;       // "Enable"
  QSpinBox* SpinEdit3 = nullptr;              // "Timer"
  QCheckBox* CheckBox1 = nullptr;             // "ONLY ONCE"
  std::array<QToolButton*, 6> QuickButtons{};  // SpeedButton33..38
  QMenu* PopupMenu6 = nullptr;
  QAction* CopyTriggerSlot1 = nullptr;
  QAction* Pastetriggerslot1 = nullptr;

 private:
  void BuildControls();
  void WireEditor();
  void WireMenus();
  QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, const char* hint,
                      void (TTriggerTab::*handler)());
  // The controls into the editor, a command, the editor back into the
  // controls.
  void Pull();
  void Push();
  // dropFocus: afterwards no control of the window is active.
  void Run(void (TTriggerEditor::*command)(), bool dropFocus = false);
  void ClearActiveControl();
  bool ItemsListNormalSelect();
  bool ItemsListTriggerSelect();

  TMain_Form& form_;
  TRegisteredWindow& reg_;
  TEditorForms& forms_;
  TTriggerEditor editor_;
  bool pushing_ = false;
};

// The quick button's trigger kind (SpeedButton33..38), -1 for another.
int QuickButtonKind(int button);
