#include "editor/fmessages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

TFmessages::TFmessages(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("Fmessages"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFmessages::Button1Click() { done(QDialog::Accepted); }
void TFmessages::Button2Click() { done(QDialog::Rejected); }

void TFmessages::Place(int width, int screenWidth, int screenHeight)
{
  const int height = Button1->y() + Button1->height() + 30;
  setFixedSize(width, height);
  move((screenWidth - width) / 2, (screenHeight - height) / 2);
}

void TFmessages::LayoutMessage(const QString& text, int screenWidth, int screenHeight)
{
  Label1->setText(text);
  NoteShownText(TShownText::Message, text);
  Label1->adjustSize();
  int width = Label1->width() + 25;
  if (width < Button1->width() + 50) width = Button1->width() + 50;
  Label1->move((width - Label1->width()) / 2, Label1->y());
  Button1->move((width - Button1->width()) / 2, Label1->y() + Label1->height() + 15);
  Button2->setVisible(false);
  Place(width, screenWidth, screenHeight);
}

void TFmessages::LayoutQuestion(const QString& text, int screenWidth, int screenHeight)
{
  Button2->setVisible(true);
  Label1->setText(text);
  NoteShownText(TShownText::Message, text);
  Label1->adjustSize();
  int width = Label1->width() + 25;
  const int least = Button1->width() + Button2->width() + 50;
  if (width < least) width = least;
  Label1->move((width - Label1->width()) / 2, Label1->y());
  const int top = Label1->y() + Label1->height() + 15;
  Button1->move((width - Button1->width() - Button2->width() - 15) / 2, top);
  Button2->move(Button1->x() + Button1->width() + 15, top);
  Place(width, screenWidth, screenHeight);
}

void MessageScreenSize(int& width, int& height)
{
  width = 1024;
  height = 768;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width = screen->geometry().width();
    height = screen->geometry().height();
  }
}
