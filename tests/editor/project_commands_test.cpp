// New, Open, the recent files, Save and Save As.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <limits>
#include <utility>

#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "editor/fbuild.h"
#include "editor/fmessages.h"
#include "editor_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "scene/session.h"

namespace editor_test {
namespace {

// Helpers over the editor fixture that fill the project straight in memory and save it through the
// real menu command, so each test can reopen or compare what was written.
class ProjectCommandsTest : public EditorFixture {
 protected:
  // Saves the open project under a new name through Save As.
  QString SaveAs(const QString& name)
  {
    const QString path = programFolder + name;
    // The name is queued before the click because the Save As dialog takes its answer from
    // user.fileNames; the returned path says only where it was asked to save, and the callers
    // check that the file exists.
    user.fileNames.push_back(path);
    editor->Main().SaveAs1Click();
    return path;
  }
  void AddRoom(const char* name)
  {
    tcuarto room;
    room.Width = room.Depth = 5;
    room.Height = 3;
    room.Name.assign(name);
    // The room's sectors get Width + 1 columns of Depth + 1 sectors, so that the indices 1 to 5 of
    // a 5 x 5 room fit.
    room.Sectors.assign(6, std::vector<tcuarto_sector>(6));
    // Rooms are numbered from 1: with RoomCount 0 the list grows to 2, slot 0 stays unused, and
    // the new room goes into slot 1 once the count is 1.
    Project.Rooms.resize(static_cast<std::size_t>(Project.RoomCount) + 2);
    Project.RoomCount = static_cast<uint8_t>(Project.RoomCount + 1);
    Project.Rooms[Project.RoomCount] = room;
  }
};

TEST_F(ProjectCommandsTest, SaveOnANewProjectAsksForANameAndCancelSavesNothing)
{
  TMain_Form& main = Start();
  main.SetStatusText(1, QStringLiteral("before"));
  // No file name is queued, so the requested Save dialog comes back empty, which the command
  // treats as a cancel; the untouched status text shows that nothing was saved.
  main.Save1Click();
  ASSERT_EQ(user.fileRequests.size(), 1u);
  EXPECT_EQ(user.fileRequests[0].kind, TFileDialogKind::Save);
  EXPECT_EQ(user.fileRequests[0].defaultExt, QStringLiteral("glx"));
  EXPECT_EQ(main.StatusText(1), QStringLiteral("before"));
  EXPECT_TRUE(main.ProjectFileName.isEmpty());
  EXPECT_TRUE(main.RecentFiles.isEmpty());
}

TEST_F(ProjectCommandsTest, SaveAsWritesTheFileAndNamesIt)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  const QString path = SaveAs(QStringLiteral("one.glx"));
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(main.ProjectFileName, path);
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Gloamix - one.glx"));
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Level Saved as one.glx"));
  EXPECT_EQ(main.RecentFiles, QStringList{path});
  EXPECT_EQ(main.None[0]->text(), path);
  // A plain Save now writes the same file without asking.
  QFile::remove(path);
  // The status is cleared so that the text checked below can only come from this second Save.
  main.SetStatusText(1, QString());
  main.Save1Click();
  EXPECT_EQ(user.fileRequests.size(), 1u);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Level Saved as one.glx"));
}

TEST_F(ProjectCommandsTest, ASaveThatCannotBeWrittenIsReportedAndNamesNothing)
{
  TMain_Form& main = Start();
  const QString before = main.windowTitle();
  // A path in a folder that does not exist makes the write fail after the dialog has answered.
  user.fileNames.push_back(programFolder + QStringLiteral("no/such/folder/x.glx"));
  main.SaveAs1Click();
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_TRUE(main.ProjectFileName.isEmpty());
  EXPECT_EQ(main.windowTitle(), before);
  EXPECT_TRUE(main.RecentFiles.isEmpty());
  EXPECT_TRUE(main.StatusText(1).isEmpty());
}

TEST_F(ProjectCommandsTest, OpenReadsTheProjectFillsTheListsAndClearsUndo)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  AddRoom("Cave");
  Project.CurrentRoom = 2;
  Project.AnimSetCount = 2;
  const QString path = SaveAs(QStringLiteral("two.glx"));
  // The accepted answer goes to the question New asks before it drops the unsaved project.
  user.modal.push_back(Accept());
  main.New1Click();
  EXPECT_EQ(Project.RoomCount, 0);

