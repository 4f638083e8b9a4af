/*
 * Puts the room map, the sector grid and the texture panel on the form's host controls and ties
 * them to the window. The constructor sets up the texture panel, then the two 2D views, then the
 * mouse handlers and scroll bars, and last the toggle buttons and the texture-file loader. The
 * three toggle buttons are looked up by name once and may be missing; Down counts a missing one as
 * up. The map, the texture panel and the 3D panel share screen room, so the switches show and hide
 * them against each other. A texture picture is loaded through the session, then installed in the
 * panel, and the 3D view is repainted.
 */
#include "editor/main_views2d.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>

#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "graphics/qt/dib_host.h"
#include "graphics/texture_store.h"
#include "platform/picture/picture.h"
#include "scene/project.h"
#include "scene/session.h"
#include "scene/texture_file.h"

namespace {

constexpr int32_t kMapWidth = 765;

QString PictureFilter()
{
  QString patterns;
  for (const std::string& e : PictureExtensions()) patterns += QStringLiteral("*.") + QString::fromStdString(e) + ';';
  patterns.chop(1);
  // The trailing ';' is dropped. For example, extensions {"bmp","png"} give "Pictures
  // (*.bmp;*.png)|*.bmp;*.png".
  return QStringLiteral("Pictures (") + patterns + QStringLiteral(")|") + patterns;
}

}  // namespace

// Views and Panel are sized from the grid and texture-panel hosts before the body runs. The
// buttons are fetched before ConnectButtons, which skips any that are null.
TMain2DViews::TMain2DViews(TMain_Form& form)
    : Views(Project, form.GR_Image2->width(), form.GR_Image2->height()),
      Panel(form.PT_Image1->width(), form.PT_Image1->height()),
      form_(form)
{
  speedButton1_ = form.Registered().Get<QAbstractButton>("SpeedButton1");
  speedButton2_ = form.Registered().Get<QAbstractButton>("SpeedButton2");
  speedButton43_ = form.Registered().Get<QAbstractButton>("SpeedButton43");
  SetupTexturePanel();
  Setup2DViews();
  ConnectMouse();
  ConnectButtons();
}

TMain2DViews::~TMain2DViews() = default;

void TMain2DViews::SetupTexturePanel()
{
  // The panel starts with no picture and no selection in progress.
  Panel.TextureSelecting = false;
  TexturePanelView = std::make_unique<TDIBUltraviewport>(*form_.PT_Image1);
  TexturePanelView->SetDIB(Panel.TexturePanelSurface.get());
  panelVertical_ = std::make_unique<TDIBQtScrollBar>(form_.PT_ScrollBar1);
  TexturePanelView->SetVertScrollBar(panelVertical_.get());
  // An arrow step scrolls the panel 50 pixels and a page step 576.
  form_.PT_ScrollBar1->setSingleStep(50);
  form_.PT_ScrollBar1->setPageStep(576);
  Panel.TexturePanelView = TexturePanelView.get();
  Panel.NoTexturePicture = true;
  TexturePanelView->Paint();
}

void TMain2DViews::Setup2DViews()
{
  for (QScrollBar* bar : {form_.GR_ScrollBar1, form_.GR_ScrollBar2}) {
    bar->setSingleStep(50);
    bar->setPageStep(50);
  }
  // The map reaches over the texture panel's place, which it hides.
  form_.GR_Image1->resize(kMapWidth, form_.GR_Image1->height());
  MapView = std::make_unique<TDIBUltraviewport>(*form_.GR_Image1);
  MapView->SetDIB(Views.Map.MapSurface.get());
  mapHorizontal_ = std::make_unique<TDIBQtScrollBar>(form_.GR_ScrollBar1);
  mapVertical_ = std::make_unique<TDIBQtScrollBar>(form_.GR_ScrollBar2);
  MapView->SetHorzScrollBar(mapHorizontal_.get());
  MapView->SetVertScrollBar(mapVertical_.get());
  // The vertical bar starts at its maximum.
  mapVertical_->SetPosition(mapVertical_->Max());
  // The map stays hidden until SpeedButton1 is down.
  MapView->SetVisible(false);
  Views.Map.MapView = MapView.get();

  GridView = std::make_unique<TDIBUltraviewport>(*form_.GR_Image2);
  GridView->SetDIB(Views.Grid.GridSurface.get());
  Views.Grid.GridView = GridView.get();
  form_.GR_Image2->setStatusTip(QString::fromUtf8(kSectorGridHint));

  const TGridTile tile = LoadGridTile(form_.ProgramFolder.toStdString());
  // A failed tile load is reported, but setup goes on; Views.Setup then gets a null bitmap.
  if (!tile.Message.empty()) PlainMessageBox(QString::fromStdString(tile.Message));
  Views.Setup(tile.Bitmap ? &*tile.Bitmap : nullptr);
  GridView->Paint();
}

