// The main window's controls of sector editing: the Geometry tab's shape
// buttons, slant choice, wall-break selectors and mode buttons, the "2D Grid"
// box, the top strip's texture and shape buttons, the texture attribute
// controls and the Edit menu items; they drive the toolkit-free sector
// editor.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/runtime_text.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "graphics/qt/dib_host.h"
#include "scene/session.h"

namespace {

// Creates a tool button at the given geometry; it keeps a pressed state only when `toggle` is set.
QToolButton* ToolButton(QWidget* parent, const QString& caption, int x, int y, int w, int h, bool toggle)
{
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setGeometry(x, y, w, h);
  b->setCheckable(toggle);
  return b;
}

// Sets the geometry and, when given, the status tip. It returns the control so it can wrap a `new`
// expression directly.
template <class Control>
Control* Place(Control* c, int x, int y, int w, int h, const char* hint = nullptr)
{
  c->setGeometry(x, y, w, h);
  if (hint != nullptr) c->setStatusTip(QString::fromUtf8(hint));
  return c;
}

}  // namespace

// The sector editor is created here. `SetUpRoomEditing` dereferences `sector_`, so this must run
// first. The input's two drawing handlers are set after `InstallHandlers`.
void TMain_Form::SetUpSectorEditing()
{
  TSession& session = *session_;
  sector_ = std::make_unique<TSectorEditor>(session.Project, session.MainScene, *input_, *mainView_, *viewHost_);
  TSectorEditor& sector = *sector_;
  sector.InstallHandlers();
  input_->Handlers.DrawSectorGrid = [this] { Views2D->DrawSectorGrid(); };
  // Copies the input's selected block into the grid view's shown block.
  input_->Handlers.ShowSelectedBlock = [this] {
    const auto& b = input_->SelectedBlock;
    Views2D->Views.Grid.ShowBlock({b[0], b[1], b[2], b[3]});
  };
  sector.Hooks.ShowMessage = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  // These two hooks copy the texture page and rectangle in opposite directions. Read pulls the
  // panel's choice into the editor, and Show pushes the editor's choice to the panel and redraws
  // it.
  sector.Hooks.ReadTextureSelection = [this, &sector] {
    sector.CurrentTexturePage = Views2D->Panel.CurrentTexturePage;
    sector.CurrentTextureRect = Views2D->Panel.CurrentTextureRect;
  };
  sector.Hooks.ShowTextureRect = [this, &sector] {
    Views2D->Panel.CurrentTexturePage = sector.CurrentTexturePage;
    Views2D->Panel.CurrentTextureRect = sector.CurrentTextureRect;
    Views2D->ShowTextureRect();
  };
  // Setting these controls fires their own handlers below, which write the same values back into
  // `AttributeItem` and `DoubleSide`.
  sector.Hooks.ShowTextureAttribute = [this](int item, bool doubleSide) {
    if (auto* box = reg_->Get<QComboBox>("ComboBox2")) box->setCurrentIndex(item);
    if (auto* side = reg_->Get<QCheckBox>("CheckBox5")) side->setChecked(doubleSide);
  };
  // The zone goes to "SpinEdit20", and a sound from 0 to 3 checks the matching footstep radio.
  sector.Hooks.ShowSectorSound = [this](int zone, int sound) {
    if (auto* spin = reg_->Get<QSpinBox>("SpinEdit20")) spin->setValue(zone);
    const char* radios[] = {"RadioButton7", "RadioButton8", "RadioButton9", "RadioButton10"};
    if (sound < 0 || sound > 3) {
      // No footstep button stands for the value: none is chosen.
      for (const char* name : radios)
        if (auto* r = reg_->Get<QRadioButton>(name)) {
          // An auto-exclusive radio that is checked cannot be unchecked. Exclusivity is dropped
          // for the call and then restored.
          r->setAutoExclusive(false);
          r->setChecked(false);
          r->setAutoExclusive(true);
        }
      return;
    }
    // Checking one radio unchecks the others. Its toggled handler then sets `StepSound` to
    // `sound`.
    if (auto* r = reg_->Get<QRadioButton>(radios[sound])) r->setChecked(true);
  };

  // The grid's selection is the block every block command uses, and the 3D
  // view shows it red: a command never acts on a block other than the one
  // the 3D view shows. A press selects its one sector at once; a right drag
  // outlines its block on the grid alone while it goes on (a surface copy a
  // move), and the block is taken, and drawn red, when the button is let go.
  TDIBHostWidget* grid = GR_Image2;
  // The grid's existing handlers are kept and run first, so the grid updates its own selection
  // before the input reads it.
  auto down = grid->OnMouseDown;
  auto up = grid->OnMouseUp;
  auto gridBlock = [this] {
    const auto& s = Views2D->Views.Grid.SelectedBlock;
    return std::array<int, 4>{s[0], s[1], s[2], s[3]};
  };
  // Every press shows the grid's block at once, so a single sector is taken immediately.
  grid->OnMouseDown = [this, down, gridBlock](TMouseButton b, TShiftState s, int x, int y) {
    if (down) down(b, s, x, y);
    input_->ShowGridBlock(gridBlock());
  };
  grid->OnMouseUp = [this, up, gridBlock](TMouseButton b, TShiftState s, int x, int y) {
    if (up) up(b, s, x, y);
    // A release re-shows the block only when it changed. A press and release on one sector shows
    // it once, at the press; a right drag that ended on another block is taken here.
    if (gridBlock() != input_->SelectedBlock) input_->ShowGridBlock(gridBlock());
  };

  // The Geometry tab and the grid group are built only when "TabSheet1" is registered. The button
  // connections below are made either way.
  if (auto* sheet = reg_->Get<QWidget>("TabSheet1")) {
    BuildGeometryTab(sheet);
    BuildGridGroup(sheet);
  }
  ConnectSectorButtons();
}

