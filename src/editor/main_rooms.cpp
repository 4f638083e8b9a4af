// The main window's room controls: the Rooms group (room list, New with its
// placement menu, Properties, the position and neighbour spin edits, the
// more-neighbours edit), the Rooms menu, the Send Room to and Swap buttons,
// MkRoom, the copied-room list and Move Map. They drive the toolkit-free
// room editor.
#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "editor/fadd_rooms.h"
#include "editor/fcopied.h"
#include "editor/fmovemap.h"
#include "editor/fpalette.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/rooms/room_editor.h"
#include "editor/runtime_text.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "graphics/qt/dib_host.h"
#include "scene/session.h"
#include "scene/validity.h"

// Creates the room editor over the session's project and main scene. It shares the input, the main
// view, the view host and the sector editor, so `sector_` must already exist when this runs. The
// three steps must run in this order: the group's controls are registered by name before the hooks
// and commands look them up, and a name not yet registered is skipped without notice.
void TMain_Form::SetUpRoomEditing()
{
  TSession& session = *session_;
  rooms_ = std::make_unique<TRoomEditor>(session.Project, session.MainScene, *input_, *mainView_, *viewHost_,
                                         *sector_);
  BuildRoomsGroup();
  ConnectRoomHooks();
  ConnectRoomCommands();
}

// Builds the controls only when "GroupBox9" is registered. Otherwise it returns at once, the later
// `Get` calls for these names find nothing, and their connections are skipped.
void TMain_Form::BuildRoomsGroup()
{
  auto* rooms = reg_->Get<QGroupBox>("GroupBox9");
  if (rooms == nullptr) return;
  auto* add = new QPushButton(QStringLiteral("New"), rooms);
  add->setGeometry(172, 16, 48, 22);
  add->setStatusTip(QStringLiteral("Add new room"));
  reg_->Add("Button23", add);
  auto* properties = new QPushButton(QStringLiteral("Properties"), rooms);
  properties->setGeometry(222, 16, 70, 22);
  reg_->Add("Button24", properties);
  // Each spin edit sits at y 42 with its own x, width and range. Y accepts only 1 to 64, while X,
  // Z and the neighbour accept 0 to 255.
  const struct {
    const char* name;
    const char* hint;
    int x, w, min, max;
  } spins[] = {{"SpinEdit8", "X room position", 172, 42, 0, 255},
               {"SpinEdit9", "Y room position", 216, 42, 1, 64},
               {"SpinEdit10", "Z room position", 260, 42, 0, 255},
               {"SpinEdit11", "Select the current Neighbor Room", 336, 40, 0, 255}};
  for (const auto& s : spins) {
    auto* spin = new QSpinBox(rooms);
    spin->setGeometry(s.x, 42, s.w, 20);
    spin->setRange(s.min, s.max);
    spin->setStatusTip(QString::fromUtf8(s.hint));
    reg_->Add(s.name, spin);
  }
  auto* neighbor = new QLabel(QStringLiteral("Neighbor"), rooms);
  neighbor->setGeometry(304, 44, 32, 16);
  reg_->Add("Label4", neighbor);
  auto* more = new QLineEdit(rooms);
  more->setGeometry(172, 64, 204, 18);
  more->setStatusTip(QStringLiteral("Especify more neighbors, comma separated  (1,2,3,...etc)"));
  reg_->Add("Edit2", more);

  // Where New proposes the room.
  auto* popup = new QMenu(add);
  popup->setObjectName(QStringLiteral("PopupMenu1"));
  // The exclusive group keeps one placement checked at a time, and Front starts checked.
  auto* places = new QActionGroup(popup);
  places->setExclusive(true);
  const struct {
    const char* name;
    const char* caption;
    TNewRoomPlace place;
  } items[] = {{"Front1", "Send to &Front", TNewRoomPlace::Front},
               {"SendtoRight1", "Send to &Right", TNewRoomPlace::Right},
               {"SendtoUp1", "Send to &Up", TNewRoomPlace::Up},
               {"SamePosition1", "&None", TNewRoomPlace::None}};
  for (const auto& i : items) {
    QAction* a = popup->addAction(QString::fromUtf8(i.caption));
    a->setObjectName(QString::fromLatin1(i.name));
    a->setCheckable(true);
    a->setChecked(i.place == TNewRoomPlace::Front);
    places->addAction(a);
    reg_->Add(i.name, a);
    const TNewRoomPlace place = i.place;
    // Marks the chosen item as checked and copies its place into the editor's `NewRoomPlace`.
    connect(a, &QAction::triggered, this, [this, a, place] {
      a->setChecked(true);
      rooms_->NewRoomPlace = place;
    });
  }
  // The placement menu opens on a right-click of New, at the click point mapped to screen
  // coordinates.
  add->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(add, &QWidget::customContextMenuRequested, this,
          [add, popup](const QPoint& at) { popup->popup(add->mapToGlobal(at)); });
}

