// The object controls of the edit panel: the control makers, the Statics and
// Objects pages and the way the editing reaches the user.
#include "editor/object_tabs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "editor/sector/undo_step.h"
#include "editor/fitems.h"
#include "editor/fpalette.h"
#include "editor/fstatics.h"
#include "editor/main_form.h"
#include "editor/object_previews.h"
#include "editor/runtime_text.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "level/level.h"
#include "scene/session.h"

namespace {

// The colours the colour boxes offer, as 0x00BBGGRR.
constexpr struct {
  const char* name;
  // Red sits in the low byte, so clRed is 0x0000FF and clBlue 0xFF0000; these values are stored as
  // item data and copied as they are into the panel fields.
  uint32_t colour;
} kColours[] = {{"clWhite", 0xFFFFFF}, {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
                {"clOlive", 0x008080}, {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},
                {"clGray", 0x808080},  {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},
                {"clYellow", 0x00FFFF}, {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}};

// Selects the item whose data equals colour, first adding one if no item has it: 0x00ABCDEF
// becomes a new line "$00ABCDEF" (eight hex digits, zero-padded, upper case). Later calls with
// that colour find the added line, so each colour is added at most once. Setting the index emits
// currentIndexChanged unless the caller blocks signals.
void SelectColour(QComboBox& box, uint32_t colour)
{
  int index = box.findData(QVariant::fromValue(colour));
  if (index < 0) {
    box.addItem(QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper(), QVariant::fromValue(colour));
    index = box.count() - 1;
  }
  box.setCurrentIndex(index);
}

}  // namespace

TObjectTabs::TObjectTabs(TMain_Form& form, TRegisteredWindow& reg, TEditorForms& forms, TViewHost& host)
    : QObject(&form), form_(form), reg_(reg), forms_(forms)
{
  TSession& session = form.Session();
  // panel_ and prompts_ are declared before editor_, so both exist when the editor is made and
  // outlive it when TObjectTabs is destroyed.
  editor_ = std::make_unique<TObjectEditor>(session.MainScene, session.Project, form.Input(), host, panel_,
                                            prompts_, form.ItemIdCounter);
  editor_->Install(form.Input().Handlers);
  // Set after Install, so this handler replaces anything Install left in ModeChanged; a mode
  // change then shows or hides the preview windows.
  form.Input().Handlers.ModeChanged = [this] { ShowPreviews(); };
  WirePrompts();
  QTabWidget& pages = *form.PageControl1;
  // The object pages sit at positions 1, 2, 5 and 6 of PageControl1.
  BuildStaticsPage(pages.widget(1));
  BuildObjectsPage(pages.widget(2));
  BuildMorePage1(pages.widget(5));
  BuildMorePage2(pages.widget(6));
  // Connected only if the registry holds an action named "ClearAllObjetcs1".
  if (auto* clear = reg_.Get<QAction>("ClearAllObjetcs1"))
    connect(clear, &QAction::triggered, this, [this] { editor_->ClearAllObjects(); });
  // Runs last because show_ is filled by the control makers the page builders call; before them it
  // would write nothing.
  ShowPanel();
}

TObjectTabs::~TObjectTabs() = default;

void TObjectTabs::WirePrompts()
{
  prompts_.Translate = [](const std::string& t) { return TranslateText(QString::fromStdString(t)).toStdString(); };
  prompts_.ShowMessageT = [](const std::string& t) { ShowMessageT(QString::fromStdString(t)); };
  prompts_.ConfirmT = [](const std::string& t) { return ConfirmT(QString::fromStdString(t)); };
  prompts_.PlainMessage = [](const std::string& t) { PlainMessageBox(QString::fromStdString(t)); };
  prompts_.Beep = [] { Beep(); };
  // The TUndoStep for the room is made before edit runs and destroyed when the lambda returns, so
  // its lifetime spans the whole edit.
  prompts_.UndoStep = [this](int room, const std::function<void()>& edit) {
    TUndoStep step(form_.Session().Project, room);
    edit();
  };
  prompts_.PanelChanged = [this] { ShowPanel(); };
  prompts_.ClearTriggerLists = [this] {
    if (form_.ListBox5) form_.ListBox5->clear();
    if (form_.ListBox6) form_.ListBox6->clear();
  };
  prompts_.SelectTriggerLine = [this](int line) {
    // Lines past the end of ListBox5 are ignored rather than passed on.
    if (form_.ListBox5 && line < form_.ListBox5->count()) form_.ListBox5->setCurrentRow(line);
  };
  prompts_.CentreViews = [this] {
    // Centring is done by clicking SpeedButton45, so it runs that button's own click handlers.
    if (form_.SpeedButton45) form_.SpeedButton45->click();
  };
}

void TObjectTabs::MakePreviews()
{
  // The views are made without a parent: the preview, a child of its window
  // made first, then goes before the view's panel when the window closes.
  TSession& session = form_.Session();
  // Each preview is made once: the null check on staticPreview_ skips later calls, and nothing
  // happens while the window or CreateView is missing. The centre and redraw prompts are set only
  // here, so until a preview exists they stay unset. The line callback reads
  // panel_.Statics.Selected at each draw, not its value at this moment.
  if (forms_.Fstatics != nullptr && form_.CreateView && staticPreview_ == nullptr) {
    staticPreview_ = new TObjectPreview(*forms_.Fstatics, forms_.Fstatics->Registered(),
                                        TObjectPreview::TKind::StaticMesh, form_.CreateView(nullptr), session,
                                        [this] { return panel_.Statics.Selected; }, &panel_.StaticsAuto);
    prompts_.CentreStaticPreview = [this] { staticPreview_->Centre(); };
    prompts_.RedrawStaticPreview = [this] { staticPreview_->Redraw(); };
  }
  if (forms_.Fitems != nullptr && form_.CreateView && itemPreview_ == nullptr) {
    // Same as the static preview, with the row kept in panel_.Items.Selected and the ItemsAuto
    // field.
    itemPreview_ = new TObjectPreview(*forms_.Fitems, forms_.Fitems->Registered(), TObjectPreview::TKind::Item,
                                      form_.CreateView(nullptr), session, [this] { return panel_.Items.Selected; },
                                      &panel_.ItemsAuto);
    prompts_.CentreItemPreview = [this] { itemPreview_->Centre(); };
    prompts_.RedrawItemPreview = [this] { itemPreview_->Redraw(); };
  }
}

void TObjectTabs::ShowPanel()
{
  // Runs the writers in the order the controls were made.
  for (const auto& show : show_) show();
}

void TObjectTabs::ShowPreviews()
{
  // Whatever road changed the mode, a preview is shown exactly in its mode.
  const EditorMode mode = form_.Session().MainScene.Mode;
  // Both windows are checked for null; a mode other than Statics or Items hides both.
  if (forms_.Fstatics) forms_.Fstatics->setVisible(mode == EditorMode::Statics);
  if (forms_.Fitems) forms_.Fitems->setVisible(mode == EditorMode::Items);
}

void TObjectTabs::BaseLevelChanged()
{
  TSession& session = form_.Session();
  // currentRow is -1 when the list has no current line, and that -1 is kept as the selection.
  panel_.Statics.StaticCount = form_.ListBox1->count();
  panel_.Statics.Selected = form_.ListBox1->currentRow();
  panel_.Items.MoveableIds.clear();
  // The moveable ids are filled only when a level is loaded and ListBox2 has lines; otherwise the
  // list stays empty.
  if (session.BaseLevel && form_.ListBox2->count() > 0)
    for (const auto& m : session.BaseLevel->Moveables) panel_.Items.MoveableIds.push_back(m.ObjectId);
  panel_.Items.Selected = form_.ListBox2->currentRow();
  // The previews drew the level that was in use: they draw the new one.
  editor_->ShowStaticPreview();
  editor_->ShowItemPreview();
}

// ---- control makers ------------------------------------------------------------------

QSpinBox* TObjectTabs::Spin(QWidget* parent, const char* name, const char* caption, int x, int y, int minimum,
                            int maximum, int value, const char* hint, int* field)
{
  // With a caption, a 14-pixel label goes at y and the spin box moves below it: y = 206 puts the
  // label at 206 and the box at 220. Without one the box sits at y.
  if (caption != nullptr) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(x, y, 60, 14);
    y += 14;
  }
  auto* spin = new QSpinBox(parent);
  spin->setGeometry(x, y, 56, 20);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  spin->setStatusTip(QString::fromUtf8(hint));
  spin->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, spin);
  *field = value;
  // The field takes the starting value just before this connection, so the record matches the box
  // even though setValue above reached no handler.
  connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [field](int v) { *field = v; });
  show_.push_back([spin, field] {
    // Signals are blocked while the record is written back, so ShowPanel neither re-sets the field
    // nor runs other handlers on valueChanged.
    const QSignalBlocker block(spin);
    spin->setValue(*field);
  });
  return spin;
}

