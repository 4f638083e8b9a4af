// Work not saved is not lost without a word: File > Exit, the close box,
// File > Open Project, the recent files and File > New Project ask "Save
// changes to the project?" when a save would write other content than the
// project's file holds; Yes saves first, No goes on, Cancel stays. New
// Project then asks its own question. Nothing is asked when
// nothing changed since the last open, save or New.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "editor/fmessages.h"
#include "editor_fixture.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

const QString kQuestion = QStringLiteral("Save changes to the project?");

// How the user leaves the open project. New Project asks its own question
// after the save question (or alone when nothing changed).
struct TRoad {
  const char* name;
  std::function<void(TMain_Form&)> take;
  const char* ownQuestion = nullptr;
};
void PrintTo(const TRoad& road, std::ostream* out) { *out << road.name; }

// How the question is answered; None: no question may come.
enum class TAnswer { None, Cancel, No, Yes };

class UnsavedWorkTest : public EditorFixture {
 protected:
  // The window shown with one room of 6 x 5 sectors, saved as "w.glx";
  // "other.glx", another project, is the second recent file.
  TMain_Form& StartSaved()
  {
    TMain_Form& main = StartShown(view);
    main.OnClosed = [this] { closed = true; };
    other = programFolder + QStringLiteral("other.glx");
    {
      tcuarto_list project;
      project.RoomCount = 1;
      project.Rooms.resize(2);
      project.Rooms[1] = MakeRoom("Other");
      int counter = 1;
      EXPECT_TRUE(SaveProject(project, other.toStdString(), 0, 1, counter));
    }
    main.AddRecentFile(other);
    Project.RoomCount = 1;
    Project.CurrentRoom = 1;
    Project.Rooms.resize(12);
    Project.Rooms[1] = MakeRoom("Hall");
    main.Session().MainScene.CurrentRoom = 1;
    PickSectorsByPosition(*view, 1);
    saved = programFolder + QStringLiteral("w.glx");
    user.fileNames.push_back(saved);
    main.SaveAs1Click();
    EXPECT_EQ(main.ProjectFileName, saved);
    return main;
  }
  static tcuarto MakeRoom(const char* name)
  {
    tcuarto room;
    room.Width = 6;
    room.Depth = 5;
    room.Height = 3;
    ResetRoom(room);
    room.Name.assign(name);
    return room;
  }
  // Shape 6 given to the floor of sector (3, 3) by a click, as a user edits.
  void EditFloor(TMain_Form& main)
  {
    main.Registered().Get<QAbstractButton>("SpeedButton13")->click();  // shape 6
    main.Registered().Get<QAbstractButton>("RadioButton4")->click();   // Left-Right
    main.Registered().Get<QSpinBox>("SpinEdit12")->setValue(1);
    QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * 50 + 25, 3 * 50 + 25));
    ASSERT_NE(Floor(Project), 0) << "the click did not shape the floor";
  }
  static int Floor(const tcuarto_list& project) { return project.Rooms[1].Sectors[3][3].Floor; }
  // The floor of sector (3, 3) in the file.
  static int SavedFloor(const QString& file)
  {
    tcuarto_list read;
    EXPECT_EQ(LoadProject(read, file.toStdString()), 0);
    return read.RoomCount >= 1 ? Floor(read) : -1;
  }
  // The next modal window is the question, answered with `result`.
  void AnswerQuestion(int result)
  {
    user.modal.push_back([this, result](QDialog& d) {
      auto& w = static_cast<TFmessages&>(d);
      questions.push_back(w.Label1->text());
      choiceButtons = !w.Button3->isHidden() && !w.Button4->isHidden() && !w.Button2->isHidden() && w.Button1->isHidden();
      return result;
    });
  }
  long QuestionsShown() const { return std::count(user.modalShown.begin(), user.modalShown.end(), "Fmessages"); }
  // Whether the road went on: the window closed, the other project read, or
  // the project begun anew.
  bool WentOn() const { return closed || Project.RoomCount == 0 || Project.Rooms[1].Name.str() == "Other"; }
  // The next modal window is a road's own question, answered OK.
  void AnswerOwnQuestion()
  {
    user.modal.push_back([this](QDialog& d) {
      ownQuestions.push_back(static_cast<TFmessages&>(d).Label1->text());
      return static_cast<int>(QDialog::Accepted);
    });
  }

  TPlainMainView* view = nullptr;
  QString saved;
  QString other;
  bool closed = false;
  std::vector<QString> questions;
  std::vector<QString> ownQuestions;
  bool choiceButtons = false;
};

