// The main window's door controls: "Door", "Clear Door" and the four
// triangle buttons in the "2D Grid" box, the Edit menu's "this room only"
// clears, Help > "check" and Rooms > Delete; they drive the toolkit-free door
// editor.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "editor/doors/door_editor.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/rooms/room_editor.h"
#include "editor/runtime_text.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "scene/session.h"

namespace {

// The triangle buttons of the 2 x 2 square: place and the half they show.
struct TTriangleButtonPlace {
  const char* name;
  const char* caption;
  int x, y;
};
constexpr TTriangleButtonPlace kTriangleButtons[] = {
    {"SpeedButton39", "\u25E4", 174, 58},
    {"SpeedButton40", "\u25E5", 188, 58},
    {"SpeedButton41", "\u25E3", 174, 70},
    {"SpeedButton42", "\u25E2", 188, 70},
};

}  // namespace

void TMain_Form::SetUpDoors()
{
  TSession& session = *session_;
  doors_ = std::make_unique<TDoorEditor>(session.Project, session.MainScene, *input_, *mainView_, *viewHost_,
                                         *sector_);
  TDoorEditor& doors = *doors_;
  doors.InstallHandlers();
  doors.Hooks.ShowMessage = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  doors.Hooks.Confirm = [](const std::string& text) { return ConfirmT(QString::fromStdString(text)); };
  doors.Hooks.Redraw2D = [this] { Views2D->Redraw2DViews(); };
  doors.Hooks.ShowMoreNeighbours = [this](const std::string& text) {
    if (auto* edit = reg_->Get<QLineEdit>("Edit2")) edit->setText(QString::fromStdString(text));
    if (auto* show = reg_->Get<QAbstractButton>("Button26")) show->click();
  };
  doors.Hooks.RoomSide = [this] {
    auto* spin = reg_->Get<QSpinBox>("SpinEdit19");
    return spin != nullptr ? spin->value() : 0;
  };
  doors.Hooks.RoomDeleted = [this] {
    const int count = Project.RoomCount;
    if (ListBox4 != nullptr) {
      while (ListBox4->count() > count) delete ListBox4->takeItem(ListBox4->count() - 1);
      const QSignalBlocker quiet(ListBox4);
      ListBox4->setCurrentRow(count - 1);
    }
    if (auto* edit = reg_->Get<QLineEdit>("Edit2"))
      edit->setText(QString::fromStdString(FilterWithoutRoom(edit->text().toStdString(), count + 1)));
    // The neighbour spin shows a neighbour the delete set back to 0.
    rooms_->ShowNeighbourRoom();
    Views2D->Redraw2DViews();
  };

  // A left click on the grid makes a door of the one-sector block it
  // selects: the road's block must be the grid's before Door reads it.
  Views2D->Views.Grid.Hooks.DoorClick = [this] {
    const auto& s = Views2D->Views.Grid.SelectedBlock;
    input_->SelectedBlock = {s[0], s[1], s[2], s[3]};
    if (auto* door = reg_->Get<QAbstractButton>("Button9")) door->click();
  };

  if (auto* box = reg_->Get<QGroupBox>("GroupBox3")) {
    auto* door = new QPushButton(QStringLiteral("Door"), box);
    door->setGeometry(70, 60, 42, 20);
    door->setStatusTip(QStringLiteral("Put door room-connect  data"));
    reg_->Add("Button9", door);
    connect(door, &QPushButton::clicked, this, [&doors] { doors.Door(); });
    auto* clear = new QPushButton(QStringLiteral("Clear Door"), box);
    clear->setGeometry(114, 60, 58, 20);
    clear->setStatusTip(QStringLiteral("Clear door room-connect  data"));
    reg_->Add("Button19", clear);
    connect(clear, &QPushButton::clicked, this, [&doors] { doors.ClearDoor(); });
    // One group in which at most one is down and none need be: a press
    // releases the others by hand.
    std::vector<QToolButton*> triangles;
    for (const TTriangleButtonPlace& t : kTriangleButtons) {
      auto* b = new QToolButton(box);
      b->setText(QString::fromUtf8(t.caption));
      b->setGeometry(t.x, t.y, 14, 12);
      b->setCheckable(true);
      b->setStatusTip(QStringLiteral("Select Triangular door room-conect data"));
      reg_->Add(t.name, b);
      triangles.push_back(b);
    }
    for (QToolButton* b : triangles) {
      connect(b, &QToolButton::toggled, this, [b, triangles](bool down) {
        if (!down) return;
        for (QToolButton* other : triangles)
          if (other != b) other->setChecked(false);
      });
    }
  }

  const struct {
    const char* name;
    void (TDoorEditor::*run)();
  } items[] = {
      {"ClearDoorFloorthisroomonly1", &TDoorEditor::ClearFloorDoorThisRoomOnly},
      {"ClearCeilingDoorthisroomonly1", &TDoorEditor::ClearCeilingDoorThisRoomOnly},
      {"check1", &TDoorEditor::Check},
      {"Delete1", &TDoorEditor::DeleteLastRoom},
  };
  for (const auto& item : items)
    if (auto* action = reg_->Get<QAction>(item.name))
      connect(action, &QAction::triggered, this, [&doors, run = item.run] { (doors.*run)(); });
  // "Delete" of the Rooms group, beside "New" and "Properties".
  auto* remove = reg_->Get<QAbstractButton>("Button25");
  if (remove == nullptr) {
    if (auto* rooms = reg_->Get<QGroupBox>("GroupBox9")) {
      remove = new QPushButton(QStringLiteral("Delete"), rooms);
      remove->setGeometry(294, 16, 54, 22);
      remove->setStatusTip(QStringLiteral("Delete last room"));
      reg_->Add("Button25", remove);
    }
  }
  if (remove != nullptr) connect(remove, &QAbstractButton::clicked, this, [&doors] { doors.DeleteLastRoom(); });
}
