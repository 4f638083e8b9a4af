// The main window: menus, status bar, the areas of the views and panels,
// and the project, base-level, settings and help commands. The editing
// behind most controls comes with the view and editing code; this class is
// the shell that holds it together.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "builder/build_host.h"
#include "editor/input/view_input.h"
#include "editor/main_view.h"
#include "scene/save_point.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QToolButton;
class TObjectTabs;
class TControlRegistry;
class TDIBHostWidget;
class TRegisteredWindow;
class TFadd_rooms;
class Tfstatus;
class TFstatics;
class TFitems;
class TfConfig;
class Tfaux_dialog1;
class Tfaux_dialog2;
class Tfquick_items;
class Tftrigger_list;
class Tfbuild;
class TFcopied;
class Tfmovemap;
class TFmessages;
class TFreadme;
class TFAnimated_preview;
class TFAbout;
class TFpalette;
class TIniFile;
class TMain2DViews;
class TSession;
class TSectorEditor;
class TRoomEditor;
class TDoorEditor;
class TTriggerTab;
class TGeneratorStrip;
class TAnimSetsTab;

// The dialogs, filled in as they are created after the main window, in
// their order of creation.
struct TEditorForms {
  TFadd_rooms* Fadd_rooms = nullptr;
  Tfstatus* fstatus = nullptr;
  TFstatics* Fstatics = nullptr;
  TFitems* Fitems = nullptr;
  TfConfig* fConfig = nullptr;
  Tfaux_dialog1* faux_dialog1 = nullptr;
  Tfaux_dialog2* faux_dialog2 = nullptr;
  Tfquick_items* fquick_items = nullptr;
  Tftrigger_list* ftrigger_list = nullptr;
  Tfbuild* fbuild = nullptr;
  TFcopied* Fcopied = nullptr;
  Tfmovemap* fmovemap = nullptr;
  TFmessages* Fmessages = nullptr;
  TFreadme* Freadme = nullptr;
  TFAnimated_preview* FAnimated_preview = nullptr;
  TFAbout* FAbout = nullptr;
  TFpalette* Fpalette = nullptr;
};

class TMain_Form : public QMainWindow {
 public:
  // FormCreate. On a Direct3D failure the plain box has been shown and
  // Direct3DFailed() is true; the caller ends the program.
  TMain_Form(TControlRegistry& registry, TEditorForms& forms, const TEditorStartOptions& options);
  ~TMain_Form() override;

  bool Direct3DFailed() const { return direct3DFailed_; }
  // Run once the window has closed: the program ends its message loop there,
  // whatever other window (the status window after a build) is still shown.
  std::function<void()> OnClosed;

  // ---- settings ------------------------------------------------------------
  void LoadSettings();
  // False when the file could not be written (reported in the plain box).
  bool SaveSettings();
  void Config1Click();

  // ---- project and base level ---------------------------------------------
  void New1Click();
  void Open1Click();
  void RecentFileClick(int index);  // 0..4: None1..None5
  void OpenProject(const QString& fileName);
  void AddRecentFile(const QString& name);
  void Save1Click();
  // Writes the project under the name with the status window's gauge;
  // false (reported) when it could not be written.
  bool SaveProjectAs(const QString& name);
  void SaveAs1Click();
  // Save and Save As; true when the project was written.
  bool SaveProjectFile();
  bool SaveProjectFileAs();
  // Run before the open project is closed or replaced: when a save would
  // write other content than its file holds, asks "Save changes to the
  // project?". True to go on (nothing to save, saved, or not wanted);
  // false to stay (cancelled, or the save did not happen).
  bool ProjectMayBeLeft();
  void OpenBaselevel1Click();
  // Reads a base level; false when it cannot be read (the base level in use
  // stays, and `failure`, when given, receives the message shown).
  bool OpenBaseLevel(const QString& fileName, QString* failure = nullptr);
  // Leaves the editor without a base level: its lists emptied.
  void UnloadBaseLevel();
  // After the base level in use changed: the previews and the 3D view drawn
  // again from the level now in use.
  void BaseLevelReplaced();
  // After the project was replaced (New, Open): the counts the status bar
  // shows are those of the project in hand.
  void RefreshStatusCounts();
  void DonotOpenbaseautomatically1Click();
  void DonotOpentexturesautomatically1Click();
  void Exit1Click();
  void SpeedButton45Click();  // CENTER