// The room editor reaches the widgets only through these hooks. Several hooks, and the two
// assignments at the end, use `Views2D` without a null check, so `Views2D` must exist by this
// call.
void TMain_Form::ConnectRoomHooks()
{
  TRoomEditHooks& h = rooms_->Hooks;
  // Returns false, as a cancel would, when there is no dialog. The palette picker is installed
  // only once.
  h.RunRoomDialog = [this](TRoomDialogFields& f) {
    TFadd_rooms* dialog = forms_.Fadd_rooms;
    if (dialog == nullptr) return false;
    if (!dialog->PickColour)
      dialog->PickColour = [this](uint32_t& colour) { return forms_.Fpalette != nullptr && forms_.Fpalette->Pick(colour); };
    dialog->Show(f);
    const bool ok = ExecModal(*dialog) == QDialog::Accepted;
    // The fields are read back even after a cancel. The caller goes by the returned `ok`, and the
    // caption is reset for the next use.
    dialog->Read(f);
    dialog->setWindowTitle(QString::fromUtf8(kAddRoomCaption));
    return ok;
  };
  h.ReadRoomDialog = [this](TRoomDialogFields& f) {
    if (forms_.Fadd_rooms != nullptr) forms_.Fadd_rooms->Read(f);
  };
  h.Confirm = [](const std::string& text) { return ConfirmT(QString::fromStdString(text)); };
  h.ShowMessage = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  // `setValue` clamps to the spin's range, so a Y of 0 shows as 1. It also emits `valueChanged`
  // when the value differs, which reaches the editor's `Position*Change` handlers connected in
  // `ConnectRoomCommands`.
  h.ShowPosition = [this](int x, int y, int z) {
    const std::pair<const char*, int> values[] = {{"SpinEdit8", x}, {"SpinEdit9", y}, {"SpinEdit10", z}};
    for (auto [name, value] : values)
      if (auto* spin = reg_->Get<QSpinBox>(name)) spin->setValue(value);
  };
  h.ShowNeighbour = [this](int room) {
    if (auto* spin = reg_->Get<QSpinBox>("SpinEdit11")) spin->setValue(room);
  };
  h.AddRoomLine = [this](const std::string& name) { ListBox4->addItem(QString::fromStdString(name)); };
  h.SetRoomLine = [this](int index, const std::string& name) {
    if (QListWidgetItem* item = ListBox4->item(index)) item->setText(QString::fromStdString(name));
  };
  // Signals are blocked so that selecting a line does not emit `currentRowChanged`, which would
  // call `RoomListClick` back through the connection made below.
  h.SelectRoomLine = [this](int index) {
    const QSignalBlocker quiet(ListBox4);
    ListBox4->setCurrentRow(index);
  };
  h.Redraw2DViews = [this] { Views2D->Redraw2DViews(); };
  h.DrawMapHighlights = [this] {
    Views2D->Views.Map.DrawMapHighlights();
    Views2D->MapView->Paint();
  };
  h.DrawRoomMap = [this] {
    Views2D->Views.Map.DrawRoomMap(Views2D->Views.Map.SamePlaneDown);
    Views2D->MapView->Paint();
  };
  h.RefreshAllRooms = [this] { Views2D->RefreshAllRooms(); };
  // Takes the map's band only when the map view exists, is visible and shows a band. `PixelUnder`
  // rewrites each corner in place, and the band is ended before its corners are handed back.
  h.TakeMapBand = [this](TRect& band) {
    TDIBUltraviewport* map = Views2D->MapView.get();
    if (map == nullptr || !map->Visible() || !map->BandShown()) return false;
    const TRect r = map->RubberBand();
    int32_t x1 = r.Left, y1 = r.Top, x2 = r.Right, y2 = r.Bottom;
    map->PixelUnder(x1, y1);
    map->PixelUnder(x2, y2);
    map->EndRubberBand();
    band = TRect{x1, y1, x2, y2};
    return true;
  };
  // Clicks "Button9", so the door runs through whatever that button's click is connected to.
  h.ClickDoor = [this] {
    if (auto* door = reg_->Get<QAbstractButton>("Button9")) door->click();
  };
  Views2D->ListBox4Click = [this] { rooms_->RoomListClick(ListBox4->currentRow()); };
  Views2D->Views.Map.Hooks.ShowRoomPosition = [this] { rooms_->ShowRoomPosition(); };
}