void TMain2DViews::ConnectMouse()
{
  TRoomMap& map = Views.Map;
  map.Hooks.SelectRoom = [this](int room) {
    // The project keeps the room as one byte, the scene as an int.
    Project.CurrentRoom = static_cast<uint8_t>(room);
    form_.Session().MainScene.CurrentRoom = room;
    // List rows count from 0 and rooms from 1, so room 3 is row 2. Signals are blocked so that
    // setting the row does not run the list's handler; that handler is then called once below.
    if (form_.ListBox4 != nullptr && room - 1 < form_.ListBox4->count()) {
      const QSignalBlocker quiet(form_.ListBox4);
      form_.ListBox4->setCurrentRow(room - 1);
    }
    if (ListBox4Click) ListBox4Click();
    else Redraw2DViews();
  };
  map.Hooks.RoomListClick = [this] {
    if (ListBox4Click) ListBox4Click();
    else Redraw2DViews();
  };
  // The room position edits, the neighbour spin and the more-neighbours
  // edit are found by name, so that they take part once they exist.
  map.Hooks.SetNeighbourSpin = [this](int room) {
    if (auto* spin = form_.Registered().Get<QSpinBox>("SpinEdit11")) spin->setValue(room);
  };
  map.Hooks.AppendMoreNeighbour = [this](int room) {
    if (auto* edit = form_.Registered().Get<QLineEdit>("Edit2"))
      edit->setText(QString::fromStdString(AppendRoomNumber(edit->text().toStdString(), room)));
  };
  // The grid shares the map's spin hook, so both set the same spin box.
  Views.Grid.Hooks.SetNeighbourSpin = map.Hooks.SetNeighbourSpin;
  Views.Grid.Hooks.DoorClick = [this] {
    if (auto* door = form_.Registered().Get<QAbstractButton>("Button9")) door->click();
  };

  form_.GR_Image1->OnMouseDown = [&map](TMouseButton b, TShiftState s, int x, int y) { map.MouseDown(b, s, x, y); };
  form_.GR_Image1->OnMouseMove = [&map](TShiftState s, int x, int y) { map.MouseMove(s, x, y); };
  // A release on the map needs only its position; the button and the shift state are dropped.
  form_.GR_Image1->OnMouseUp = [&map](TMouseButton, TShiftState, int x, int y) { map.MouseUp(x, y); };
  TSectorGrid& grid = Views.Grid;
  form_.GR_Image2->OnMouseDown = [&grid](TMouseButton b, TShiftState s, int x, int y) { grid.MouseDown(b, s, x, y); };
  form_.GR_Image2->OnMouseMove = [&grid](TShiftState s, int x, int y) { grid.MouseMove(s, x, y); };
  form_.GR_Image2->OnMouseUp = [&grid](TMouseButton, TShiftState, int, int) { grid.MouseUp(); };
  // The panel gets the scroll bar's value so that it can map the pointer onto the scrolled
  // picture.
  form_.PT_Image1->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) {
    Panel.MouseDown(b, x, y, form_.PT_ScrollBar1->value());
  };
  form_.PT_Image1->OnMouseMove = [this](TShiftState, int x, int y) {
    Panel.MouseMove(x, y, form_.PT_ScrollBar1->value());
  };
  form_.PT_Image1->OnMouseUp = [this](TMouseButton, TShiftState, int, int) { Panel.MouseUp(); };

  // Any scroll moves what a view shows, so each bar repaints its own view.
  QObject::connect(form_.GR_ScrollBar1, &QScrollBar::valueChanged, &form_, [this] { MapView->Paint(); });
  QObject::connect(form_.GR_ScrollBar2, &QScrollBar::valueChanged, &form_, [this] { MapView->Paint(); });
  QObject::connect(form_.PT_ScrollBar1, &QScrollBar::valueChanged, &form_, [this] { TexturePanelView->Paint(); });
}

void TMain2DViews::ConnectButtons()
{
  const std::pair<QAbstractButton*, void (TMain2DViews::*)()> toggles[] = {
      {speedButton1_, &TMain2DViews::SpeedButton1Click},
      {speedButton2_, &TMain2DViews::SpeedButton2Click},
      {speedButton43_, &TMain2DViews::SpeedButton43Click},
  };
  for (const auto& [button, handler] : toggles) {
    if (button == nullptr) continue;
    // The buttons are made checkable so that their checked state is the Down state read by Down.
    button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, &form_, [this, handler = handler] { (this->*handler)(); });
  }
  // The form's loader goes through LoadTextureFile without a failure string.
  form_.TextureFileLoader = [this](const QString& name) { return LoadTextureFile(name); };
  if (form_.OpenTtextures1 != nullptr)
    QObject::connect(form_.OpenTtextures1, &QAction::triggered, &form_, [this] { OpenTtextures1Click(); });
}

