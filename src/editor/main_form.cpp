// The main window's creation and closing.
#include "editor/main_form.h"
#include "editor/object_tabs.h"
#include "editor/main_triggers.h"
#include "editor/main_generators.h"
#include "editor/main_animsets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWheelEvent>
#include <QWindow>

#include "editor/doors/door_editor.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "editor/rooms/room_editor.h"
#include "editor/down_button_style.h"
#include "editor/form_style.h"
#include "editor/main_views2d.h"
#include "editor/runtime_text.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/interface_textures.h"
#include "scene/project.h"
#include "scene/session.h"

QString RunningProgramFolder()
{
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  QString folder = QFileInfo(exe.canonicalFilePath()).absolutePath();
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

QString FileNameOnly(const QString& path) { return QFileInfo(path).fileName(); }

TMain_Form::TMain_Form(TControlRegistry& registry, TEditorForms& forms, const TEditorStartOptions& options)
    : registry_(registry), forms_(forms), session_(std::make_unique<TSession>())
{
  setObjectName(QStringLiteral("Main_Form"));
  reg_ = &registry_.AddWindow("Main_Form", this);
  // The window's own caption; the application title names the program in
  // the task list and captions the plain message boxes.
  setWindowTitle(QStringLiteral("Gloamix"));
  SetFormFont(*this);
  UseDownButtonStyle();
  // The application's hint: whichever window the control under the mouse
  // belongs to, its hint goes to status-bar panel 0.
  QCoreApplication::instance()->installEventFilter(this);

  // The 3D view and the texture panel are placed by the layout; the views'
  // own set-up comes with them.
  BuildMenus();

  ProgramFolder = options.programFolder.isEmpty() ? RunningProgramFolder() : options.programFolder;
  if (!ProgramFolder.endsWith('/')) ProgramFolder += '/';

  if (options.createDirect3D && !options.createDirect3D()) {
    // No message window exists yet and nothing is translated.
    PlainMessageBox(QStringLiteral("Initializing DirectX 8.1 Fail!!"));
    direct3DFailed_ = true;
    return;
  }
  BuildLayout();
  QWidget* central = centralWidget();
  CreateView = options.createMainView;
  if (!CreateView) CreateView = [](QWidget* parent) -> std::unique_ptr<TMainView3D> { return std::make_unique<TPlainMainView>(parent); };
  mainView_ = CreateView(central);
  QWidget* panel = mainView_->Panel();
  panel->setParent(central);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(236, 31, 502, 577);
  panel->show();
  reg_->Add("Panel1", panel);
  mainView_->SetBackColor(0xFFFFFF);
  SetUpViewInput();
  // SetupTexturePanel, then Setup2DViews.
  Views2D = std::make_unique<TMain2DViews>(*this);
  SetUpSectorEditing();
  SetUpRoomEditing();
  objectTabs_ = new TObjectTabs(*this, *reg_, forms_, *viewHost_);
  SetUpDoors();
  triggerTab_ = new TTriggerTab(*this, *reg_, forms_);
  generators_ = new TGeneratorStrip(*this, *reg_);
  animSets_ = new TAnimSetsTab(*this, *reg_, forms_);

  LoadInterfaceTextures();

  ResetProject();
  input_->ClearLastPick();
  ClearUndoRooms();
  RoomClipboard = tcuarto{};
  ProjectFileName.clear();
  RecentFiles.clear();
  sector_->CopiedBlock = {};
  CopiedTriggerSlot = -1;
  sector_->AllowBorderEdit = false;

  move(0, 0);
  resize(1031, 769);
  // The project the program starts with has nothing to lose yet.
  savePoint_.Take(Project);
}

TMain_Form::~TMain_Form() = default;

void TMain_Form::LoadInterfaceTextures()
{
  // The flat-face textures, the split pictures and the slope and split marks
  // that the views draw on sectors.
  for (const TInterfaceTexture& t : InterfaceTextures()) {
    const QString name = ProgramFolder + QString::fromLatin1(t.File);
    if (!mainView_->AddTextureFile(t.Number, name))
      PlainMessageBox(TranslateText(QStringLiteral("Error trying to load texture ")) + name);
  }
}

void TMain_Form::ResetProject()
{
  Project.RoomCount = 0;
  Project.Rooms.assign(12, tcuarto{});
  Project.CurrentRoom = 1;
  Project.StartSector = {1, 2, 2};
  Project.ItemCount = 0;
  Project.CurrentItem = 0;
  Project.CameraCount = 0;
  Project.CurrentCamera = 0;
  Project.FlybyCount = 0;
  Project.CurrentFlyby = 0;
  Project.SoundCount = 0;
  Project.CurrentSound = 0;
  Project.TriggerCount = 0;
  Project.Triggers.clear();
  Project.TriggerItem = 0;
  Project.Gauge = nullptr;
}

QString TMain_Form::StatusText(int panel) const { return StatusPanels[static_cast<std::size_t>(panel)]->text(); }

void TMain_Form::SetStatusText(int panel, const QString& text)
{
  StatusPanels[static_cast<std::size_t>(panel)]->setText(text);
  NoteShownText(static_cast<TShownText>(static_cast<int>(TShownText::Status0) + panel), text);
}

void TMain_Form::ShowApplicationHint(const QString& hint) { SetStatusText(0, LongHint(hint)); }

bool TMain_Form::event(QEvent* e)
{
  if (e->type() == QEvent::StatusTip) {
    if (StatusPanels[0] != nullptr) ShowApplicationHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

bool TMain_Form::eventFilter(QObject* watched, QEvent* e)
{
  // The wheel zooms the 3D view wherever the pointer is over this window.
  // The window sees each wheel event first, once; the event is left
  // unhandled, so the control under the pointer scrolls as well.
  if (e->type() == QEvent::Wheel && input_ && watched == windowHandle()) {
    const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
    if (delta < 0)
      FormMouseWheelDown();
    else if (delta > 0)
      FormMouseWheelUp();
  }
  if (e->type() == QEvent::StatusTip && StatusPanels[0] != nullptr) {
    // The main window's own controls reach event() below.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() != this)
      ShowApplicationHint(static_cast<QStatusTipEvent*>(e)->tip());
  }
  return QMainWindow::eventFilter(watched, e);
}

void TMain_Form::Exit1Click() { close(); }

void TMain_Form::closeEvent(QCloseEvent* e)
{
  // File > Exit and the close box alike: unsaved work is asked about first.
  if (!closed_ && !direct3DFailed_ && MessageWindowsReady() && !ProjectMayBeLeft()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

void TMain_Form::FormClose()
{
  if (closed_ || direct3DFailed_) return;
  closed_ = true;
  // A failed write is reported inside and the closing goes on.
  SaveSettings();
  session_->ReleaseBaseLevel();
  if (OnClosed) OnClosed();
}
