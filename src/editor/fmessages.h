// The message window: one text above an OK button, or OK and Cancel for a
// question. It sizes itself around the text each time it is shown.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TControlRegistry;

class TFmessages : public QDialog {
 public:
  TFmessages(TControlRegistry& registry, QWidget* parent = nullptr);

  // Lays the window out for a message (OK only) or a question (OK and
  // Cancel) with the already looked-up text, centred on a screen of the
  // given size. Show* then runs it modally.
  void LayoutMessage(const QString& text, int screenWidth, int screenHeight);
  void LayoutQuestion(const QString& text, int screenWidth, int screenHeight);

  void Button1Click();  // OK
  void Button2Click();  // Cancel

  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  void Place(int width, int screenWidth, int screenHeight);
};

// Width and height of the screen the message windows are centred on.
void MessageScreenSize(int& width, int& height);