void TMain_Form::BuildGeometryTab(QWidget* sheet)
{
  TSectorEditor& sector = *sector_;
  // Shapes 1..14 in the order of their buttons; SpeedButton3 closes the sector.
  const char* shapes[] = {"SpeedButton5",  "SpeedButton6",  "SpeedButton7",  "SpeedButton8", "SpeedButton9",
                          "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17",
                          "SpeedButton18", "SpeedButton3",  "SpeedButton4",  "SpeedButton10"};
  auto* group = new QButtonGroup(sheet);
  group->setExclusive(true);
  // The buttons sit in two rows of seven, 29 px apart. For example, i = 9 lands at x 60, y 26 and
  // sets shape 10; index 11 is captioned WALL.
  for (int i = 0; i < 14; ++i) {
    const QString caption = i == 11 ? QStringLiteral("WALL") : QString::number(i + 1);
    QToolButton* b = ToolButton(sheet, caption, 2 + (i % 7) * 29, 2 + (i / 7) * 24, 28, 23, true);
    group->addButton(b);
    reg_->Add(shapes[i], b);
    connect(b, &QToolButton::clicked, this, [&sector, shape = i + 1] { sector.CurrentShape = shape; });
  }
  // Shape 1's button starts checked. `setChecked` emits no `clicked`.
  group->buttons().first()->setChecked(true);

  auto* backFront = Place(new QRadioButton(QStringLiteral("Back-Front"), sheet), 2, 50, 96, 18,
                          "Select  Front to Back slant direction");
  auto* leftRight = Place(new QRadioButton(QStringLiteral("Left-Right"), sheet), 100, 50, 100, 18,
                          "Select  Left to Right slant direction");
  backFront->setChecked(true);
  reg_->Add("RadioButton3", backFront);
  reg_->Add("RadioButton4", leftRight);
  // These use `clicked`, so only a user's click changes `SlantBackFront`. A `setChecked` made in
  // code leaves it alone.
  connect(backFront, &QRadioButton::clicked, this, [&sector] { sector.SlantBackFront = 1; });
  connect(leftRight, &QRadioButton::clicked, this, [&sector] { sector.SlantBackFront = 0; });

  // Each selector spin writes its value through a pointer to an int member of the editor.
  const struct {
    const char* name;
    const char* hint;
    int x;
    int TSectorEditor::*field;
  } selectors[] = {{"SpinEdit12", "Floor wall break selector", 2, &TSectorEditor::FloorBreakSelector},
                   {"SpinEdit13", "Ceiling wall break selector", 52, &TSectorEditor::CeilingBreakSelector}};
  // Each break selector takes only values from 0 to 7.
  for (const auto& s : selectors) {
    auto* spin = Place(new QSpinBox(sheet), s.x, 72, 46, 22, s.hint);
    spin->setRange(0, 7);
    reg_->Add(s.name, spin);
    // The 3D view's keys work at once after a change.
    connect(spin, &QSpinBox::valueChanged, this, [this, &sector, field = s.field](int value) {
      sector.*field = value;
      viewHost_->ClearActiveControl();
    });
  }

  // Select Mode passes its new pressed state to `SetSelectMode` on each click.
  QToolButton* select = ToolButton(sheet, QStringLiteral("Select\nMode"), 102, 70, 50, 34, true);
  select->setStatusTip(QStringLiteral("Enable Secoundary Geometry Edit"));
  reg_->Add("SpeedButton11", select);
  connect(select, &QToolButton::clicked, this, [&sector](bool isDown) { sector.SetSelectMode(isDown); });
  QToolButton* reset = ToolButton(sheet, QStringLiteral("Reset\nAll"), 154, 70, 50, 34, false);
  reset->setStatusTip(QStringLiteral("Unselect all Selected sectors"));
  reg_->Add("SpeedButton12", reset);
  connect(reset, &QToolButton::clicked, this, [&sector] { sector.ResetAllMarks(); });
  // Unlike the buttons above, Texture Zero follows `toggled`, so a state set in code also updates
  // `TextureZero`.
  QToolButton* zero = ToolButton(sheet, QStringLiteral("Texture\nZero"), 2, 98, 60, 34, true);
  zero->setStatusTip(QStringLiteral("Use Texture \"zero\" as current for make polygons totally invisibles"));
  reg_->Add("SpeedButton46", zero);
  connect(zero, &QToolButton::toggled, this, [&sector](bool isDown) { sector.TextureZero = isDown; });
}