// The lambdas hold `rooms` by reference to `*rooms_`, so they stay valid only while `rooms_` is
// not replaced.
void TMain_Form::ConnectRoomCommands()
{
  TRoomEditor& rooms = *rooms_;
  const auto click = [this](const char* name, const std::function<void()>& run) {
    if (auto* b = reg_->Get<QAbstractButton>(name)) connect(b, &QAbstractButton::clicked, this, run);
  };
  // Menu items that forward click the button, so both roads behave alike.
  const auto forward = [this](const char* item, const char* button) {
    auto* a = reg_->Get<QAction>(item);
    if (a == nullptr) return;
    const std::string name = button;
    connect(a, &QAction::triggered, this, [this, name] {
      if (auto* b = reg_->Get<QAbstractButton>(name)) b->click();
    });
  };
  const auto menu = [this](const char* item, const std::function<void()>& run) {
    if (auto* a = reg_->Get<QAction>(item)) connect(a, &QAction::triggered, this, run);
  };

  click("Button23", [&rooms] { rooms.NewRoom(); });
  // Properties runs only while a room line is selected.
  click("Button24", [this, &rooms] {
    if (ListBox4->currentRow() >= 0) rooms.Properties();
  });
  // Sends the more-neighbours text, for example "1,2,3", to the editor as typed.
  click("Button26", [this, &rooms] {
    if (auto* edit = reg_->Get<QLineEdit>("Edit2")) rooms.ShowMoreNeighbours(edit->text().toStdString());
  });
  const std::pair<const char*, TSendTo> sends[] = {
      {"SpeedButton55", TSendTo::Front}, {"SpeedButton56", TSendTo::Back}, {"SpeedButton57", TSendTo::Left},
      {"SpeedButton58", TSendTo::Right}, {"SpeedButton59", TSendTo::Up},   {"SpeedButton60", TSendTo::Down}};
  // Each button's lambda holds its own copy of `where`, so every button keeps its own direction.
  for (auto [name, where] : sends) click(name, [&rooms, where] { rooms.SendTo(where); });
  click("SpeedButton54", [&rooms] { rooms.Swap(); });
  click("SpeedButton73", [&rooms] { rooms.MkRoom(); });

  forward("AddRoom1", "Button23");
  forward("Properties1", "Button24");
  forward("SendtoFront1", "SpeedButton55");
  forward("SendtoBack1", "SpeedButton56");
  forward("SendtoRight2", "SpeedButton58");
  forward("SendtoLeft1", "SpeedButton57");
  forward("SendtoUp2", "SpeedButton59");
  forward("SendtoDown1", "SpeedButton60");
  menu("Clone1", [&rooms] { rooms.Clone(); });
  menu("Copy1", [&rooms] { rooms.CopyRoom(); });
  menu("Paste1", [&rooms] { rooms.PasteRoom(); });
  menu("BoundRoom1", [&rooms] { rooms.BoundRoom(); });
  // The map is moved only when the dialog is accepted, by the dialog's three spin values.
  menu("MoveMap1", [this, &rooms] {
    Tfmovemap* m = forms_.fmovemap;
    if (m != nullptr && ExecModal(*m) == QDialog::Accepted)
      rooms.MoveMap(m->SpinEdit1->value(), m->SpinEdit2->value(), m->SpinEdit3->value());
  });
  // Opens the copy list only when the current room is valid. The list is given the editor and
  // refilled on each opening, then shown and raised without blocking.
  menu("CopyTo1", [this] {
    TFcopied* copied = forms_.Fcopied;
    if (copied == nullptr || !ValidRoom(Session().Project, Session().Project.CurrentRoom)) return;
    copied->Rooms = rooms_.get();
    copied->FillList();
    copied->show();
    copied->raise();
  });

  // Every change of row goes to the editor. This includes a row of -1 when the list loses its
  // current item.
  connect(ListBox4, &QListWidget::currentRowChanged, this, [&rooms](int row) { rooms.RoomListClick(row); });
  const std::pair<const char*, void (TRoomEditor::*)(int)> spins[] = {{"SpinEdit8", &TRoomEditor::PositionXChange},
                                                                       {"SpinEdit9", &TRoomEditor::PositionYChange},
                                                                       {"SpinEdit10", &TRoomEditor::PositionZChange},
                                                                       {"SpinEdit11", &TRoomEditor::NeighbourChange}};
  // Calls the table's member function on the editor with the spin's new value.
  for (auto [name, change] : spins)
    if (auto* spin = reg_->Get<QSpinBox>(name))
      connect(spin, &QSpinBox::valueChanged, this, [&rooms, change](int value) { (rooms.*change)(value); });
}
