// The Triggers tab's controls and their wiring to the trigger editor.
#include "editor/main_triggers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "editor/faux_dialog1.h"
#include "editor/faux_dialog2.h"
#include "editor/fquick_items.h"
#include "editor/ftrigger_list.h"
#include "editor/list_lines.h"
#include "editor/main_form.h"
#include "editor/object_tabs.h"
#include "editor/runtime_text.h"
#include "editor/tools/items_list.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "level/catalog/moveable_catalog.h"
#include "scene/session.h"

namespace {

// Builds the Triggers tab's group boxes, buttons, lists and pop-up menu, registers each control
// under its name, and connects them to a TTriggerEditor built over the session's project. Nearly
// every action goes through Run. Pull copies the control states and list lines into the editor's
// fields, the editor command runs, and Push writes those fields back into the controls. While Push
// runs, pushing_ is set so that row changes it causes in the lists do not start another selection.
// WireEditor gives the editor dialogs, messages and view refreshes as callbacks, so it can ask for
// values and redraw. kQuickButtons maps each quick button's number to the kind passed to
// QuickTrigger.
const struct {
  int button;
  int kind;
  const char* caption;
  const char* hint;
} kQuickButtons[] = {{33, 0, "A", "Do_With_Activate"},
                     {34, 2, "GA", "If_Lara_on_ground_do_with_activate"},
                     {35, 1, "D", "Do_with_deactivate"},
                     {36, 3, "GD", "If_Lara_on_ground_do_with_deactivate"},
                     {37, 4, "SW", "If_switch_is_ON"},
                     {38, 5, "KY", "If_Key_is_On"}};

// The order matters: a row's index in ComboBox4 is what Pull stores in editor_.CommandBox.
constexpr const char* kCommandBoxTexts[] = {"Item",           "Look_at_Item",    "Switch_Camera", "Underwater_Flow",
                                            "Alternate_ON",   "Alternate_OFF",   "Alternate_Flag", "Play_Soundtrack",
                                            "Secret_Found",   "Effects",         "End_Level",      "FlyBy_Camera",
                                            "Body_Bag",       "CutScene"};

// Every tool button is 20 pixels high, and its hint is shown as a status tip.
QToolButton* ToolButton(QWidget* parent, const char* caption, int x, int y, int w, const char* hint)
{
  auto* b = new QToolButton(parent);
  b->setText(QString::fromUtf8(caption));
  b->setGeometry(x, y, w, 20);
  b->setStatusTip(QString::fromUtf8(hint));
  return b;
}

}  // namespace

// For example, button 35 gives kind 1. A number not in the table gives -1, and QuickButtonClick
// then does nothing.
int QuickButtonKind(int button)
{
  for (const auto& q : kQuickButtons)
    if (q.button == button) return q.kind;
  return -1;
}

// The controls must exist before WireEditor and Push use them, and Push then shows the editor's
// starting state.
TTriggerTab::TTriggerTab(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms)
    : QObject(&form), form_(form), reg_(reg), forms_(forms), editor_(form.Session().Project)
{
  BuildControls();
  WireEditor();
  WireMenus();
  Push();
}

// ---- controls ------------------------------------------------------------------------

QPushButton* TTriggerTab::Button(QWidget* parent, const char* name, const char* caption, int x, int y,
                                 const char* hint, void (TTriggerTab::*handler)())
{
  // Every such button is 46 by 22 pixels. A click calls the given member function on this tab.
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setGeometry(x, y, 46, 22);
  if (hint != nullptr) b->setStatusTip(QString::fromUtf8(hint));
  b->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, b);
  connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  return b;
}

