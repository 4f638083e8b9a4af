// The message window's layout and the three ways of showing a run-time text.
#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

#include "editor/fmessages.h"
#include "editor/runtime_text.h"
#include "editor/translator/translator.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

struct TShownMessage {
  QRect window;
  QRect label;
  QRect ok;
  QRect cancel;
  bool cancelVisible = false;
  QString text;
};

class MessagesTest : public EditorFixture {
 protected:
  // Answers the next modal window with `result` after noting its layout.
  void Expect(int result)
  {
    // Answers in user.modal are queued: each runs when the next modal window opens, records its
    // geometry and visibility, and then returns the result.
    user.modal.push_back([this, result](QDialog& d) {
      auto& w = static_cast<TFmessages&>(d);
      shown.push_back({w.geometry(), w.Label1->geometry(), w.Button1->geometry(), w.Button2->geometry(),
                       !w.Button2->isHidden(), w.Label1->text()});
      return result;
    });
  }
  std::vector<TShownMessage> shown;
};

TEST_F(MessagesTest, AOneWordMessageIsAtLeast125WideWithTheOkButtonCentred)
{
  Start();
  Expect(QDialog::Accepted);
  ShowMessageT(QStringLiteral("Hi"));
  ASSERT_EQ(shown.size(), 1u);
  const TShownMessage& m = shown[0];
  // A short word gives the least width of 125. The 75-wide OK button is centred at (125 - 75) / 2
  // = 25.
  EXPECT_EQ(m.window.width(), 125);
  EXPECT_EQ(m.ok.left(), (125 - 75) / 2);
  // The label starts 11 from the top and the button sits 15 below it. The window height then adds
  // the button's 25 and a 30 margin.
  EXPECT_EQ(m.ok.top(), 11 + m.label.height() + 15);
  EXPECT_EQ(m.window.height(), m.ok.top() + 25 + 30);
  EXPECT_EQ(m.label.left(), (125 - m.label.width()) / 2);
  EXPECT_FALSE(m.cancelVisible);
  EXPECT_EQ(m.text, QStringLiteral("Hi"));
}

TEST_F(MessagesTest, AOneWordQuestionIs200WideWithBothButtons15Apart)
{
  Start();
  Expect(QDialog::Accepted);
  EXPECT_TRUE(ConfirmT(QStringLiteral("Go?")));
  Expect(QDialog::Rejected);
  EXPECT_FALSE(ConfirmT(QStringLiteral("Go?")));
  ASSERT_EQ(shown.size(), 2u);
  const TShownMessage& m = shown[0];
  EXPECT_EQ(m.window.width(), 200);
  // For a question, (200 - 75 - 75 - 15) / 2 = 17 puts OK at 17, and Cancel follows at 17 + 90 =
  // 107.
  EXPECT_EQ(m.ok.left(), (200 - 75 - 75 - 15) / 2);
  EXPECT_EQ(m.cancel.left(), m.ok.left() + 75 + 15);
  EXPECT_EQ(m.cancel.top(), m.ok.top());
  EXPECT_TRUE(m.cancelVisible);
}

TEST_F(MessagesTest, ALongTextWidensTheWindowAndLineBreaksMoveTheButtonsDown)
{
  Start();
  const QString line = QStringLiteral("Are you sure you want to delete all lights in this room?");
  Expect(QDialog::Accepted);
  ShowMessageT(line);
  Expect(QDialog::Accepted);
  ShowMessageT(line + '\n' + line + '\n' + line);
  ASSERT_EQ(shown.size(), 2u);
  // A long line sets the width to the label's width plus 25. The three-line text makes the label
  // taller, and the buttons move down by exactly that growth.
  EXPECT_EQ(shown[0].window.width(), shown[0].label.width() + 25);
  EXPECT_GT(shown[0].window.width(), 125);
  EXPECT_GT(shown[1].label.height(), shown[0].label.height());
  EXPECT_EQ(shown[1].ok.top() - shown[0].ok.top(), shown[1].label.height() - shown[0].label.height());
}

TEST_F(MessagesTest, AMessageAfterAQuestionShowsNoCancelButton)
{
  Start();
  Expect(QDialog::Accepted);
  ConfirmT(QStringLiteral("Are you sure?"));
  Expect(QDialog::Accepted);
  ShowMessageT(QStringLiteral("Done"));
  ASSERT_EQ(shown.size(), 2u);
  // The same window is reused, so a message after a question must hide the Cancel button again.
  EXPECT_TRUE(shown[0].cancelVisible);
  EXPECT_FALSE(shown[1].cancelVisible);
}