  // ---- building the playable level -------------------------------------------
  // Build: checks the texture picture and the base level, then builds, or
  // asks for the names first when no new level is named.
  void SpeedButton68Click();
  // The file a new level name stands for: a relative name is taken in the
  // project file's folder, or the base level's while the project has no file.
  QString NewLevelFullName(const QString& name) const;
  // File > Build Level: the build dialog; its "Build Level" button builds.
  void BuildLevel1Click();
  // How the last build ended; Refused before any.
  TBuildResult LastBuildResult = TBuildResult::Refused;

  // ---- the 3D view's input road ----------------------------------------------
  // The mouse, key and wheel tables, the refresh routines and the pick
  // state; the editing routines go into Input().Handlers.
  TViewInput& Input() { return *input_; }
  // The sector editing behind the Geometry tab, the top strip's texture and
  // shape buttons and the Edit menu (it holds AllowBorderEdit and the copied
  // block).
  TSectorEditor& Sector() { return *sector_; }
  // The editing of whole rooms behind the Rooms group and menu.
  TRoomEditor& Rooms() { return *rooms_; }
  // Doors between rooms and Rooms > Delete.
  TDoorEditor& Doors() { return *doors_; }
  // The object controls of the edit panel and their editing.
  TObjectTabs& ObjectTabs() { return *objectTabs_; }
  // The Triggers tab and the trigger commands of the Edit menu.
  TTriggerTab& TriggerTab() { return *triggerTab_; }
  // The generator buttons of the top strip.
  TGeneratorStrip& Generators() { return *generators_; }
  // The Anim Text tab and the preview window's playing.
  TAnimSetsTab& AnimSets() { return *animSets_; }
  // Makes another 3D view on the device (the preview windows).
  std::function<std::unique_ptr<TMainView3D>(QWidget* parent)> CreateView;
  // A key that reached the window (key preview): ignored while a control of
  // the window has the focus.
  void FormKeyDown(TKeyCode key, TShiftState shift);
  void FormMouseWheelDown();
  void FormMouseWheelUp();
  // Whether a control of the window has the keyboard focus.
  bool HasActiveControl() const;

  // ---- help ------------------------------------------------------------------
  void ReadmeFile1Click();
  void KeysGuide1Click();
  void About1Click();
  void CreateNewLNGfile1Click();
  void DisableLNG1Click();
  void ReloadLNGfile1Click();
  void ShowApplicationHint(const QString& hint);

  // ---- globals of the main window ------------------------------------------
  QString ProgramFolder;  // with a trailing "/"
  QString ProjectFileName;
  QStringList RecentFiles;
  bool save_when_compile = false;
  bool optimize_textures = false;
  int backup_steps = 0;
  int backup_amount = 1;
  QString LanguageFileName;
  int SaveCounter = 1;
  int ItemIdCounter = 0;
  int CopiedTriggerSlot = -1;
  // The initial folders of the three open dialogs.
  QString OpenDlgGLXFolder, OpenDialogTRLFolder, OpenPictureDialog1Folder;
  // The project, base level, catalogue and MainScene of this window.
  TSession& Session() { return *session_; }
  // Loads a project's texture picture into the texture panel and the store
  // (installed by the texture panel; without it a project opens without its
  // picture); false when it was not taken.
  std::function<bool(const QString&)> TextureFileLoader;

  // The room map, the sector grid and the texture panel.
  std::unique_ptr<TMain2DViews> Views2D;

  TMainView3D* MainView() const { return mainView_.get(); }
  QWidget* Panel1() const { return mainView_ ? mainView_->Panel() : nullptr; }
  // The main menu's commands that have a key (F10, Ctrl+S ...).
  QList<QAction*> MenuKeys() const;