const TRoad kRoads[] = {
    {"Exit", [](TMain_Form& main) { main.Exit1->trigger(); }},
    // The close box: the window system's request to close the window.
    {"CloseBox", [](TMain_Form& main) { main.windowHandle()->close(); }},
    {"OpenProject", [](TMain_Form& main) { main.Open1->trigger(); }},
    {"RecentFile", [](TMain_Form& main) { main.None[1]->trigger(); }},
    {"NewProject", [](TMain_Form& main) { main.New1->trigger(); }, "Do you want to clear from memory the projec?"},
};

class UnsavedWorkRoads : public UnsavedWorkTest, public ::testing::WithParamInterface<std::tuple<TRoad, TAnswer>> {};

TEST_P(UnsavedWorkRoads, AskOnlyWhenChangedAndFollowTheAnswer)
{
  const auto& [road, answer] = GetParam();
  TMain_Form& main = StartSaved();
  const QByteArray before = [this] {
    QFile f(saved);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(before.isEmpty());
  if (answer != TAnswer::None) {
    ASSERT_NO_FATAL_FAILURE(EditFloor(main));
  }
  const int edited = Floor(Project);
  switch (answer) {
    case TAnswer::None: break;
    case TAnswer::Cancel: AnswerQuestion(QDialog::Rejected); break;
    case TAnswer::No: AnswerQuestion(TFmessages::kNo); break;
    case TAnswer::Yes: AnswerQuestion(TFmessages::kYes); break;
  }
  if (road.ownQuestion != nullptr) AnswerOwnQuestion();
  const long shownBefore = QuestionsShown();
  user.fileNames.push_back(other);  // the open dialog's answer
  road.take(main);

  if (road.ownQuestion != nullptr) {
    // Its own question comes once the project may be left, and only then.
    const std::vector<QString> want{QString::fromLatin1(road.ownQuestion)};
    EXPECT_EQ(ownQuestions, answer == TAnswer::Cancel ? std::vector<QString>{} : want);
  }
  const long own = road.ownQuestion != nullptr && answer != TAnswer::Cancel ? 1 : 0;
  if (answer == TAnswer::None) {
    EXPECT_EQ(QuestionsShown(), shownBefore + own) << "asked with nothing changed";
  } else {
    EXPECT_EQ(questions, std::vector<QString>{kQuestion});
    EXPECT_TRUE(choiceButtons) << "Yes, No and Cancel, without OK";
  }
  EXPECT_EQ(WentOn(), answer != TAnswer::Cancel);
  if (answer == TAnswer::Cancel) {
    EXPECT_EQ(Floor(Project), edited) << "the edit was dropped";
  }
  if (answer == TAnswer::Yes) {
    EXPECT_EQ(SavedFloor(saved), edited) << "Yes did not save the edit";
  } else {
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "the file changed without Yes";
  }
}

std::string RoadCaseName(const ::testing::TestParamInfo<std::tuple<TRoad, TAnswer>>& param)
{
  static const char* const answers[] = {"Unchanged", "Cancel", "No", "Yes"};
  return std::string(std::get<0>(param.param).name) + answers[static_cast<int>(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedWorkRoads,
                         ::testing::Combine(::testing::ValuesIn(kRoads),
                                            ::testing::Values(TAnswer::None, TAnswer::Cancel, TAnswer::No,
                                                              TAnswer::Yes)),
                         RoadCaseName);

// After each of these the project is what its file holds, or a new one
// with nothing to lose: Exit asks nothing.
struct TSettled {
  const char* name;
  // With the user's answers and the program folder.
  std::function<void(TUserScript&, const QString&, TMain_Form&)> settle;
};
void PrintTo(const TSettled& settled, std::ostream* out) { *out << settled.name; }

class UnsavedWorkSettled : public UnsavedWorkTest, public ::testing::WithParamInterface<TSettled> {};

TEST_P(UnsavedWorkSettled, ExitAsksNothing)
{
  TMain_Form& main = StartSaved();
  ASSERT_NO_FATAL_FAILURE(EditFloor(main));
  GetParam().settle(user, programFolder, main);
  const long shownBefore = QuestionsShown();
  main.Exit1->trigger();
  EXPECT_EQ(QuestionsShown(), shownBefore);
  EXPECT_TRUE(closed);
}

const TSettled kSettled[] = {
    {"Saved", [](TUserScript&, const QString&, TMain_Form& main) { main.Save1->trigger(); }},
    {"SavedAs",
     [](TUserScript& user, const QString& folder, TMain_Form& main) {
       user.fileNames.push_back(folder + QStringLiteral("as.glx"));
       main.SaveAs1->trigger();
     }},
    {"NewProject",
     [](TUserScript& user, const QString&, TMain_Form& main) {
       user.modal.push_back([](QDialog&) { return TFmessages::kNo; });  // the changes not wanted
       user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });  // its own question
       main.New1->trigger();
     }},
    {"OpenedWithoutSaving",
     [](TUserScript& user, const QString& folder, TMain_Form& main) {
       user.modal.push_back([](QDialog&) { return TFmessages::kNo; });
       user.fileNames.push_back(folder + QStringLiteral("other.glx"));
       main.Open1->trigger();
     }},
    {"Undone",
     [](TUserScript&, const QString&, TMain_Form& main) { main.Registered().Get<QAction>("Undo1")->trigger(); }},
};

INSTANTIATE_TEST_SUITE_P(After, UnsavedWorkSettled, ::testing::ValuesIn(kSettled),
                         [](const ::testing::TestParamInfo<TSettled>& param) { return param.param.name; });

TEST_F(UnsavedWorkTest, YesOnAProjectWithoutANameSavesAsAndStaysWhenThatDoesNotHappen)
{
  TMain_Form& main = StartSaved();
  user.modal.push_back(Accept());
  main.New1->trigger();
  Project.RoomCount = 1;
  Project.Rooms[1] = MakeRoom("Hall");
  ASSERT_NO_FATAL_FAILURE(EditFloor(main));
  // Save As cancelled: the program stays.
  AnswerQuestion(TFmessages::kYes);
  user.fileNames.push_back(QString());
  main.Exit1->trigger();
  ASSERT_EQ(user.fileRequests.back().kind, TFileDialogKind::Save);
  EXPECT_FALSE(closed);
  // A Save As that cannot be written: reported, and the program stays.
  AnswerQuestion(TFmessages::kYes);
  user.fileNames.push_back(programFolder + QStringLiteral("no/such/folder/n.glx"));
  const std::size_t reported = user.plainMessages.size();
  main.Exit1->trigger();
  EXPECT_EQ(user.plainMessages.size(), reported + 1);
  EXPECT_FALSE(closed);
  // Written: the program ends with the edit in the file.
  AnswerQuestion(TFmessages::kYes);
  const QString named = programFolder + QStringLiteral("n.glx");
  user.fileNames.push_back(named);
  main.Exit1->trigger();
  EXPECT_TRUE(closed);
  EXPECT_EQ(questions.size(), 3u);
  EXPECT_EQ(SavedFloor(named), Floor(Project));
}

TEST_F(UnsavedWorkTest, ARecentFileSavedBeforeUnderANewNameOpensTheFileClicked)
{
  TMain_Form& main = StartSaved();
  user.modal.push_back(Accept());
  main.New1->trigger();
  Project.RoomCount = 1;
  Project.Rooms[1] = MakeRoom("Hall");
  // Save As puts its name on top of the recent files, moving "other.glx"
  // down a place.
  AnswerQuestion(TFmessages::kYes);
  user.fileNames.push_back(programFolder + QStringLiteral("n.glx"));
  ASSERT_EQ(main.RecentFiles[1], other);
  main.None[1]->trigger();
  EXPECT_EQ(main.RecentFiles[0], other);
  EXPECT_EQ(Project.Rooms[1].Name.str(), "Other");
}

}  // namespace
}  // namespace editor_test
