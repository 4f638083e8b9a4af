// A started editor for tests of its windows: a program folder of its own
// with the side files, the plain 3D panel (no OpenGL) and the points where
// the editor waits for the user answered from queues.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_app.h"
#include "editor/main_view.h"
#include "editor/ui_hooks.h"
#include "editor/sector/editor_state.h"
#include "foundation/message.h"
#include "level/catalog/moveable_catalog.h"
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/session.h"
#include "support/levels_dir.h"

namespace editor_test {

// The first call makes the application on the given Qt platform: off-screen
// for the window tests, "xcb" for the few that drive a real X window.
inline QApplication& TestApp(const char* platform = "offscreen")
{
  static int argc = 1;
  static char name[] = "editor_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [platform] {
    qputenv("QT_QPA_PLATFORM", platform);
    auto* made = new QApplication(argc, argv);
    // As the program does: numbers keep "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    return made;
  }();
  return *app;
}

inline QString ResourceDir() { return QStringLiteral(GLOAMIX_SOURCE_DIR "/resources/"); }

inline QString LevelsDir() { return QString::fromLocal8Bit(RealLevelsDir().c_str()) + '/'; }

// What the user would answer, and what the editor showed.
struct TUserScript {
  // Answers of modal windows in order; without one the window is cancelled.
  std::deque<std::function<int(QDialog&)>> modal;
  std::deque<QString> fileNames;     // answers of file dialogs ("" cancels)
  std::vector<QString> modalShown;   // object names of the modal windows
  std::vector<QString> plainMessages;
  std::vector<TFileDialogRequest> fileRequests;
  int beeps = 0;
};

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    TestApp();
    // The program's static records start as a fresh run has them.
    Project = tcuarto_list{};
    ClearUndoRooms();
    RoomClipboard = tcuarto{};
    MoveableCatalog = TMoveableCatalog{};
    ASSERT_TRUE(folder_.isValid());
    programFolder = folder_.path() + '/';
    const QDir resources(ResourceDir());
    for (const QString& f : resources.entryList(QDir::Files)) QFile::copy(resources.filePath(f), programFolder + f);
    InstallHooks();
  }

  void TearDown() override
  {
    editor.reset();
    SetUiHooks({});
    SetPlainMessageHandler({});
  }

  void InstallHooks()
  {
    TUiHooks hooks;
    hooks.execModal = [this](QDialog& d) {
      user.modalShown.push_back(d.objectName());
      if (user.modal.empty()) return static_cast<int>(QDialog::Rejected);
      auto answer = user.modal.front();
      user.modal.pop_front();
      return answer(d);
    };
    hooks.askFileName = [this](QWidget*, const TFileDialogRequest& r) {
      user.fileRequests.push_back(r);
      if (user.fileNames.empty()) return QString();
      QString n = user.fileNames.front();
      user.fileNames.pop_front();
      return n;
    };
    hooks.plainMessage = [this](const QString& text) { user.plainMessages.push_back(text); };
    hooks.beep = [this] { ++user.beeps; };
    SetUiHooks(hooks);
    SetPlainMessageHandler([this](const std::string& text) { user.plainMessages.push_back(QString::fromStdString(text)); });
  }

  // Starts the editor as the program does, without a 3D device.
  TMain_Form& Start()
  {
    TEditorStartOptions options;
    options.programFolder = programFolder;
    editor = std::make_unique<TEditorApp>(options);
    EXPECT_TRUE(editor->Start());
    return editor->Main();
  }

  // Starts the editor, shows its window active and returns its plain 3D
  // panel (through which tests inject picks).
  TMain_Form& StartShown(TPlainMainView*& view)
  {
    TMain_Form& main = Start();
    main.show();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    view = dynamic_cast<TPlainMainView*>(main.MainView());
    EXPECT_NE(view, nullptr);
    return main;
  }

  // A project of one room of that size, current in the project and in the
  // window's scene.
  static void OneRoom(TMain_Form& main, int width, int depth, int height = 3)
  {
    Project.RoomCount = 1;
    Project.CurrentRoom = 1;
    Project.Rooms.resize(12);
    Project.Rooms[1].Width = static_cast<uint16_t>(width);
    Project.Rooms[1].Depth = static_cast<uint16_t>(depth);
    Project.Rooms[1].Height = static_cast<uint16_t>(height);
    ResetRoom(Project.Rooms[1]);
    main.Session().MainScene.CurrentRoom = 1;
  }

  // Closes the main window (settings written) and frees the editor.
  void Close()
  {
    editor->Main().close();
    editor.reset();
  }

  // Gives the plain 3D panel picks by position: a press at (x, y) hits the
  // floor of sector (x / 50, y / 50) of the room; the panel's top and left
  // 50 pixels (column or row 0, never a sector) pick nothing.
  static void PickSectorsByPosition(TPlainMainView& view, int room)
  {
    view.PickHook = [room](int x, int y, TPickTag& tag, int) {
      if (x < 50 || y < 50) return false;
      tag.Kind = 1;
      tag.Room = static_cast<uint8_t>(room);
      tag.Column = static_cast<uint8_t>(x / 50);
      tag.Row = static_cast<uint8_t>(y / 50);
      tag.FaceKind = 4;
      return true;
    };
  }
  static std::function<int(QDialog&)> Accept()
  {
    return [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
  }
  static std::function<int(QDialog&)> Cancel()
  {
    return [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  }

  QString IniPath() const { return programFolder + QStringLiteral("Gloamix.ini"); }
  void WriteIni(const QString& text)
  {
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }

  QTemporaryDir folder_;
  QString programFolder;
  TUserScript user;
  std::unique_ptr<TEditorApp> editor;
};

}  // namespace editor_test
