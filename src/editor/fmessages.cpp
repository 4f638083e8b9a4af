/*
 * Builds the message window once with four buttons, then lays it out again for each text. Layout
 * shows only the chosen buttons and sizes the window around the label. It centres the label and
 * the button row, and Place then fixes the size and centres the window on the screen size it is
 * given. OK and Cancel end the run with Accepted and Rejected, while Yes and No end it with kYes
 * and kNo. MessageScreenSize supplies that screen size, falling back to 1024 by 768.
 */
#include "editor/fmessages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

TFmessages::TFmessages(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("Fmessages"));
  // Above the status window, which stays on top while a build runs.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // No title; the label carries the whole message.
  setWindowTitle(QString());
  SetFormFont(*this);
  resize(193, 79);
  auto& reg = registry.AddWindow("Fmessages", this);

  Label1 = new QLabel(this);
  Label1->setFont(FormFont());
  Label1->move(8, 11);
  reg.Add("Label1", Label1);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(8, 40, 75, 25);
  reg.Add("Button1", Button1);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setGeometry(100, 40, 75, 25);
  reg.Add("Button2", Button2);
  Button3 = new QPushButton(QStringLiteral("Yes"), this);
  // Yes and No start hidden in OK's and Cancel's places; Layout moves whichever buttons it shows.
  Button3->setGeometry(8, 40, 75, 25);
  Button3->setVisible(false);
  reg.Add("Button3", Button3);
  Button4 = new QPushButton(QStringLiteral("No"), this);
  Button4->setGeometry(100, 40, 75, 25);
  Button4->setVisible(false);
  reg.Add("Button4", Button4);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TFmessages::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Raising and activating come after the base handler has shown the window.
  raise();
  activateWindow();
}

void TFmessages::Button1Click() { done(QDialog::Accepted); }
void TFmessages::Button2Click() { done(QDialog::Rejected); }
void TFmessages::Button3Click() { done(kYes); }
void TFmessages::Button4Click() { done(kNo); }

void TFmessages::Place(int width, const QPushButton* button, int screenWidth, int screenHeight)
{
  // The height is the bottom of the button row plus 30. With the label at y 11 and 16 high, the
  // row starts at 42 and ends at 67, giving a window 97 high.
  const int height = button->y() + button->height() + 30;
  setFixedSize(width, height);
  // The window is centred on the given screen: a width of 200 on a 1024-wide screen gives x 412.
  move((screenWidth - width) / 2, (screenHeight - height) / 2);
}

void TFmessages::Layout(const QString& text, std::initializer_list<QPushButton*> shown, int screenWidth,
                        int screenHeight)
{
  for (QPushButton* b : {Button1, Button2, Button3, Button4})
    b->setVisible(std::find(shown.begin(), shown.end(), b) != shown.end());
  Label1->setText(text);
  NoteShownText(TShownText::Message, text);
  // The label is resized to its text before its width is read below.
  Label1->adjustSize();
  // At least 25 pixels on either side of the buttons together; the row of
  // buttons and the label centred.
  int buttons = 0;
  for (const QPushButton* b : shown) buttons += b->width();
  int width = Label1->width() + 25;
  // With OK and Cancel at 75 each, buttons is 150, so the window is at least 200 wide. A 100-pixel
  // label would give only 125, so the width becomes 200.
  if (width < buttons + 50) width = buttons + 50;
  Label1->move((width - Label1->width()) / 2, Label1->y());
  const int row = buttons + 15 * (static_cast<int>(shown.size()) - 1);
  const int top = Label1->y() + Label1->height() + 15;
  // For that case the row is 150 + 15 = 165 wide, so left is (200 - 165) / 2 = 17.
  int left = (width - row) / 2;
  for (QPushButton* b : shown) {
    b->move(left, top);
    left += b->width() + 15;
  }
  // All shown buttons share one top, so the first one is enough for the height. shown must not be
  // empty.
  Place(width, *shown.begin(), screenWidth, screenHeight);
}

void TFmessages::LayoutMessage(const QString& text, int screenWidth, int screenHeight)
{
  Layout(text, {Button1}, screenWidth, screenHeight);
}

void TFmessages::LayoutQuestion(const QString& text, int screenWidth, int screenHeight)
{
  Layout(text, {Button1, Button2}, screenWidth, screenHeight);
}

void TFmessages::LayoutChoice(const QString& text, int screenWidth, int screenHeight)
{
  // Cancel comes last, to the right of Yes and No.
  Layout(text, {Button3, Button4, Button2}, screenWidth, screenHeight);
}

void MessageScreenSize(int& width, int& height)
{
  // These values are used when there is no primary screen.
  width = 1024;
  height = 768;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width = screen->geometry().width();
    height = screen->geometry().height();
  }
}
