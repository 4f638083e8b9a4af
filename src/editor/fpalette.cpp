/*
 * Shows the palette picture and lets a left press pick one of its cells. A press becomes a cell
 * index, a black outline is drawn on a fresh copy of the untouched picture, and the cell's centre
 * pixel becomes the picked colour in Shape1 and Label1. Shape2 shows the colour passed to Pick,
 * and a left press on it picks that colour back. Colours are packed with red in the low byte, then
 * green, then blue. Pick runs the dialog modally and writes the picked colour only on OK.
 */
#include "editor/fpalette.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "editor/form_style.h"
#include "editor/palette_picture.h"
#include "editor/ui_hooks.h"

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
  // The coordinates are relative to the label, and the base handler still runs after the callback.
  if (onPress) onPress(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
  QLabel::mousePressEvent(event);
}

QString PaletteColorText(uint32_t color)
{
  // Unpacks the low byte first: 0x00FF8040 gives " 64, 128, 255".
  return QStringLiteral(" %1, %2, %3").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

void FillShape(QLabel& shape, uint32_t color)
{
  shape.setAutoFillBackground(true);
  QPalette pal = shape.palette();
  pal.setColor(QPalette::Window, QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                                        static_cast<int>((color >> 16) & 0xFF)));
  shape.setPalette(pal);
  // The packed colour is also kept as a property on the shape.
  shape.setProperty("gloamixColor", color);
}

TFpalette::TFpalette(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("Fpalette"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Palette"));
  SetFormFont(*this);
  setFixedSize(965, 213);

  // FormCreate: the picture and its copy for the run.
  copy_ = MakePalettePicture();
  // copy_ is never drawn on; shown_ is the displayed copy that gets the outline.
  shown_ = copy_;
  Image1 = new TClickLabel(this);
  Image1->setGeometry(2, 2, kPaletteWidth, kPaletteHeight);
  Image1->setPixmap(QPixmap::fromImage(shown_));
  Image1->onPress = [this](Qt::MouseButton b, int x, int y) { Image1MouseDown(b, x, y); };

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(8, 156, 300, 52);
  Shape1 = new TClickLabel(GroupBox1);
  Shape1->setGeometry(8, 12, 60, 32);
  Shape1->setFrameStyle(QFrame::Box);
  // This starting text stays until the first SetPicked replaces it with PaletteColorText's format.
  Label1 = new QLabel(QStringLiteral("R=255, G=255, B=255"), GroupBox1);
  Label1->setGeometry(80, 20, 200, 16);
  FillShape(*Shape1, picked_);

  Shape2 = new TClickLabel(this);
  Shape2->setGeometry(320, 168, 60, 32);
  Shape2->setFrameStyle(QFrame::Box);
  FillShape(*Shape2, old_);
  Shape2->onPress = [this](Qt::MouseButton b, int, int) { Shape2MouseDown(b); };

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(790, 172, 75, 25);
  Button2 = new QPushButton(QStringLiteral("CANCEL"), this);
  Button2->setGeometry(876, 172, 75, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFpalette::SetPicked(uint32_t color)
{
  picked_ = color;
  FillShape(*Shape1, color);
  Label1->setText(PaletteColorText(color));
}

void TFpalette::SetOldColor(uint32_t color)
{
  old_ = color;
  FillShape(*Shape2, color);
}

void TFpalette::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
  if (button != Qt::LeftButton) return;
  // With the pitch of 15 that the outline below assumes, x 47 gives column 3 and y 20 gives row 1.
  const int c = x / kPaletteCellPitch;
  const int r = y / kPaletteCellPitch;
  // The last white line (x 960, y 150) lies beyond the last cell: a press
  // there has no cell to pick.
  if (x < 0 || y < 0 || c >= kPaletteColumns || r >= kPaletteRows) return;
  // Starting from the clean copy each time removes the previous cell's outline.
  shown_ = copy_;
  QPainter p(&shown_);
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  // The outline of (15c, 15r)-(15c + 16, 15r + 16), right and bottom edges
  // excluded, so it covers the white lines around the cell.
  p.drawRect(15 * c, 15 * r, 15, 15);
  p.end();
  Image1->setPixmap(QPixmap::fromImage(shown_));
  // The centre pixel is read from copy_, so the new outline can never colour it.
  const QColor px = copy_.pixelColor(15 * c + 8, 15 * r + 8);
  SetPicked(static_cast<uint32_t>(px.red()) | (static_cast<uint32_t>(px.green()) << 8) |
            (static_cast<uint32_t>(px.blue()) << 16));
}

void TFpalette::Shape2MouseDown(Qt::MouseButton button)
{
  if (button != Qt::LeftButton) return;
  // A press on the old colour picks it again, undoing any pick from the picture.
  SetPicked(old_);
}

void TFpalette::Button1Click() { done(QDialog::Accepted); }
void TFpalette::Button2Click() { done(QDialog::Rejected); }

bool TFpalette::Pick(uint32_t& color)
{
  // picked_ and Shape1 still hold the previous run's pick when the dialog opens.
  SetOldColor(color);
  // Any result other than Accepted leaves color unchanged and returns false.
  if (ExecModal(*this) != QDialog::Accepted) return false;
  color = picked_;
  return true;
}