QAbstractButton* TObjectTabs::Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                                     const char* hint, void (TObjectEditor::*run)())
{
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setGeometry(x, y, w, 22);
  b->setStatusTip(QString::fromUtf8(hint));
  b->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, b);
  // The member pointer is called on editor_ at click time, so each button runs one editor method
  // with no arguments.
  connect(b, &QPushButton::clicked, this, [this, run] { (editor_.get()->*run)(); });
  return b;
}

QAbstractButton* TObjectTabs::ModeButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                                         const char* hint, void (TObjectEditor::*mode)(bool))
{
  auto* b = new QToolButton(parent);
  b->setText(QString::fromUtf8(caption));
  b->setGeometry(x, y, 50, 22);
  b->setCheckable(true);
  b->setStatusTip(QString::fromUtf8(hint));
  b->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, b);
  // clicked passes the new checked state and fires only for user clicks, so setChecked from code
  // never switches a mode. Mode buttons get no show_ writer, so ShowPanel leaves them as they are.
  connect(b, &QToolButton::clicked, this, [this, mode](bool down) { (editor_.get()->*mode)(down); });
  return b;
}

QAbstractButton* TObjectTabs::Toggle(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                                     const char* hint, bool* field)
{
  auto* b = new QToolButton(parent);
  b->setText(QString::fromUtf8(caption));
  b->setGeometry(x, y, w, 20);
  b->setCheckable(true);
  b->setStatusTip(QString::fromUtf8(hint));
  b->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, b);
  // toggled also fires when code calls setChecked, which is why the writer below blocks signals.
  // Unlike Spin and Check, *field is not set here; ShowPanel later sets the button from it.
  connect(b, &QToolButton::toggled, this, [field](bool down) { *field = down; });
  show_.push_back([b, field] {
    const QSignalBlocker block(b);
    b->setChecked(*field);
  });
  return b;
}