void TMain_Form::BuildGridGroup(QWidget* sheet)
{
  TSectorEditor& sector = *sector_;
  auto* box = Place(new QGroupBox(QStringLiteral("2D Grid"), sheet), 2, 134, 206, 200);
  reg_->Add("GroupBox3", box);
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    void (TSectorEditor::*run)();
  } buttons[] = {
      {"Button20", "Climb", "Put Climb data info in selected sectors", &TSectorEditor::PutClimb},
      {"Button21", "Steps S", "Put step sounds data info in selected sectors", &TSectorEditor::PutStepSound},
      {"Button22", "Death", "Put Death data info in selected sectors", &TSectorEditor::ToggleDeath},
      {"Button29", "Put Zone", "Apply current Zone ID to selected sectors", &TSectorEditor::PutZone},
  };
  // Floor and Wall both call `FillBlockFloor`, with false and true respectively.
  auto* floor = Place(new QPushButton(QStringLiteral("Floor"), box), 4, 16, 64, 20, "Put Flat Floor in Grid selected sectors");
  auto* wall = Place(new QPushButton(QStringLiteral("Wall"), box), 70, 16, 64, 20, "Put Wall in Grid selected sectors");
  reg_->Add("Button10", floor);
  reg_->Add("Button11", wall);
  connect(floor, &QPushButton::clicked, this, [&sector] { sector.FillBlockFloor(false); });
  connect(wall, &QPushButton::clicked, this, [&sector] { sector.FillBlockFloor(true); });
  // The four data buttons fill rows of three, 66 px apart. For example, i = 3 (Put Zone) starts a
  // second row at x 4, y 60.
  int i = 0;
  for (const auto& b : buttons) {
    auto* button = Place(new QPushButton(QString::fromUtf8(b.caption), box), 4 + (i % 3) * 66, 38 + (i / 3) * 22,
                         64, 20, b.hint);
    reg_->Add(b.name, button);
    connect(button, &QPushButton::clicked, this, [&sector, run = b.run] { (sector.*run)(); });
    ++i;
  }

  auto* climb = Place(new QGroupBox(QStringLiteral("Climb Walls"), box), 4, 82, 98, 114,
                      "Walls  will be climbables for the checked sides ");
  reg_->Add("GroupBox4", climb);
  const struct {
    const char* name;
    const char* caption;
    bool TGridFlagInputs::*field;
  } checks[] = {{"CheckBox7", "Front", &TGridFlagInputs::ClimbFront},
                {"CheckBox8", "Back", &TGridFlagInputs::ClimbBack},
                {"CheckBox9", "Left", &TGridFlagInputs::ClimbLeft},
                {"CheckBox10", "Right", &TGridFlagInputs::ClimbRight},
                {"CheckBox11", "Ceiling", &TGridFlagInputs::ClimbCeiling}};
  // The five climb boxes are spaced 19 px apart, starting at y 16.
  int y = 16;
  for (const auto& c : checks) {
    auto* check = Place(new QCheckBox(QString::fromUtf8(c.caption), climb), 4, y, 90, 18);
    reg_->Add(c.name, check);
    connect(check, &QCheckBox::toggled, this, [&sector, field = c.field](bool on) { sector.GridInputs.*field = on; });
    y += 19;
  }

  auto* sounds = Place(new QGroupBox(QStringLiteral("S.Sounds"), box), 104, 82, 98, 90,
                       "Select the footstep sound  for the sector");
  reg_->Add("GroupBox5", sounds);
  const char* radios[][2] = {{"RadioButton7", "Normal"}, {"RadioButton8", "Wood"},
                             {"RadioButton9", "Metal"},  {"RadioButton10", "Grass"}};
  // The radio index k, from 0 to 3, is the value stored in `StepSound`, in the same order as
  // `ShowSectorSound`'s list.
  for (int k = 0; k < 4; ++k) {
    auto* radio = Place(new QRadioButton(QString::fromUtf8(radios[k][1]), sounds), 4, 16 + 18 * k, 90, 18);
    if (k == 0) radio->setChecked(true);
    reg_->Add(radios[k][0], radio);
    // A switch between radios fires twice: once for the one turned off and once for the one turned
    // on. Only the one turned on writes `StepSound`.
    connect(radio, &QRadioButton::toggled, this, [&sector, k](bool on) {
      if (on) sector.GridInputs.StepSound = k;
    });
  }
  auto* zone = Place(new QSpinBox(box), 104, 174, 60, 22, "Zone ID");
  // The zone takes only values from 0 to 15.
  zone->setRange(0, 15);
  reg_->Add("SpinEdit20", zone);
  connect(zone, &QSpinBox::valueChanged, this, [&sector](int value) { sector.GridInputs.ZoneId = value; });
}

