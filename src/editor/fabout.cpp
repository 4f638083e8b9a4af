/*
 * Builds the about box: a fixed-size tool window with a sky-blue background, a purple italic serif
 * title centred across the top, a picture painted in code and stretched into a label, and an OK
 * button that accepts the dialog. Unlike the other dialogs here, it takes no control registry and
 * registers none of its controls.
 */
#include "editor/fabout.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "editor/form_style.h"

namespace {

// A quiet dusk gradient with a row of rooms on the horizon, drawn here
// rather than shipped as a picture file.
QPixmap AboutPicture(int width, int height)
{
  // RGB32 has no alpha channel and a new QImage's pixels are not initialised, so the gradient fill
  // below has to cover the whole image before the blocks are drawn on it.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(40, 30, 90));
  sky.setColorAt(0.7, QColor(200, 120, 160));
  sky.setColorAt(1.0, QColor(250, 200, 150));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 20, 50));
  // Twelve dark blocks, one at each twelfth of the width, each standing on the bottom edge. The
  // modulo steps give widths of 30..79 and heights of 40..159 without any randomness, so the
  // picture is the same on every run. For i = 1: w = 30 + 37 = 67 and h = 40 + 53 = 93.
  for (int i = 0; i < 12; ++i) {
    const int w = 30 + (i * 37) % 50;
    const int h = 40 + (i * 53) % 120;
    p.drawRect(i * width / 12, height - h, w, h);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FAbout"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("About Gloamix..."));
  SetFormFont(*this);
  setFixedSize(562, 554);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));  // sky blue
  setPalette(pal);

  Title = new QLabel(QStringLiteral("Gloamix 2.0 Rev 2K"), this);
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPointSize(20);
  font.setItalic(true);
  Title->setFont(font);
  QPalette titlePal = Title->palette();
  titlePal.setColor(QPalette::WindowText, QColor(128, 0, 128));
  Title->setPalette(titlePal);
  Title->setGeometry(0, 4, 562, 36);
  Title->setAlignment(Qt::AlignCenter);

  Image1 = new QLabel(this);
  Image1->setGeometry(8, 44, 546, 466);
  Image1->setScaledContents(true);
  // The picture is drawn at 563 x 518, and the scaled label stretches it into its own 546 x 466.
  Image1->setPixmap(AboutPicture(563, 518));

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(243, 520, 75, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFAbout::Button1Click() { accept(); }