QComboBox* TObjectTabs::Choice(QWidget* parent, const char* name, std::initializer_list<const char*> items, int x,
                               int y, int w, const char* hint, int* field)
{
  auto* box = new QComboBox(parent);
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  box->setGeometry(x, y, w, 20);
  box->setStatusTip(QString::fromUtf8(hint));
  box->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, box);
  // The field holds the item index, so its meaning follows the order of items.
  connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [field](int i) { *field = i; });
  show_.push_back([box, field] {
    const QSignalBlocker block(box);
    box->setCurrentIndex(*field);
  });
  return box;
}

QComboBox* TObjectTabs::ColourBox(QWidget* parent, const char* name, const char* caption, int x, int y,
                                  const char* hint, uint32_t* field)
{
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setGeometry(x, y, 60, 14);
  auto* box = new QComboBox(parent);
  for (const auto& c : kColours) box->addItem(QString::fromLatin1(c.name), QVariant::fromValue(c.colour));
  box->setGeometry(x, y + 14, 90, 20);
  box->setStatusTip(QString::fromUtf8(hint));
  box->setObjectName(QString::fromUtf8(name));
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  reg_.Add(name, box);
  // Index -1, as when the box is emptied, leaves the field alone; any other index writes that
  // item's colour.
  connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [box, field](int i) { if (i >= 0) *field = box->itemData(i).toUInt(); });
  // A right click picks the colour from the palette window.
  connect(box, &QComboBox::customContextMenuRequested, this, [this, box, field] {
    uint32_t colour = *field;
    // Pick is given a copy of the current colour; only when it returns true is the box changed,
    // and that unblocked change writes the field through currentIndexChanged.
    if (forms_.Fpalette != nullptr && forms_.Fpalette->Pick(colour)) SelectColour(*box, colour);
  });
  show_.push_back([box, field] {
    const QSignalBlocker block(box);
    SelectColour(*box, *field);
  });
  return box;
}

QCheckBox* TObjectTabs::Check(QWidget* parent, const char* name, const char* caption, int x, int y, bool checked,
                              const char* hint, bool* field)
{
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setGeometry(x, y, 90, 18);
  box->setChecked(checked);
  box->setStatusTip(QString::fromUtf8(hint));
  box->setObjectName(QString::fromUtf8(name));
  reg_.Add(name, box);
  *field = checked;
  // As in Spin, the field takes the starting state before the connection.
  connect(box, &QCheckBox::toggled, this, [field](bool on) { *field = on; });
  show_.push_back([box, field] {
    const QSignalBlocker block(box);
    box->setChecked(*field);
  });
  return box;
}

// ---- the Statics and Objects pages -----------------------------------------------------

