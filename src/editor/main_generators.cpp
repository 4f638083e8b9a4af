// The generator buttons of the top strip and their popup menus.
#include "editor/main_generators.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <random>

#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "editor/translator/qt/control_registry.h"
#include "scene/session.h"

namespace {

// Seed for the generators' random engine: the system clock's tick count since its epoch, cut to
// its low 32 bits by the unsigned cast, so two runs within the same clock tick get the same seed.
uint32_t ClockSeed()
{
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

TGeneratorStrip::TGeneratorStrip(TMain_Form& form, TRegisteredWindow& reg)
    : QObject(&form), form_(form), reg_(reg)
{
  // Seed is a std::function so it can be replaced; RunSurface calls it again at every run, so the
  // clock is read each time and not only here.
  Seed = ClockSeed;
  // Makes one checkable popup item, registers it under its component name and connects its click
  // to the given member function. It captures by reference, so it is only valid inside this
  // constructor.
  auto action = [&](QMenu* menu, const char* name, const char* caption, void (TGeneratorStrip::*handler)()) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    a->setCheckable(true);
    reg_.Add(name, a);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  PopupMenu3 = new QMenu(&form);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  Random11 = action(PopupMenu3, "Random11", "Random-1", &TGeneratorStrip::Random11Click);
  Randon21 = action(PopupMenu3, "Randon21", "Random-2", &TGeneratorStrip::Randon21Click);
  Terrain1 = action(PopupMenu3, "Terrain1", "Terrain", &TGeneratorStrip::Terrain1Click);
  PopupMenu3->addSeparator();
  IncludeTriangles1 = action(PopupMenu3, "IncludeTriangles1", "Include Triangles", &TGeneratorStrip::IncludeTriangles1Click);
  PopupMenu5 = new QMenu(&form);
  PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
  Arch11 = action(PopupMenu5, "Arch11", "Arch #&1", &TGeneratorStrip::Arch11Click);
  Arch21 = action(PopupMenu5, "Arch21", "Arch #&2", &TGeneratorStrip::Arch21Click);
  Dome1 = action(PopupMenu5, "Dome1", "&Vault", &TGeneratorStrip::Dome1Click);
  // Sets the check marks from the starting choices before any item has been clicked.
  ShowChecks();

  // The three top-strip buttons are created and registered by the layout code and looked up here
  // by name; a name that is not registered yields nullptr and that button is skipped. A left click
  // runs the generator; a right click opens its popup menu at the pointer, mapped from button
  // coordinates to screen coordinates.
  const struct {
    const char* name;
    QMenu* menu;
    void (TGeneratorStrip::*click)();
  } buttons[] = {{"SpeedButton75", PopupMenu3, &TGeneratorStrip::SpeedButton75Click},
                 {"SpeedButton76", PopupMenu3, &TGeneratorStrip::SpeedButton76Click},
                 {"SpeedButton95", PopupMenu5, &TGeneratorStrip::SpeedButton95Click}};
  for (const auto& b : buttons) {
    auto* button = reg_.Get<QToolButton>(b.name);
    if (button == nullptr) continue;
    const auto click = b.click;
    connect(button, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = b.menu;
    connect(button, &QWidget::customContextMenuRequested, this,
            [button, menu](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
  }
}

// Each group is kept as a radio set by hand: only the item equal to the current choice is checked.
// This undoes the flip Qt makes on a triggered checkable action, so clicking an already chosen
// item leaves it checked.
void TGeneratorStrip::ShowChecks()
{
  Random11->setChecked(choices_.Surface == TSurfaceChoice::Random1);
  Randon21->setChecked(choices_.Surface == TSurfaceChoice::Random2);
  Terrain1->setChecked(choices_.Surface == TSurfaceChoice::Terrain);
  IncludeTriangles1->setChecked(choices_.IncludeTriangles);
  Arch11->setChecked(choices_.Arch == TArchChoice::Arch1);
  Arch21->setChecked(choices_.Arch == TArchChoice::Arch2);
  Dome1->setChecked(choices_.Arch == TArchChoice::Vault);
}

void TGeneratorStrip::ChooseSurface(TSurfaceChoice choice)
{
  choices_.Surface = choice;
  ShowChecks();
}

void TGeneratorStrip::ChooseArch(TArchChoice choice)
{
  choices_.Arch = choice;
  ShowChecks();
  // The button shows the chosen item's caption.
  if (auto* button = reg_.Get<QToolButton>("SpeedButton95")) button->setText(QString::fromUtf8(ArchItemCaption(choice)));
}

void TGeneratorStrip::Random11Click() { ChooseSurface(TSurfaceChoice::Random1); }
void TGeneratorStrip::Randon21Click() { ChooseSurface(TSurfaceChoice::Random2); }
void TGeneratorStrip::Terrain1Click() { ChooseSurface(TSurfaceChoice::Terrain); }

// A plain on/off flag, independent of which surface is chosen.
void TGeneratorStrip::IncludeTriangles1Click()
{
  choices_.IncludeTriangles = !choices_.IncludeTriangles;
  ShowChecks();
}

void TGeneratorStrip::Arch11Click() { ChooseArch(TArchChoice::Arch1); }
void TGeneratorStrip::Arch21Click() { ChooseArch(TArchChoice::Arch2); }
void TGeneratorStrip::Dome1Click() { ChooseArch(TArchChoice::Vault); }

// Gathers what a generator needs from the form: the project, whether the editor is in Geometry
// mode, the block highlight and the four SelectedBlock values, and the floor and ceiling break
// selectors. The callbacks reach back into the session, view input and status bar.
TGeneratorContext TGeneratorStrip::Context()
{
  TSession& session = form_.Session();
  TViewInput& input = form_.Input();
  TSectorEditor& sector = form_.Sector();
  TGeneratorContext c;
  c.Project = &session.Project;
  c.GeometryMode = session.MainScene.Mode == EditorMode::Geometry;
  c.HighlightShown = input.BlockHighlightShown();
  c.Block = {input.SelectedBlock[0], input.SelectedBlock[1], input.SelectedBlock[2], input.SelectedBlock[3]};
  c.FloorStrength = sector.FloorBreakSelector;
  c.CeilingStrength = sector.CeilingBreakSelector;
  // The change between the two is one undo step.
  auto step = std::make_shared<TUndoStep>();
  // Both callbacks hold the same step through the shared_ptr, so End closes the step that Begin
  // opened. BeforeChange also makes the changed room the last picked one, and AfterChange redraws
  // it.
  c.BeforeChange = [step, &session, &input](int room) {
    step->Begin(session.Project, room);
    input.LastPickRoom = room;
  };
  c.AfterChange = [step, &input](int room) {
    step->End();
    input.RefreshRoom(room);
  };
  c.ShowMessage = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  // Generator status text goes to the first status panel.
  c.SetStatus = [this](const std::string& text) { form_.SetStatusText(0, QString::fromStdString(text)); };
  return c;
}

void TGeneratorStrip::RunSurface(TSurface surface)
{
  TGeneratorContext c = Context();
  // Reseeded for every run.
  auto engine = std::make_shared<std::mt19937>(Seed());
  // Random(n) gives a value in 0..n-1; for example, n = 4 gives 0 to 3. For n of 1 or less it
  // returns 0 without drawing, so the distribution never gets an empty range.
  c.Random = [engine](int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*engine); };
  RunSurfaceButton(c, choices_, surface);
}

void TGeneratorStrip::SpeedButton75Click() { RunSurface(TSurface::Floor); }
void TGeneratorStrip::SpeedButton76Click() { RunSurface(TSurface::Ceiling); }
// The arch button takes the plain context, with no Random source set.
void TGeneratorStrip::SpeedButton95Click() { RunArchButton(Context(), choices_); }