void TTriggerTab::BuildControls()
{
  // The tab's controls go on the fourth sheet of PageControl1, so that sheet must already exist.
  QWidget* sheet = form_.PageControl1->widget(3);
  auto* triggers = new QGroupBox(QStringLiteral("Triggers"), sheet);
  triggers->setGeometry(2, 0, 206, 196);
  reg_.Add("GroupBox12", triggers);
  ComboBox3 = new QComboBox(triggers);
  ComboBox3->setGeometry(4, 16, 198, 20);
  // The row index chosen here is what Pull stores as editor_.KindBox.
  for (int k = 0; k < kTriggerKindCount; ++k) ComboBox3->addItem(QString::fromUtf8(TriggerKindText(k)));
  reg_.Add("ComboBox3", ComboBox3);

  QListWidget* list5 = form_.ListBox5;
  list5->setParent(triggers);
  list5->setGeometry(4, 38, 198, 64);
  list5->setStatusTip(QStringLiteral("TRiggers added to your level"));
  list5->setContextMenuPolicy(Qt::CustomContextMenu);
  list5->show();

  // Flag button k is named SpeedButton(27+k), shows the caption k+1 and sits 20 pixels further
  // right. For example, k = 2 gives SpeedButton29 with caption "3" at x = 44. All flags start
  // checked.
  for (std::size_t k = 0; k < FlagButtons.size(); ++k) {
    const std::string name = "SpeedButton" + std::to_string(27 + k);
    const std::string caption = std::to_string(k + 1);
    QToolButton* b = ToolButton(triggers, caption.c_str(), 4 + 20 * static_cast<int>(k), 104, 19, "TRiggers bitflags");
    b->setCheckable(true);
    b->setChecked(true);
    reg_.Add(name, b);
    FlagButtons[k] = b;
  }
  SpeedButton98 = ToolButton(triggers, "X", 106, 104, 19, "Freeze Trigger until Trigger Triggerer used");
  SpeedButton98->setCheckable(true);
  reg_.Add("SpeedButton98", SpeedButton98);
  SpeedButton32 = ToolButton(triggers, "Enable", 140, 104, 60, "Enable the trigger manager mode");
  SpeedButton32->setCheckable(true);
  reg_.Add("SpeedButton32", SpeedButton32);
  // The clicked signal delivers the new checked state, which selects the editor mode.
  connect(SpeedButton32, &QToolButton::clicked, this, [this](bool down) { SpeedButton32Click(down); });

  auto* timer = new QLabel(QStringLiteral("Timer"), triggers);
  timer->setGeometry(4, 128, 40, 14);
  reg_.Add("Label30", timer);
  SpinEdit3 = new QSpinBox(triggers);
  SpinEdit3->setGeometry(44, 126, 56, 20);
  // The timer is kept within -128 to 127.
  SpinEdit3->setRange(-128, 127);
  reg_.Add("SpinEdit3", SpinEdit3);
  CheckBox1 = new QCheckBox(QStringLiteral("ONLY ONCE"), triggers);
  CheckBox1->setGeometry(108, 128, 94, 16);
  reg_.Add("CheckBox1", CheckBox1);
  Button(triggers, "Button12", "Add", 4, 152, nullptr, &TTriggerTab::Button12Click);
  Button(triggers, "Button13", "Replace", 53, 152, nullptr, &TTriggerTab::Button13Click);
  Button(triggers, "Button14", "Apply", 102, 152, nullptr, &TTriggerTab::Button14Click);
  Button(triggers, "Button15", "Clear", 151, 152, "Clear selected sectors", &TTriggerTab::Button15Click);

  auto* commands = new QGroupBox(QStringLiteral("Commands"), sheet);
  commands->setGeometry(2, 196, 206, 112);
  reg_.Add("GroupBox13", commands);
  ComboBox4 = new QComboBox(commands);
  ComboBox4->setGeometry(4, 16, 198, 20);
  for (const char* text : kCommandBoxTexts) ComboBox4->addItem(QString::fromUtf8(text));
  reg_.Add("ComboBox4", ComboBox4);
  QListWidget* list6 = form_.ListBox6;
  list6->setParent(commands);
  list6->setGeometry(4, 38, 198, 44);
  list6->show();
  Button(commands, "Button16", "Add", 4, 86, nullptr, &TTriggerTab::Button16Click);
  Button(commands, "Button17", "Replace", 53, 86, nullptr, &TTriggerTab::Button17Click);
  Button(commands, "Button18", "Delete", 102, 86, nullptr, &TTriggerTab::Button18Click);

  auto* quick = new QGroupBox(QStringLiteral("Quick TRiggers"), sheet);
  quick->setGeometry(2, 308, 206, 42);
  reg_.Add("GroupBox14", quick);
  // QuickButtons is filled by index from kQuickButtons, so it must not hold more entries than the
  // table's six. Buttons sit 33 pixels apart, so the sixth is at x = 169.
  for (std::size_t i = 0; i < QuickButtons.size(); ++i) {
    const auto& q = kQuickButtons[i];
    QToolButton* b = ToolButton(quick, q.caption, 4 + 33 * static_cast<int>(i), 16, 32, q.hint);
    reg_.Add("SpeedButton" + std::to_string(q.button), b);
    QuickButtons[i] = b;
    const int button = q.button;
    connect(b, &QToolButton::clicked, this, [this, button] { QuickButtonClick(button); });
  }

  // The lists: a selection made by the user is the list's click.
  connect(list5, &QListWidget::currentRowChanged, this, [this] {
    // Row changes made by Push's ShowListLines are ignored here.
    if (!pushing_) ListBox5Click();
  });
  connect(list5, &QListWidget::itemClicked, this, [this] { ListBox5Click(); });
  connect(list5, &QListWidget::itemDoubleClicked, this, [this] { ListBox5DblClick(); });
  // A change of command row only records the row; no editor command runs.
  connect(list6, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!pushing_) editor_.CommandLine = row;
  });

  PopupMenu6 = new QMenu(list5);
  PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
  CopyTriggerSlot1 = PopupMenu6->addAction(QStringLiteral("&Copy Trigger Slot"));
  reg_.Add("CopyTriggerSlot1", CopyTriggerSlot1);
  Pastetriggerslot1 = PopupMenu6->addAction(QStringLiteral("&Paste Trigger Slot"));
  reg_.Add("Pastetriggerslot1", Pastetriggerslot1);
  connect(CopyTriggerSlot1, &QAction::triggered, this, [this] { CopyTriggerSlot1Click(); });
  connect(Pastetriggerslot1, &QAction::triggered, this, [this] { Pastetriggerslot1Click(); });
  connect(list5, &QWidget::customContextMenuRequested, this,
          [this, list5](const QPoint& at) { PopupMenu6->popup(list5->mapToGlobal(at)); });
}