  // The undo slots and the picks below are set to values from the old project, so the checks after
  // Open show that it resets each of them.
  UndoRoom.Width = 7;
  RedoRoom.Width = 8;
  UndoRoomNumber = 2;
  // Places of the project before: they must not name rooms of this one.
  main.Input().LastPickRoom = 9;
  main.Input().LastPickColumn = 4;
  main.Input().LastPickRow = 3;
  main.Sector().CopiedBlock = {9, 1, 1, 3, 3};
  main.CopiedTriggerSlot = 5;
  main.Session().MainScene.CurrentRoom = 7;
  user.fileNames.push_back(path);
  main.Open1Click();
  EXPECT_EQ(main.Input().LastPickRoom + main.Input().LastPickColumn + main.Input().LastPickRow, 0);
  EXPECT_EQ(main.Sector().CopiedBlock, (decltype(main.Sector().CopiedBlock){}));
  EXPECT_EQ(main.CopiedTriggerSlot, -1);
  // The scene's room follows the CurrentRoom of 2 stored in the file, not the 7 set just before.
  EXPECT_EQ(main.Session().MainScene.CurrentRoom, 2);
  EXPECT_EQ(main.ProjectFileName, path);
  EXPECT_EQ(Project.RoomCount, 2);
  ASSERT_EQ(main.ListBox4->count(), 2);
  EXPECT_EQ(main.ListBox4->item(1)->text(), QStringLiteral("Cave"));
  // The list rows count from 0 and the rooms from 1, so row 1 is room 2, "Cave".
  EXPECT_EQ(main.ListBox4->currentRow(), 1);
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Gloamix - two.glx"));
  EXPECT_EQ(main.OpenDlgGLXFolder, QFileInfo(path).absolutePath());
  EXPECT_EQ(UndoRoom, tcuarto{});
  EXPECT_EQ(RedoRoom, tcuarto{});
  EXPECT_EQ(UndoRoomNumber, 0);
  // With no items in the file the counter starts at 1, one past the highest id, taken as 0.
  EXPECT_EQ(main.ItemIdCounter, 1);
  ASSERT_EQ(main.ListBox8->count(), 2);
  EXPECT_EQ(main.ListBox8->item(1)->text(), QStringLiteral("Animated Set #2"));
  // Two animated sets give two rows; the selection goes to the first of them.
  EXPECT_EQ(main.ListBox8->currentRow(), 0);
}

TEST_F(ProjectCommandsTest, ItemNumberingGoesOnAfterTheHighestItemOfTheOpenedProject)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  Project.ItemCount = 2;
  Project.Items[1].Id = 9;
  Project.Items[1].Room = 1;
  Project.Items[2].Id = 5;
  Project.Items[2].Room = 1;
  const QString path = SaveAs(QStringLiteral("items.glx"));
  user.fileNames.push_back(path);
  main.Open1Click();
  // The highest of the ids 9 and 5, plus one: 9 + 1 = 10.
  EXPECT_EQ(main.ItemIdCounter, 10);
  user.modal.push_back(Accept());
  main.New1Click();
  // New sets the counter to 0, not to the 1 that Open gives a project without items.
  EXPECT_EQ(main.ItemIdCounter, 0);

  // The largest ids a project file can hold wrap the 32-bit counter around.
  for (const auto& [id, counter] : {std::pair<uint32_t, int>{0x7FFFFFFFu, std::numeric_limits<int>::min()},
                                    std::pair<uint32_t, int>{0xFFFFFFFFu, 0}}) {
    AddRoom("Hall");
    Project.ItemCount = 1;
    Project.Items[1].Id = id;
    Project.Items[1].Room = 1;
    // Each round overwrites the same big.glx and opens it again.
    const QString file = SaveAs(QStringLiteral("big.glx"));
    user.fileNames.push_back(file);
    main.Open1Click();
    EXPECT_EQ(main.ItemIdCounter, counter) << id;
  }
}

TEST_F(ProjectCommandsTest, AFileThatIsNotAProjectLeavesEverythingAsItWas)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  const QString good = SaveAs(QStringLiteral("good.glx"));
  const QString bad = programFolder + QStringLiteral("bad.glx");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a project file at all, just some text");
  }
  user.fileNames.push_back(bad);
  // The text file fails to load, so a message is shown and the project, its name, the title and
  // the recent list stay as the good save left them.
  main.Open1Click();
  EXPECT_FALSE(user.plainMessages.empty());
  EXPECT_EQ(main.ProjectFileName, good);
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Gloamix - good.glx"));
  EXPECT_EQ(Project.RoomCount, 1);
  EXPECT_EQ(main.RecentFiles, QStringList{good});
}

TEST_F(ProjectCommandsTest, RecentFilesKeepFiveNewestFirstWithoutDuplicates)
{
  TMain_Form& main = Start();
  // Each file is put in front, and the sixth one pushes /p/f1.glx out of the five places.
  for (int i = 1; i <= 6; ++i) main.AddRecentFile(QStringLiteral("/p/f%1.glx").arg(i));
  EXPECT_EQ(main.RecentFiles,
            (QStringList{"/p/f6.glx", "/p/f5.glx", "/p/f4.glx", "/p/f3.glx", "/p/f2.glx"}));
  // The name matches /p/f3.glx without regard to case, so that entry moves to the front with its
  // stored spelling and the list stays at five: f3, f6, f5, f4, f2.
  main.AddRecentFile(QStringLiteral("/P/F3.GLX"));
  EXPECT_EQ(main.RecentFiles.size(), 5);
  EXPECT_EQ(main.RecentFiles[0], QStringLiteral("/p/f3.glx"));
  // The recent-file menu actions in None follow the list in the same order.
  EXPECT_EQ(main.None[0]->text(), QStringLiteral("/p/f3.glx"));
  EXPECT_EQ(main.None[4]->text(), QStringLiteral("/p/f2.glx"));
}

