// File menu: New, Open, the recent files, Save and Save As.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "editor/fbuild.h"
#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/rooms/room_editor.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "scene/session.h"

namespace {

// The hourglass cursor for the length of a command.
class THourglass {
 public:
  THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~THourglass() { QApplication::restoreOverrideCursor(); }
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;
};

QString MenuCaption(QString name) { return name.replace('&', QStringLiteral("&&")); }

// Said when "Do not Open base automatically" keeps a base level in memory
// that is not the one the opened project names.
constexpr const char* kOtherBaseLevelMessage = "The base level in memory is not the one the project names.";
constexpr const char* kBaseLevelInMemory = "In memory: ";
constexpr const char* kBaseLevelNamed = "The project names (the build reads it): ";

// The counts the status bar's panels 1 and 2 show, by their label, read
// from a project and its current room (null when it has none).
struct TStatusCount {
  const char* label;
  int (*value)(const tcuarto_list& project, const tcuarto* room);
};
const TStatusCount kStatusCounts[] = {
    {"Num Items in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.ItemCount); }},
    {"Items in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.ItemCount); }},
    {"Cameras in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CameraCount); }},
    {"Current Camera/Sink:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CurrentCamera); }},
    {"Current Cameras:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CurrentCamera); }},
    {"Flyby Cameras in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.FlybyCount); }},
    {"FlybyCameras in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.FlybyCount); }},
    {"Total Flyby Cameras in Level:",
     [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.FlybyCount); }},
    {"Current FlybyCamera:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CurrentFlyby); }},
    {"Sound Sources in Level:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.SoundCount); }},
    {"Current Sound Source:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CurrentSound); }},
    {"Current sound source:", [](const tcuarto_list& p, const tcuarto*) { return static_cast<int>(p.CurrentSound); }},
    {"Lights in room:", [](const tcuarto_list&, const tcuarto* r) { return r ? static_cast<int>(r->LightCount) : 0; }},
    {"Ornaments in room:",
     [](const tcuarto_list&, const tcuarto* r) { return r ? static_cast<int>(r->OrnamentCount) : 0; }},
    {"Portals in room:", [](const tcuarto_list&, const tcuarto* r) { return r ? static_cast<int>(r->PortalCount) : 0; }},
    {"Manual portals in Room:",
     [](const tcuarto_list&, const tcuarto* r) { return r ? static_cast<int>(r->PortalCount) : 0; }},
    {"Current Portal:", [](const tcuarto_list&, const tcuarto* r) { return r ? static_cast<int>(r->CurrentPortal) : 0; }},
};

// True when the text is the label followed by a number only.
bool IsCountOf(const QString& text, const QString& label)
{
  if (!text.startsWith(label) || text.size() == label.size()) return false;
  bool number = false;
  text.mid(label.size()).toInt(&number);
  return number;
}

}  // namespace

void TMain_Form::New1Click()
{
  // Unsaved changes are offered a save first, as before any other command
  // that leaves the project; with nothing to lose only the question below.
  if (!ProjectMayBeLeft()) return;
  Beep();
  if (!ConfirmT(QStringLiteral("Do you want to clear from memory the projec?"))) return;
  ResetProject();
  Session().MainScene.CurrentRoom = 1;
  ListBox4->clear();
  ListBox5->clear();
  ListBox6->clear();

  input_->ClearLastPick();
  ClearUndoRooms();
  RoomClipboard = tcuarto{};
  ProjectFileName.clear();
  sector_->CopiedBlock = {};
  ItemIdCounter = 0;
  CopiedTriggerSlot = -1;

  for (QLineEdit* e : {forms_.fbuild->Edit1, forms_.fbuild->Edit2, forms_.fbuild->Edit6,
                       forms_.fbuild->Edit7, forms_.fbuild->Edit4})
    e->clear();
  Project.LevelDescription.assign("");
  Project.Comments.assign("");
  Project.MeshesFile.assign("");
  Project.ScriptFile.assign("");
  Project.NewLevelFile.assign("");

  setWindowTitle(QStringLiteral("Gloamix - "));
  if (Views2D) Views2D->ClearViews();
  RefreshStatusCounts();
  SpeedButton45Click();
  // The project begun anew has nothing to lose yet.
  savePoint_.Take(Project);
}

void TMain_Form::Open1Click()
{
  if (!ProjectMayBeLeft()) return;
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Open;
  request.folder = OpenDlgGLXFolder;
  request.filter = QStringLiteral("Gloamix file format (*.GLX)|*.glx");
  const QString name = AskFileName(this, request);
  if (name.isEmpty()) return;
  OpenProject(name);
}

void TMain_Form::RecentFileClick(int index)
{
  if (index < 0 || index >= RecentFiles.size()) return;  // an unfilled item
  // Taken first: a Save As before leaving the project puts its name on top.
  const QString name = RecentFiles[index];
  if (!ProjectMayBeLeft()) return;
  if (!QFileInfo::exists(name)) {
    PlainMessageBox(TranslateText(QStringLiteral("File not found!!!")) + name);
    return;
  }
  OpenProject(name);
}

void TMain_Form::OpenProject(const QString& fileName)
{
  THourglass hourglass;
  Tfstatus& status = *forms_.fstatus;
  Project.Gauge = status.Gauge1;
  status.BeginWork();
  if (LoadProject(Project, fileName.toStdString()) != 0) {
    Project.Gauge = nullptr;
    update();
    status.close();
    return;
  }
  status.close();
  Project.Gauge = nullptr;

  uint32_t highest = 0;
  for (int i = 1; i <= Project.ItemCount; ++i)
    highest = std::max(highest, Project.Items[static_cast<std::size_t>(i)].Id);
  // With no item the counter starts at 1 as well. The highest id a file can
  // hold wraps around instead of overflowing.
  ItemIdCounter = static_cast<int>(highest + 1u);

  ProjectFileName = fileName;
  // The room being edited belongs to the old project: its undo and redo
  // copies must not be put into a room of this one.
  ClearUndoRooms();
  // The last pick, the copied block and the copied trigger named places of
  // the old project: they are reset as New resets them.
  input_->ClearLastPick();
  sector_->CopiedBlock = {};
  CopiedTriggerSlot = -1;
  Project.Rooms.resize(static_cast<std::size_t>(Project.RoomCount) + 1);
  Session().MainScene.CurrentRoom = Project.CurrentRoom;

  ListBox4->clear();
  for (int r = 1; r <= Project.RoomCount; ++r)
    ListBox4->addItem(QString::fromStdString(Project.Rooms[static_cast<std::size_t>(r)].Name.str()));
  if (Project.CurrentRoom >= 1 && Project.CurrentRoom <= Project.RoomCount)
    ListBox4->setCurrentRow(Project.CurrentRoom - 1);
  // The box shows this project's neighbour room, which "Door" and the Send
  // Room to buttons use: never the number another project left in it.
  rooms_->ShowNeighbourRoom();
  ListBox5->clear();
  for (const auto& t : Project.Triggers) ListBox5->addItem(QString::fromStdString(t.Text.str()));
  if (ListBox5->count() > 0) ListBox5->setCurrentRow(ListBox5->count() - 1);

  // The texture picture in memory is this project's own, or none: never the
  // one another project left (unless the user keeps it with "Do not Open
  // textures automatically"; the build reads the project's own all the same).
  const QString textureName = QString::fromStdString(Project.TextureFile.str());
  const QString textureTrimmed = textureName.trimmed();
  const auto unloadTexture = [this] {
    if (Views2D) Views2D->UnloadTextureFile();
    else session_->UnloadTexturePicture();
  };
  if (!DonotOpentexturesautomatically1->isChecked()) {
    if (textureTrimmed.isEmpty()) {
      unloadTexture();
    } else if (QFileInfo::exists(textureName)) {
      if (!TextureFileLoader || !TextureFileLoader(textureName)) unloadTexture();
    } else {
      unloadTexture();
      PlainMessageBox(NotFoundText(QStringLiteral("Textures file "), textureTrimmed));
    }
  }
  // The base level in memory is this project's own, or none: never the one
  // another project left (unless the user keeps it with "Do not Open base
  // automatically"; the build reads the project's own all the same).
  const QString baseTrimmed = QString::fromStdString(Project.BaseLevelFile.str()).trimmed();
  if (!DonotOpenbaseautomatically1->isChecked()) {
    if (baseTrimmed.isEmpty()) {
      UnloadBaseLevel();
    } else if (QFileInfo::exists(baseTrimmed)) {
      if (!OpenBaseLevel(baseTrimmed)) UnloadBaseLevel();
    } else {
      UnloadBaseLevel();
      PlainMessageBox(NotFoundText(QStringLiteral("Base file "), baseTrimmed));
    }
  } else if (!baseTrimmed.isEmpty() && session_->BaseLevelReady &&
             !session_->HoldsBaseLevel(baseTrimmed.toStdString())) {
    // The switch keeps the level in memory, but the lists and the view then
    // show another level's objects than those the build will use: said, with
    // both files.
    PlainMessageBox(TranslateText(QString::fromLatin1(kOtherBaseLevelMessage)) + '\n' +
                    TranslateText(QString::fromLatin1(kBaseLevelInMemory)) +
                    QString::fromStdString(session_->BaseLevelName) + '\n' +
                    TranslateText(QString::fromLatin1(kBaseLevelNamed)) + baseTrimmed);
  }
  AddRecentFile(ProjectFileName);

  ListBox8->clear();
  for (int n = 1; n <= Project.AnimSetCount; ++n) ListBox8->addItem(QStringLiteral("Animated Set #%1").arg(n));
  if (ListBox8->count() > 0) ListBox8->setCurrentRow(0);

  RefreshStatusCounts();
  SpeedButton45Click();
  if (Views2D) Views2D->Redraw2DViews();
  OpenDlgGLXFolder = QFileInfo(fileName).absolutePath();
  setWindowTitle(QStringLiteral("Gloamix - ") + FileNameOnly(fileName));
  // Taken once the base level and the texture picture have put their names
  // in: that is what a save now would write.
  savePoint_.Take(Project);
}

void TMain_Form::RefreshStatusCounts()
{
  const tcuarto* room = Project.CurrentRoom >= 1 && Project.CurrentRoom <= Project.RoomCount &&
                                static_cast<std::size_t>(Project.CurrentRoom) < Project.Rooms.size()
                            ? &Project.Rooms[static_cast<std::size_t>(Project.CurrentRoom)]
                            : nullptr;
  for (int panel : {1, 2}) {
    const QString shown = StatusText(panel);
    for (const TStatusCount& count : kStatusCounts) {
      const QString label = QString::fromLatin1(count.label);
      if (!IsCountOf(shown, label)) continue;
      SetStatusText(panel, label + QString::number(count.value(Project, room)));
      break;
    }
  }
}

void TMain_Form::AddRecentFile(const QString& name)
{
  int at = -1;
  for (int i = 0; i < RecentFiles.size() && at < 0; ++i)
    if (RecentFiles[i].compare(name, Qt::CaseInsensitive) == 0) at = i;
  if (at >= 0) {
    RecentFiles.move(at, 0);
  } else {
    RecentFiles.prepend(name);
    while (RecentFiles.size() > 5) RecentFiles.removeLast();
  }
  for (int i = 0; i < RecentFiles.size(); ++i) None[static_cast<std::size_t>(i)]->setText(MenuCaption(RecentFiles[i]));
}

void TMain_Form::Save1Click() { SaveProjectFile(); }

bool TMain_Form::SaveProjectFile()
{
  THourglass hourglass;
  if (ProjectFileName.trimmed().isEmpty()) return SaveProjectFileAs();
  if (!SaveProjectAs(ProjectFileName)) return false;
  SetStatusText(1, QStringLiteral("Level Saved as ") + FileNameOnly(ProjectFileName));
  return true;
}

void TMain_Form::SaveAs1Click() { SaveProjectFileAs(); }

bool TMain_Form::SaveProjectFileAs()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Save;
  request.defaultExt = QStringLiteral("glx");
  request.filter = QStringLiteral("Gloamix File format (*.glx)|*.glx");
  const QString name = AskFileName(this, request);
  if (name.isEmpty() || !SaveProjectAs(name)) return false;
  ProjectFileName = name;
  AddRecentFile(name);
  SetStatusText(1, QStringLiteral("Level Saved as ") + FileNameOnly(name));
  setWindowTitle(QStringLiteral("Gloamix - ") + FileNameOnly(name));
  return true;
}

bool TMain_Form::ProjectMayBeLeft()
{
  if (!savePoint_.Differs(Project)) return true;
  switch (ChooseT(QStringLiteral("Save changes to the project?"))) {
    case TChoice::Yes: return SaveProjectFile();
    case TChoice::No: return true;
    case TChoice::Cancel: break;
  }
  return false;
}

bool TMain_Form::SaveProjectAs(const QString& name)
{
  Tfstatus& status = *forms_.fstatus;
  Project.Gauge = status.Gauge1;
  status.BeginWork();
  std::string error;
  const bool saved = SaveProject(Project, name.toStdString(), backup_steps, backup_amount, SaveCounter, &error);
  status.close();
  Project.Gauge = nullptr;
  // A file that was not written is reported, never shown as saved.
  if (!saved) PlainMessageBox(QString::fromStdString(error));
  if (saved) savePoint_.Take(Project);
  return saved;
}