// Connects controls built elsewhere, looked up by name. A name that is not registered is skipped.
void TMain_Form::ConnectSectorButtons()
{
  TSectorEditor& sector = *sector_;
  const struct {
    const char* name;
    void (TSectorEditor::*run)();
  } buttons[] = {
      {"SpeedButton64", &TSectorEditor::TextureFloorButton},   {"SpeedButton65", &TSectorEditor::TextureWallButton},
      {"SpeedButton66", &TSectorEditor::TextureCeilingButton}, {"SpeedButton69", &TSectorEditor::TextureRoomButton},
      {"SpeedButton72", &TSectorEditor::PutBlockFloorShape},   {"SpeedButton74", &TSectorEditor::PutBlockCeilingShape},
      {"SpeedButton61", &TSectorEditor::SelectMarkedBlock},    {"SpeedButton62", &TSectorEditor::UnselectMarkedBlock},
  };
  for (const auto& b : buttons)
    if (auto* button = reg_->Get<QAbstractButton>(b.name))
      connect(button, &QAbstractButton::clicked, this, [&sector, run = b.run] { (sector.*run)(); });
  // The clicked signal carries the button's new checked state into `SetTexturingMode`.
  if (auto* texturing = reg_->Get<QAbstractButton>("SpeedButton63"))
    connect(texturing, &QAbstractButton::clicked, this, [&sector](bool isDown) { sector.SetTexturingMode(isDown); });

  // The texture attribute controls, beside "Double side".
  auto* side = reg_->Get<QCheckBox>("CheckBox5");
  // The attribute box is made only when "Double side" exists, and it goes into the same parent at
  // 300, 58. Its index (0 Opaque, 1 Transparent, 2 Translucent) becomes `AttributeItem`.
  if (side != nullptr) {
    auto* attribute = Place(new QComboBox(side->parentWidget()), 300, 58, 100, 22, "Select current texture attribute");
    attribute->addItems({QStringLiteral("Opaque"), QStringLiteral("Transparent"), QStringLiteral("Translucent")});
    reg_->Add("ComboBox2", attribute);
    connect(attribute, &QComboBox::currentIndexChanged, this, [&sector](int item) { sector.AttributeItem = item; });
    connect(side, &QCheckBox::toggled, this, [&sector](bool on) { sector.DoubleSide = on; });
  }

  // Copy Block does not call the editor itself. It asks the view host to click "SpeedButton61",
  // the button tied to `SelectMarkedBlock` above.
  const struct {
    const char* name;
    std::function<void()> run;
  } items[] = {
      {"Undo1", [&sector] { sector.Undo(); }},
      {"Redo1", [&sector] { sector.Redo(); }},
      {"CopyBlock1", [this] { viewHost_->ClickButton("SpeedButton61"); }},
      {"PasteFloorBlock1", [&sector] { sector.PasteBlock(TSectorPart::Floor); }},
      {"PasteCeilingBlock1", [&sector] { sector.PasteBlock(TSectorPart::Ceiling); }},
      {"ApplyTextureAttribtoFloor1", [&sector] { sector.ApplyAttributeToFloor(); }},
      {"ApplyTextureAttribtoCeiling1", [&sector] { sector.ApplyAttributeToCeiling(); }},
      {"ApplyTextureAttribtoWalls1", [&sector] { sector.ApplyAttributeToWalls(); }},
  };
  for (const auto& item : items)
    if (auto* action = reg_->Get<QAction>(item.name)) connect(action, &QAction::triggered, this, item.run);
  // The action's checked state after the trigger becomes `AllowBorderEdit`.
  if (auto* allow = reg_->Get<QAction>("AllowRoombordersadjustment1"))
    connect(allow, &QAction::triggered, this, [&sector](bool checked) { sector.AllowBorderEdit = checked; });
}
