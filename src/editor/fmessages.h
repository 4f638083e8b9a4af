// The message window: one text above an OK button, OK and Cancel for a
// question, or Yes, No and Cancel for a choice. It sizes itself around the
// text each time it is shown.
#pragma once

#include <QDialog>
#include <initializer_list>

class QLabel;
class QPushButton;
class TControlRegistry;

class TFmessages : public QDialog {
 public:
  // The results of Yes and No; OK gives QDialog::Accepted, Cancel and the
  // close box QDialog::Rejected.
  static constexpr int kYes = 6;
  static constexpr int kNo = 7;

  TFmessages(TControlRegistry& registry, QWidget* parent = nullptr);

  // Lays the window out for a message (OK only), a question (OK and
  // Cancel) or a choice (Yes, No and Cancel) with the already looked-up
  // text, centred on a screen of the given size. Show* then runs it
  // modally.
  void LayoutMessage(const QString& text, int screenWidth, int screenHeight);
  void LayoutQuestion(const QString& text, int screenWidth, int screenHeight);
  void LayoutChoice(const QString& text, int screenWidth, int screenHeight);

  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void Button3Click();  // Yes
  void Button4Click();  // No

  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;

 protected:
  // A message comes to the front of every window of the program, the status
  // window (which stays on top) included, and takes the keyboard.
  void showEvent(QShowEvent* event) override;

 private:
  // The text above the given buttons, side by side 15 pixels apart in the
  // middle; the other buttons hidden.
  void Layout(const QString& text, std::initializer_list<QPushButton*> shown, int screenWidth, int screenHeight);
  void Place(int width, const QPushButton* button, int screenWidth, int screenHeight);
};

// Width and height of the screen the message windows are centred on.
void MessageScreenSize(int& width, int& height);
