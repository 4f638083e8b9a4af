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

#include "editor/main_view.h"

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
class TControlRegistry;
class TRegisteredWindow;
class TFadd_rooms;
class Tfstatus;
class TfConfig;
class Tfbuild;
class TFmessages;
class TFreadme;
class TFAbout;
class TFpalette;
class TIniFile;
class TSession;

// The dialogs, filled in as they are created after the main window.
struct TEditorForms {
  TFadd_rooms* Fadd_rooms = nullptr;
  Tfstatus* fstatus = nullptr;
  TfConfig* fConfig = nullptr;
  Tfbuild* fbuild = nullptr;
  TFmessages* Fmessages = nullptr;
  TFreadme* Freadme = nullptr;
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
  void OpenBaselevel1Click();
  bool OpenBaseLevel(const QString& fileName);
  // Drops what a failed read left of the base level.
  void UnloadBaseLevel();
  void DonotOpenbaseautomatically1Click();
  void DonotOpentexturesautomatically1Click();
  void Exit1Click();
  void SpeedButton45Click();  // CENTER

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
  bool AllowBorderEdit = false;
  int LastPickRoom = 0, LastPickColumn = 0, LastPickRow = 0;
  int CopiedTriggerSlot = -1;
  std::array<int, 4> CopiedBlock{};
  // The initial folders of the three open dialogs.
  QString OpenDlgGLXFolder, OpenDialogTRLFolder, OpenPictureDialog1Folder;
  // The project, base level, catalogue and MainScene of this window.
  TSession& Session() { return *session_; }
  // Loads a project's texture picture into the texture panel and the store
  // (installed by the texture panel; without it a project opens without its
  // picture).
  std::function<void(const QString&)> TextureFileLoader;

  TMainView3D* MainView() const { return mainView_.get(); }
  QWidget* Panel1() const { return mainView_ ? mainView_->Panel() : nullptr; }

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

  // Status-bar panel text (0..2).
  QString StatusText(int panel) const;
  void SetStatusText(int panel, const QString& text);

  TRegisteredWindow& Registered() { return *reg_; }

 protected:
  bool event(QEvent* event) override;
  // The hints of the controls of the other windows go to the hint line too.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildLayout();
  void BuildTopStrip(QWidget* parent);
  void BuildLeftColumn(QWidget* parent);
  void BuildBottom(QWidget* parent);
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
  bool direct3DFailed_ = false;
  bool closed_ = false;
};

// The folder of the running program, with a trailing "/".
QString RunningProgramFolder();
// The name of a file without its folder.
QString FileNameOnly(const QString& path);