bool TMain2DViews::Down(QAbstractButton* button) const { return button != nullptr && button->isChecked(); }

void TMain2DViews::SpeedButton1Click()
{
  const bool down = Down(speedButton1_);
  // While the map is down it takes the 3D panel's place; when it goes up, the 3D panel comes back.
  if (QWidget* panel = form_.Panel1()) panel->setVisible(!down);
  MapView->SetVisible(down);
  if (down) {
    TexturePanelView->SetVisible(false);
    Views.Map.CenterMapOnRoom(*mapHorizontal_, *mapVertical_, form_.GR_Image1->height());
    Views.Map.DrawRoomMap(Down(speedButton43_));
    MapView->Paint();
  } else {
    // Rebuilds the whole 3D scene, so that rooms moved on the map show.
    form_.SpeedButton45Click();
    // The texture panel comes back only if SpeedButton2 is not hiding it.
    if (!Down(speedButton2_)) TexturePanelView->SetVisible(true);
    TexturePanelView->Paint();
  }
}

void TMain2DViews::SpeedButton2Click()
{
  const bool down = Down(speedButton2_);
  // The texture panel is changed only while the map is up. The 3D panel's width changes either
  // way, to 784 when the panel is hidden and 502 when it is not.
  if (!Down(speedButton1_)) {
    TexturePanelView->SetVisible(!down);
    TexturePanelView->Paint();
  }
  if (QWidget* panel = form_.Panel1()) panel->resize(down ? 784 : 502, panel->height());
}

void TMain2DViews::SpeedButton43Click()
{
  // The flag is stored in the map so that later redraws use it too.
  Views.Map.SamePlaneDown = Down(speedButton43_);
  Views.Map.DrawRoomMap(Views.Map.SamePlaneDown);
  MapView->Paint();
}

void TMain2DViews::FormPaint()
{
  TexturePanelView->Paint();
  MapView->Paint();
  GridView->Paint();
}

void TMain2DViews::Redraw2DViews()
{
  // The same-plane flag is synced before each redraw, since the button may have changed.
  Views.Map.SamePlaneDown = Down(speedButton43_);
  Views.Redraw2DViews();
}

void TMain2DViews::RefreshAllRooms()
{
  Views.Map.CenterMapOnRoom(*mapHorizontal_, *mapVertical_, form_.GR_Image1->height());
  Views.Map.DrawRoomMap(Down(speedButton43_));
  MapView->Paint();
}

void TMain2DViews::ShowTextureRect() { Panel.ShowTextureRect(*panelVertical_); }

void TMain2DViews::DrawSectorGrid()
{
  Views.Grid.DrawSectorGrid(*Views.Grid.GridSurface);
  GridView->Paint();
}

void TMain2DViews::ClearViews()
{
  // The map surface is covered with its bare background.
  Views.Map.MapSurface->Draw(0, 0, *Views.Map.MapBackground);
  MapView->Paint();
  Views.Grid.DrawSectorGrid(*Views.Grid.GridSurface);
  GridView->Paint();
}

bool TMain2DViews::LoadTextureFile(const QString& fileName, QString* failure)
{
  // The picture is loaded through the session first; on failure the panel is not touched.
  const TTexturePicture picture = ::LoadTextureFile(form_.Session(), fileName.toStdString());
  if (picture.Status != TTextureFileStatus::Loaded) {
    const QString message = QString::fromStdString(picture.Message);
    ShowMessageT(message);
    // The caller receives the TranslateText form of the message.
    if (failure) *failure = TranslateText(message);
    return false;
  }
  Panel.Install(picture.Column);
  // The folder is remembered for the next open dialog in OpenTtextures1Click.
  form_.OpenPictureDialog1Folder = QFileInfo(fileName).absolutePath();
  // The faces of the 3D view draw the new pages at once, as the panel shows
  // them, not at the view's next move.
  if (TMainView3D* view = form_.MainView(); view != nullptr && view->Shown()) view->Render();
  return true;
}

void TMain2DViews::UnloadTextureFile()
{
  // The session drops the picture before the panel is emptied.
  form_.Session().UnloadTexturePicture();
  Panel.Uninstall();
}

void TMain2DViews::OpenTtextures1Click()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Open;
  request.folder = form_.OpenPictureDialog1Folder;
  request.filter = PictureFilter();
  const QString name = AskFileName(&form_, request);
  // A cancelled dialog gives an empty name, so nothing is loaded; the result is ignored because
  // LoadTextureFile reports failures itself.
  if (!name.isEmpty()) LoadTextureFile(name);
}