void TObjectTabs::BuildStaticsPage(QWidget* page)
{
  QListWidget& list = *form_.ListBox1;
  list.setStatusTip(QStringLiteral("Select a static mesh "));
  // The preview follows the current line however it moves (arrow keys,
  // typing, a click); a click also starts the placement values anew.
  connect(&list, &QListWidget::currentRowChanged, this, [this](int row) {
    panel_.Statics.Selected = row;
    editor_->ShowStaticPreview();
  });
  // itemClicked fires only for clicks, after currentRowChanged when the click moves the row, so
  // the preview is redrawn before StaticListClick runs.
  connect(&list, &QListWidget::itemClicked, this, [this] { editor_->StaticListClick(); });
  show_.push_back([this] {
    // Blocking ListBox1 keeps the write-back from re-running the preview through
    // currentRowChanged.
    const QSignalBlocker block(form_.ListBox1);
    form_.ListBox1->setCurrentRow(panel_.Statics.Selected);
  });
  ModeButton(page, "SpeedButton19", "Enable", 4, 210, "Enable the static mesh mode", &TObjectEditor::StaticsMode);
  Spin(page, "SpinEdit2", "White", 60, 206, -1, 31, -1, "-1 mean default ambien room ligh", &panel_.Statics.Light);
  ColourBox(page, "ColorBox1", "Color", 120, 206, "", &panel_.Statics.Colour);
  Button(page, "Button2", "Replace", 4, 246, 64, "Overwrite properties for current Ornament",
         &TObjectEditor::ReplaceOrnament);
  Button(page, "Button3", "Rotate", 72, 246, 64, "45 deegrees increments", &TObjectEditor::RotateOrnament);
  Button(page, "Button4", "Delete", 140, 246, 64, "Delete current Ornament", &TObjectEditor::DeleteOrnament);
}

void TObjectTabs::BuildObjectsPage(QWidget* page)
{
  QListWidget& list = *form_.ListBox2;
  list.setGeometry(4, 4, 204, 150);
  list.setStatusTip(QStringLiteral("Select a static mesh "));
  connect(&list, &QListWidget::currentRowChanged, this, [this](int row) {
    panel_.Items.Selected = row;
    editor_->ShowItemPreview();
  });
  connect(&list, &QListWidget::itemClicked, this, [this] { editor_->ItemListClick(); });
  show_.push_back([this] {
    const QSignalBlocker block(form_.ListBox2);
    form_.ListBox2->setCurrentRow(panel_.Items.Selected);
  });
  ModeButton(page, "SpeedButton20", "Enable", 4, 160, "Enable the Item mode", &TObjectEditor::ItemsMode);
  Spin(page, "SpinEdit1", "White", 60, 156, -1, 31, -1, "-1 mean default ambien room ligh", &panel_.Items.Light);
  ColourBox(page, "ColorBox2", "Color", 120, 156, "", &panel_.Items.Colour);
  Spin(page, "SpinEdit6", "OCB", 4, 190, -32768, 32767, 0, "Tr4,Trc OCB value", &panel_.Items.Ocb);
  Spin(page, "SpinEdit5", "Amount", 64, 190, 1, 10, 1, "Amount same item in sector", &panel_.Items.Amount);
  const char* flagNames[] = {"SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton24",
                             "SpeedButton25", "SpeedButton96", "SpeedButton97"};
  const char* flagCaptions[] = {"1", "2", "3", "4", "5", "C", "I"};
  const char* flagHints[] = {"", "", "", "", "", "Clear Body", "Invisible"};
  auto* flags = new QLabel(QStringLiteral("Activation Flag"), page);
  flags->setGeometry(4, 226, 120, 14);
  flags->setStatusTip(QStringLiteral("Activation Bits Flags"));
  // Seven toggles 24 pixels apart: the last, "I", sits at x = 4 + 24 * 6 = 148, and toggle i
  // drives panel_.Items.Flags[i].
  for (int i = 0; i < 7; ++i)
    Toggle(page, flagNames[i], flagCaptions[i], 4 + 24 * i, 242, 22, flagHints[i],
           &panel_.Items.Flags[static_cast<std::size_t>(i)]);
  Button(page, "Button6", "Replace", 4, 268, 64, "Overwrite properties for current Item", &TObjectEditor::ReplaceItem);
  Button(page, "Button5", "Rotate", 72, 268, 64, "45 deegrees increments", &TObjectEditor::RotateItem);
  Button(page, "Button1", "Delete", 140, 268, 64, "Delete current Item", &TObjectEditor::DeleteItem);
}