TEST_F(ProjectCommandsTest, RecentItemsOpenTheirFileOrReportItMissing)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  const QString path = SaveAs(QStringLiteral("r.glx"));
  main.AddRecentFile(QStringLiteral("/nowhere/gone.glx"));
  // A missing file is reported with its path joined to the text, and its entry stays at the front
  // of the list.
  main.RecentFileClick(0);
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_EQ(user.plainMessages[0], QStringLiteral("File not found!!!/nowhere/gone.glx"));
  EXPECT_EQ(main.RecentFiles[0], QStringLiteral("/nowhere/gone.glx"));
  // Only two entries are filled, so slot 4 has no file and no message is shown.
  main.RecentFileClick(4);  // not filled: nothing
  EXPECT_EQ(user.plainMessages.size(), 1u);
  // Emptying the rooms gives the project a change, so opening another file first asks whether to
  // save it; the answer "no" drops the change, and the file's one room comes back.
  Project.RoomCount = 0;
  // The change is not to be saved.
  user.modal.push_back([](QDialog&) { return TFmessages::kNo; });
  main.RecentFileClick(1);
  EXPECT_EQ(Project.RoomCount, 1);
  // The file just opened moves to the front, ahead of the missing one.
  EXPECT_EQ(main.RecentFiles[0], path);
}

TEST_F(ProjectCommandsTest, NewAsksFirstAndEmptiesTheProjectButKeepsTheBaseNames)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  Project.BaseLevelFile.assign("/levels/base.tr4");
  Project.ScriptFile.assign("/s.scp");
  editor->Forms().fbuild->Edit7->setText(QStringLiteral("/s.scp"));
  SaveAs(QStringLiteral("n.glx"));
  // No modal answer is queued, so the question is cancelled with a beep and the room stays.
  main.New1Click();  // cancelled
  EXPECT_EQ(user.beeps, 1);
  EXPECT_EQ(user.modalShown.back(), QStringLiteral("Fmessages"));
  EXPECT_EQ(Project.RoomCount, 1);
  user.modal.push_back(Accept());
  UndoRoom.Width = 4;
  main.New1Click();
  EXPECT_EQ(Project.RoomCount, 0);
  // The start sector goes back to room 1, column 2, row 2.
  EXPECT_EQ(Project.StartSector, (std::array<int16_t, 3>{1, 2, 2}));
  EXPECT_TRUE(main.ProjectFileName.isEmpty());
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Gloamix - "));
  // The script name is cleared both in the project and in the build form's field, while the base
  // level name is kept.
  EXPECT_EQ(Project.ScriptFile.str(), "");
  EXPECT_TRUE(editor->Forms().fbuild->Edit7->text().isEmpty());
  EXPECT_EQ(Project.BaseLevelFile.str(), "/levels/base.tr4");
  EXPECT_EQ(UndoRoom, tcuarto{});
  EXPECT_EQ(main.ListBox4->count(), 0);
}

TEST_F(ProjectCommandsTest, AnExistingTexturePictureIsHandedToTheTexturePanelAsStored)
{
  TMain_Form& main = Start();
  QStringList loaded;
  // The loader only records the name it is given and reports success, so no real texture panel is
  // needed.
  main.TextureFileLoader = [&loaded](const QString& name) {
    loaded << name;
    return true;
  };
  AddRoom("Hall");
  const std::string picture = (programFolder + QStringLiteral("solid.bmp")).toStdString();
  Project.TextureFile.assign(picture);
  const QString path = SaveAs(QStringLiteral("t.glx"));
  user.fileNames.push_back(path);
  main.Open1Click();
  EXPECT_EQ(loaded, QStringList{QString::fromStdString(picture)});
  EXPECT_TRUE(user.plainMessages.empty());
  // With this option set, opening the same file a second time hands nothing more to the loader.
  main.DonotOpentexturesautomatically1Click();
  user.fileNames.push_back(path);
  main.Open1Click();
  EXPECT_EQ(loaded.size(), 1);
}

TEST_F(ProjectCommandsTest, MissingTextureAndBaseFilesOfAProjectAreReported)
{
  TMain_Form& main = Start();
  AddRoom("Hall");
  // The trailing spaces are dropped in the message, and the texture file is reported before the
  // base file.
  Project.TextureFile.assign("/nowhere/tex.bmp  ");
  Project.BaseLevelFile.assign("/nowhere/base.tr4");
  const QString path = SaveAs(QStringLiteral("m.glx"));
  user.fileNames.push_back(path);
  main.Open1Click();
  EXPECT_EQ(user.plainMessages, (std::vector<QString>{"Textures file /nowhere/tex.bmp not found!",
                                                      "Base file /nowhere/base.tr4 not found!"}));
  // Missing side files do not stop the open: the project is still named after its file.
  EXPECT_EQ(main.ProjectFileName, path);
  user.plainMessages.clear();
  main.DonotOpenbaseautomatically1Click();
  main.DonotOpentexturesautomatically1Click();
  user.fileNames.push_back(path);
  main.Open1Click();
  EXPECT_TRUE(user.plainMessages.empty());
}

}  // namespace
}  // namespace editor_test