TEST_F(MessagesTest, ClosingTheWindowByItsCloseBoxCountsAsCancel)
{
  Start();
  TFmessages& w = *editor->Forms().Fmessages;
  w.LayoutQuestion(QStringLiteral("Are you sure?"), 1024, 768);
  w.open();
  // Closing by the close box leaves the result Rejected, while Button1Click sets Accepted.
  w.close();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  w.open();
  w.Button1Click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(MessagesTest, TextsPassUnchangedWithoutATranslation)
{
  Start();
  // Without a shown translation, both a catalogue text and a non-catalogue text come back
  // unchanged.
  EXPECT_EQ(TranslateText(QStringLiteral("You have to Open a level base !")),
            QStringLiteral("You have to Open a level base !"));
  EXPECT_EQ(TranslateText(QStringLiteral("not a catalogue line")), QStringLiteral("not a catalogue line"));
  Expect(QDialog::Accepted);
  ShowMessageT(QStringLiteral("Only 99 max cameras per level"));
  EXPECT_EQ(shown.back().text, QStringLiteral("Only 99 max cameras per level"));
}

TEST_F(MessagesTest, AChoiceShowsYesNoAndCancelSideBySideAndAnswersByTheButton)
{
  Start();
  TFmessages& w = *editor->Forms().Fmessages;
  QRect yes, no, cancel;
  bool onlyChoice = false;
  const auto answer = [&](int result) {
    user.modal.push_back([&, result](QDialog&) {
      yes = w.Button3->geometry();
      no = w.Button4->geometry();
      cancel = w.Button2->geometry();
      // A choice is shown only when OK is hidden and Cancel, Yes and No are all visible.
      onlyChoice = w.Button1->isHidden() && !w.Button2->isHidden() && !w.Button3->isHidden() && !w.Button4->isHidden();
      return result;
    });
  };
  answer(TFmessages::kYes);
  EXPECT_EQ(ChooseT(QStringLiteral("Go?")), TChoice::Yes);
  EXPECT_TRUE(onlyChoice) << "Yes, No and Cancel without OK";
  // The least width holds the three buttons and 25 pixels each side.
  EXPECT_EQ(w.width(), 3 * 75 + 50);
  EXPECT_EQ(yes.left(), (w.width() - 3 * 75 - 2 * 15) / 2);
  EXPECT_EQ(no.left(), yes.left() + 75 + 15);
  EXPECT_EQ(cancel.left(), no.left() + 75 + 15);
  EXPECT_EQ(no.top(), yes.top());
  EXPECT_EQ(cancel.top(), yes.top());
  EXPECT_EQ(w.height(), yes.top() + 25 + 30);
  answer(TFmessages::kNo);
  EXPECT_EQ(ChooseT(QStringLiteral("Go?")), TChoice::No);
  // A rejected window, such as one closed by its close box, maps to Cancel.
  answer(QDialog::Rejected);
  EXPECT_EQ(ChooseT(QStringLiteral("Go?")), TChoice::Cancel);
  // The buttons themselves, and the close box.
  w.open();
  w.Button3Click();
  EXPECT_EQ(w.result(), TFmessages::kYes);
  w.open();
  w.Button4Click();
  EXPECT_EQ(w.result(), TFmessages::kNo);
  w.open();
  w.close();
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(MessagesTest, AMessageOrQuestionAfterAChoiceShowsItsOwnButtonsOnly)
{
  Start();
  TFmessages& w = *editor->Forms().Fmessages;
  std::vector<std::array<bool, 4>> visible;  // OK, Cancel, Yes, No
  // Four answers are queued for the four calls below, and each records which buttons the window
  // shows.
  for (int i = 0; i < 4; ++i)
    user.modal.push_back([&](QDialog&) {
      visible.push_back({!w.Button1->isHidden(), !w.Button2->isHidden(), !w.Button3->isHidden(), !w.Button4->isHidden()});
      return static_cast<int>(QDialog::Rejected);
    });
  ChooseT(QStringLiteral("Save?"));
  ShowMessageT(QStringLiteral("Done"));
  ChooseT(QStringLiteral("Save?"));
  ConfirmT(QStringLiteral("Sure?"));
  using TShown = std::array<bool, 4>;
  // The rows follow the calls: choice, message, choice, question. Each row shows only that kind's
  // buttons.
  EXPECT_EQ(visible, (std::vector<TShown>{{false, true, true, true},
                                          {true, false, false, false},
                                          {false, true, true, true},
                                          {true, true, false, false}}));
}

TEST_F(MessagesTest, CatalogueLinesAreTranslatedAndOtherTextsStayEnglish)
{
  Start();
  ASSERT_FALSE(Translator.Messages.empty());
  for (auto& m : Translator.Messages) {
    // Catalogue keys are upper case, and the lower-case lookup below still finds its line, so
    // matching ignores case.
    if (m.Key == "ONLY 99 MAX CAMERAS PER LEVEL") m.TranslatedText = "Solo 99 camaras";
    if (m.Key == "YOU HAVE TO OPEN A LEVEL BASE !") m.TranslatedText = "Abra un nivel base";
    if (m.Key == "ONLY 255 MAX ITEMS PER LEVEL") m.TranslatedText = "Solo 255 objetos";
  }
  Translator.Shown = true;
  EXPECT_EQ(TranslateText(QStringLiteral("you have to open a level base !")), QStringLiteral("Abra un nivel base"));
  // The shown item-limit text differs from its catalogue line.
  EXPECT_EQ(TranslateText(QStringLiteral("Only 1024 max Items per level")),
            QStringLiteral("Only 1024 max Items per level"));
  Expect(QDialog::Accepted);
  ShowMessageT(QStringLiteral("Only 99 max cameras per level"));
  EXPECT_EQ(shown.back().text, QStringLiteral("Solo 99 camaras"));
  // Turning Shown off stops translation even though the entries keep their translated texts.
  Translator.Shown = false;
  EXPECT_EQ(TranslateText(QStringLiteral("Only 99 max cameras per level")),
            QStringLiteral("Only 99 max cameras per level"));
}

}  // namespace
}  // namespace editor_test