  // ---- controls --------------------------------------------------------------
  QMenu* File1 = nullptr;
  QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr;
  QAction *OpenBaselevel1 = nullptr, *OpenTtextures1 = nullptr;
  QAction *DonotOpenbaseautomatically1 = nullptr, *DonotOpentexturesautomatically1 = nullptr;
  QAction *BuildLevel1 = nullptr, *Config1 = nullptr, *Exit1 = nullptr;
  std::array<QAction*, 5> None{};
  QAction* AutoMode1 = nullptr;
  QAction* ShowTextureAttrib1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 3> StatusPanels{};
  QListWidget* ListBox3 = nullptr;    // the run-time message catalogue
  QListWidget* ListBox4 = nullptr;    // rooms
  QListWidget* ListBox1 = nullptr;    // static meshes (Statics page)
  QListWidget* ListBox2 = nullptr;    // items (Objects page)
  QListWidget* ListBox5 = nullptr;    // triggers
  QListWidget* ListBox6 = nullptr;    // trigger commands
  QListWidget* ListBox8 = nullptr;    // animated sets
  QTabWidget* PageControl1 = nullptr;
  QPushButton* SpeedButton45 = nullptr;  // CENTER
  // The hosts of the 2D views and their scroll bars.
  TDIBHostWidget* GR_Image1 = nullptr;  // the room map
  TDIBHostWidget* GR_Image2 = nullptr;  // the sector grid
  TDIBHostWidget* PT_Image1 = nullptr;  // the texture panel
  QScrollBar* GR_ScrollBar1 = nullptr;
  QScrollBar* GR_ScrollBar2 = nullptr;
  QScrollBar* PT_ScrollBar1 = nullptr;

  // Status-bar panel text (0..2).
  QString StatusText(int panel) const;
  void SetStatusText(int panel, const QString& text);

  TRegisteredWindow& Registered() { return *reg_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The hints of the controls of the other windows go to the hint line too.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildLayout();
  void BuildTopStrip(QWidget* parent);
  void BuildLeftColumn(QWidget* parent);
  void BuildBottom(QWidget* parent);
  void SetUpViewInput();
  void SetUpSectorEditing();
  void SetUpDoors();
  void BuildGeometryTab(QWidget* sheet);
  void BuildGridGroup(QWidget* sheet);
  void ConnectSectorButtons();
  void SetUpRoomEditing();
  void BuildRoomsGroup();
  void ConnectRoomHooks();
  void ConnectRoomCommands();
  void LoadInterfaceTextures();
  void ResetProject();
  void FormClose();
  void FillAfterOpen();
  bool MessageWindowsReady() const { return forms_.Fmessages != nullptr; }
  void WriteSettings(TIniFile& ini) const;

  TControlRegistry& registry_;
  TRegisteredWindow* reg_ = nullptr;
  TEditorForms& forms_;
  std::unique_ptr<TSession> session_;
  std::unique_ptr<TMainView3D> mainView_;
  std::unique_ptr<TViewHost> viewHost_;
  std::unique_ptr<TViewInput> input_;
  std::unique_ptr<TSectorEditor> sector_;
  std::unique_ptr<TRoomEditor> rooms_;
  std::unique_ptr<TDoorEditor> doors_;
  TObjectTabs* objectTabs_ = nullptr;  // owned by the window
  TTriggerTab* triggerTab_ = nullptr;  // owned by the window
  TGeneratorStrip* generators_ = nullptr;  // owned by the window
  TAnimSetsTab* animSets_ = nullptr;  // owned by the window
  // The project as its file holds it (as last opened, saved or begun).
  TProjectSavePoint savePoint_;
  bool direct3DFailed_ = false;
  bool closed_ = false;
};

// The folder of the running program, with a trailing "/".
QString RunningProgramFolder();
// The name of a file without its folder.
QString FileNameOnly(const QString& path);