void TTriggerTab::WireMenus()
{
  const struct {
    const char* name;
    void (TTriggerTab::*handler)();
  } items[] = {{"DeleteLastTrigger1", &TTriggerTab::DeleteLastTrigger1Click},
               {"ItemsList1", &TTriggerTab::ItemsList1Click},
               {"riggersList1", &TTriggerTab::riggersList1Click},
               {"QuickTriggerAdd1", &TTriggerTab::QuickTriggerAdd1Click}};
  // Only actions present in the registry are connected; a missing name is skipped without error.
  for (const auto& i : items)
    if (auto* a = reg_.Get<QAction>(i.name)) {
      const auto handler = i.handler;
      connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
}

void TTriggerTab::WireEditor()
{
  TViewInput& input = form_.Input();
  // Without the dialog, the proposed value comes back unchanged.
  editor_.AskParameter = [this](const std::string& prompt, int value) {
    Tfaux_dialog1* d = forms_.faux_dialog1;
    if (d == nullptr) return value;
    d->Label1->setText(TranslateText(QString::fromStdString(prompt)));
    d->SpinEdit1->setValue(value);
    ExecModal(*d);
    // Closing by the frame keeps what the field shows.
    return d->SpinEdit1->value();
  };
  editor_.AskCameraParameters = [this](std::array<int, 4> values) {
    Tfaux_dialog2* d = forms_.faux_dialog2;
    // Without the dialog, the four values come back unchanged.
    if (d == nullptr) return values;
    d->SetValues(values);
    ExecModal(*d);
    return d->Values();
  };
  editor_.AskDescription = [](std::string& text) {
    QString answer = QString::fromStdString(text);
    // Cancelling returns false and leaves the text as it was.
    if (!InputQuery(QStringLiteral("Trigger description"), QStringLiteral("Type a description for this trigger:"),
                    answer))
      return false;
    text = answer.toStdString();
    return true;
  };
  editor_.ShowMessage = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  // input is captured by reference, so the object returned by form_.Input() must outlive these
  // callbacks.
  editor_.MarkHighlightedBlock = [this, &input] {
    if (!input.BlockHighlightShown()) return;
    // This acts only while the block highlight is shown, and only if SpeedButton61 is registered.
    if (auto* b = reg_.Get<QAbstractButton>("SpeedButton61")) b->click();
  };
  editor_.RoomChanged = [&input](int room) { input.RefreshRoomLayer(room); };
  editor_.ItemsChanged = [&input] { input.RefreshItems(); };
  editor_.FullRefresh = [this] {
    // The full refresh works by clicking the form's SpeedButton45, if it exists.
    if (form_.SpeedButton45 != nullptr) form_.SpeedButton45->click();
  };
}

// ---- the editor and the controls ------------------------------------------------------------

void TTriggerTab::Pull()
{
  // Every control and list is copied into the editor, so a command sees the screen exactly as the
  // user left it.
  editor_.KindBox = ComboBox3->currentIndex();
  for (std::size_t k = 0; k < FlagButtons.size(); ++k) editor_.FlagButtons[k] = FlagButtons[k]->isChecked();
  editor_.FreezeButton = SpeedButton98->isChecked();
  editor_.Timer = SpinEdit3->value();
  editor_.OnlyOnce = CheckBox1->isChecked();
  editor_.CommandBox = ComboBox4->currentIndex();
  if (auto* quick = reg_.Get<QAction>("QuickTriggerAdd1")) editor_.QuickReplace = quick->isChecked();
  editor_.TriggerLines = ListLines(*form_.ListBox5);
  editor_.TriggerLine = form_.ListBox5->currentRow();
  editor_.CommandLines = ListLines(*form_.ListBox6);
  editor_.CommandLine = form_.ListBox6->currentRow();
  editor_.CopiedTriggerSlot = form_.CopiedTriggerSlot;
  editor_.LastPickRoom = form_.Input().LastPickRoom;
  // Clearing the status here means Push shows only text that the command itself sets.
  editor_.StatusText.clear();
}

void TTriggerTab::Push()
{
  // pushing_ also covers the list updates below, which are not blocked by QSignalBlocker.
  pushing_ = true;
  {
    const QSignalBlocker b3(ComboBox3), b4(ComboBox4), bs(SpinEdit3), bc(CheckBox1);
    ComboBox3->setCurrentIndex(editor_.KindBox);
    ComboBox4->setCurrentIndex(editor_.CommandBox);
    SpinEdit3->setValue(editor_.Timer);
    CheckBox1->setChecked(editor_.OnlyOnce);
    for (std::size_t k = 0; k < FlagButtons.size(); ++k) FlagButtons[k]->setChecked(editor_.FlagButtons[k]);
    SpeedButton98->setChecked(editor_.FreezeButton);
  }
  // ShowListLines selects editor_.TriggerLine, and the row change this causes is ignored because
  // pushing_ is set.
  ShowListLines(*form_.ListBox5, editor_.TriggerLines, editor_.TriggerLine);
  ShowListLines(*form_.ListBox6, editor_.CommandLines, editor_.CommandLine);
  if (auto* quick = reg_.Get<QAction>("QuickTriggerAdd1")) {
    quick->setChecked(editor_.QuickReplace);
    // The menu item's caption is taken from the editor, so it matches editor_.QuickReplace.
    quick->setText(QString::fromStdString(editor_.QuickCaption()));
  }
  form_.CopiedTriggerSlot = editor_.CopiedTriggerSlot;
  // An empty status leaves the text from earlier in the status bar.
  if (!editor_.StatusText.empty()) form_.SetStatusText(1, QString::fromStdString(editor_.StatusText));
  pushing_ = false;
}

void TTriggerTab::Run(void (TTriggerEditor::*command)(), bool dropFocus)
{
  // For example, Button13Click runs Pull, then ReplaceTrigger, then Push, and then clears the
  // focus.
  Pull();
  (editor_.*command)();
  Push();
  if (dropFocus) ClearActiveControl();
}

void TTriggerTab::ClearActiveControl()
{
  // Focus is cleared from whichever widget of the form holds it.
  if (QWidget* focused = form_.focusWidget()) focused->clearFocus();
}

// ---- handlers ---------------------------------------------------------------------------------

void TTriggerTab::SpeedButton32Click(bool down)
{
  // The Enable button switches between trigger mode and geometry mode. Scene layer 10 is then
  // invalidated and the main view rebuilt, if there is one.
  form_.Input().SetMode(down ? EditorMode::Triggers : EditorMode::Geometry);
  tr_scene& scene = form_.Session().MainScene;
  scene.InvalidateLayer(10);
  if (form_.MainView() != nullptr) form_.MainView()->Rebuild();
}

void TTriggerTab::ListBox5Click() { Run(&TTriggerEditor::SelectTrigger); }
void TTriggerTab::ListBox5DblClick() { Run(&TTriggerEditor::EditDescription); }
void TTriggerTab::Button12Click() { Run(&TTriggerEditor::AddTrigger); }
// These leave no control of the window active.
void TTriggerTab::Button13Click() { Run(&TTriggerEditor::ReplaceTrigger, true); }
void TTriggerTab::Button14Click() { Run(&TTriggerEditor::ApplyTrigger, true); }
void TTriggerTab::Button15Click() { Run(&TTriggerEditor::ClearTrigger, true); }
void TTriggerTab::Button16Click() { Run(&TTriggerEditor::AddCommand, true); }
void TTriggerTab::Button17Click() { Run(&TTriggerEditor::ReplaceCommand, true); }
void TTriggerTab::Button18Click() { Run(&TTriggerEditor::DeleteCommand); }

void TTriggerTab::QuickButtonClick(int button)
{
  // This takes the same Pull, command, Push path as Run, but QuickTrigger needs the kind as an
  // argument.
  const int kind = QuickButtonKind(button);
  if (kind < 0) return;
  Pull();
  editor_.QuickTrigger(kind);
  Push();
  ClearActiveControl();
}

void TTriggerTab::QuickTriggerAdd1Click()
{
  // The item flips its own check mark; the caption follows it.
  if (auto* quick = reg_.Get<QAction>("QuickTriggerAdd1"))
    quick->setText(quick->isChecked() ? QStringLiteral("Quick Trigger - Replace") : QStringLiteral("Quick Trigger - Add"));
}

void TTriggerTab::DeleteLastTrigger1Click() { Run(&TTriggerEditor::DeleteLastTrigger); }
void TTriggerTab::CopyTriggerSlot1Click() { Run(&TTriggerEditor::CopyTriggerSlot); }
void TTriggerTab::Pastetriggerslot1Click() { Run(&TTriggerEditor::PasteTriggerSlot); }

// ---- the items list and the triggers list -------------------------------------------------------

void TTriggerTab::ItemsList1Click()
{
  // The list opens only in Items or Triggers mode and only if its window exists.
  const EditorMode mode = form_.Session().MainScene.Mode;
  Tfquick_items* w = forms_.fquick_items;
  if (w == nullptr || (mode != EditorMode::Items && mode != EditorMode::Triggers)) return;
  const bool triggers = mode == EditorMode::Triggers;
  w->ListBox1->clear();
  for (const auto& line : ItemsListLines(form_.Session().Project, form_.Session().MoveableCatalog))
    w->ListBox1->addItem(QString::fromStdString(line));
  // In trigger mode several lines can be chosen and Button2 is enabled; otherwise only a single
  // line can be chosen. The last line starts selected.
  w->ListBox1->setSelectionMode(triggers ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  if (w->ListBox1->count() > 0) w->ListBox1->setCurrentRow(w->ListBox1->count() - 1);
  w->Button2->setEnabled(triggers);
  // The window is made after the main window: its selections are set here.
  w->NormalSelect = [this] { return ItemsListNormalSelect(); };
  w->TriggerSelect = [this] { return ItemsListTriggerSelect(); };
  ExecModal(*w);
  // The items are redrawn after the window closes, since the selection may have changed marks.
  form_.Input().RefreshItems();
}

bool TTriggerTab::ItemsListNormalSelect()
{
  Tfquick_items* w = forms_.fquick_items;
  tcuarto_list& project = form_.Session().Project;
  // In trigger mode every selected line's index is passed on to have its trigger mark toggled, and
  // the call always reports success.
  if (form_.Session().MainScene.Mode == EditorMode::Triggers) {
    std::vector<int> lines;
    for (int i = 0; i < w->ListBox1->count(); ++i)
      if (w->ListBox1->item(i)->isSelected()) lines.push_back(i);
    ToggleTriggerMarks(project, lines);
    return true;
  }
  // With nothing selected the line is -1. An item result of 0 means no item, and the call returns
  // false.
  const int item = ItemOfListLine(project, w->ListBox1->selectedItems().isEmpty() ? -1 : w->ListBox1->currentRow());
  if (item == 0) return false;
  // The Objects tab shows the item as a pick of it would.
  TViewInput& input = form_.Input();
  const TPickTag kept = input.PickResult;
  input.PickResult = TPickTag{};
  input.PickResult.Kind = 3;
  input.PickResult.ObjectIndex = static_cast<decltype(input.PickResult.ObjectIndex)>(item);
  form_.ObjectTabs().Editor().SelectItem();
  // The saved pick is put back, so the visit to the Objects tab leaves the user's pick unchanged.
  input.PickResult = kept;
  return true;
}

bool TTriggerTab::ItemsListTriggerSelect()
{
  Tfquick_items* w = forms_.fquick_items;
  // With nothing selected, -1 is passed on.
  const int line = w->ListBox1->selectedItems().isEmpty() ? -1 : w->ListBox1->currentRow();
  return TakeTriggerItem(form_.Session().Project, line);
}

void TTriggerTab::riggersList1Click()
{
  Tftrigger_list* w = forms_.ftrigger_list;
  if (w == nullptr) return;
  const tcuarto_list& project = form_.Session().Project;
  w->ListBox1->clear();
  // The count is kept within the stored triggers. For example, a TriggerCount of 12 with 10
  // entries lists 10 lines, and a negative count lists none.
  const int count = std::clamp<int>(project.TriggerCount, 0, static_cast<int>(project.Triggers.size()));
  for (int t = 0; t < count; ++t)
    w->ListBox1->addItem(QString::fromStdString(project.Triggers[static_cast<std::size_t>(t)].Text.str()));
  const int current = form_.ListBox5->currentRow();
  // The tab's current row is carried over only if the dialog has that many lines; otherwise no row
  // is selected.
  w->ListBox1->setCurrentRow(current < w->ListBox1->count() ? current : -1);
  ExecModal(*w);
  const int chosen = w->ListBox1->currentRow();
  {
    // With signals blocked, setting the row does not trigger ListBox5Click through
    // currentRowChanged.
    const QSignalBlocker block(form_.ListBox5);
    form_.ListBox5->setCurrentRow(chosen < form_.ListBox5->count() ? chosen : -1);
  }
  // The selection then runs exactly once, even when no row was chosen and the row is -1.
  ListBox5Click();
}
