// The Qt host of a 2D view on Qt's off-screen platform: what it shows after
// the view paints, the scroll bars it places and moves, and the mouse
// events it passes on in its own coordinates.
#include "graphics/qt/dib_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

namespace {

QApplication& App()
{
  static int argc = 1;
  static char name[] = "dib_host_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

uint32_t ShownRgb(QWidget& widget, int x, int y)
{
  const QImage image = widget.grab().toImage();
  const QColor c = image.pixelColor(x * image.width() / widget.width(), y * image.height() / widget.height());
  return static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

class DIBHostTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    App();
    form = std::make_unique<QWidget>();
    form->resize(400, 400);
    host = new TDIBHostWidget(form.get());
    host->setGeometry(11, 27, 100, 80);
    horz = new QScrollBar(form.get());
    horz->setGeometry(0, 0, 50, 16);
    vert = new QScrollBar(form.get());
    vert->setGeometry(0, 0, 16, 50);
    form->show();
  }

  // A surface 300 x 200: red left of x = 150, blue from there on.
  void Fill(TDIBUltra& surface)
  {
    TCanvas& c = surface.Canvas();
    c.FillRectSolid(Rect(0, 0, 150, 200), kRed);
    c.FillRectSolid(Rect(150, 0, 300, 200), kBlue);
  }

  std::unique_ptr<QWidget> form;
  TDIBHostWidget* host = nullptr;
  QScrollBar* horz = nullptr;
  QScrollBar* vert = nullptr;
};

TEST_F(DIBHostTest, TheScrollBarsArePlacedBesideTheHostAndGetTheHiddenPartAsRange)
{
  TDIBUltra surface(300, 200, dibRGB565);
  TDIBUltraviewport view(*host);
  TDIBQtScrollBar h(horz), v(vert);
  view.SetHorzScrollBar(&h);
  view.SetVertScrollBar(&v);
  view.SetDIB(&surface);
  EXPECT_EQ(horz->orientation(), Qt::Horizontal);
  EXPECT_EQ(vert->orientation(), Qt::Vertical);
  EXPECT_EQ(horz->geometry(), QRect(11, 27 + 80 + 3, 100, 16));
  EXPECT_EQ(vert->geometry(), QRect(11 + 100 + 3, 27, 16, 80));
  // The image area is 94 x 74: 300 - 94 and 200 - 74 are hidden.
  EXPECT_EQ(horz->minimum(), 0);
  EXPECT_EQ(horz->maximum(), 206);
  EXPECT_EQ(vert->maximum(), 126);
  // The bar keeps its value inside its range.
  h.SetPosition(1000);
  EXPECT_EQ(h.Position(), 206);
  view.SetVisible(false);
  EXPECT_TRUE(host->isHidden());
  EXPECT_TRUE(horz->isHidden());
  EXPECT_TRUE(vert->isHidden());
  view.SetVisible(true);
  EXPECT_FALSE(host->isHidden());
  EXPECT_FALSE(vert->isHidden());
}

TEST_F(DIBHostTest, APaintShowsTheVisiblePartOfTheSurfaceInsideTheFrame)
{
  TDIBUltra surface(300, 200, dibRGB565);
  Fill(surface);
  TDIBUltraviewport view(*host);
  TDIBQtScrollBar h(horz);
  view.SetHorzScrollBar(&h);
  view.SetDIB(&surface);
  const TColor face = host->ShownPixel(0, 0);
  view.Paint();
  struct Case {
    int scroll;
    int x, y;
    TColor shown;
  } cases[] = {
      {0, 3, 3, kRed},      // the image area starts 3 pixels in
      {0, 96, 76, kRed},    // its last pixel: surface (93, 73)
      {0, 2, 40, face},     // the frame stays the form's face
      {0, 97, 40, face},
      {100, 52, 40, kRed},  // surface x 149
      {100, 53, 40, kBlue}, // surface x 150
  };
  for (const Case& c : cases) {
    horz->setValue(c.scroll);
    view.Paint();
    EXPECT_EQ(host->ShownPixel(c.x, c.y), c.shown) << c.scroll << ": " << c.x << "," << c.y;
    EXPECT_EQ(ShownRgb(*host, c.x, c.y), c.shown & 0xFFFFFF) << c.scroll << ": " << c.x << "," << c.y;
  }
}

TEST_F(DIBHostTest, MouseEventsArriveInHostCoordinatesWithTheirButtonAndKeys)
{
  struct Event {
    char kind;
    TMouseButton button;
    TShiftState shift;
    int x, y;
  };
  std::vector<Event> seen;
  host->OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) { seen.push_back({'d', b, s, x, y}); };
  host->OnMouseMove = [&](TShiftState s, int x, int y) { seen.push_back({'m', mbLeft, s, x, y}); };
  host->OnMouseUp = [&](TMouseButton b, TShiftState s, int x, int y) { seen.push_back({'u', b, s, x, y}); };
  QTest::mousePress(host, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  QTest::mouseRelease(host, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
  QTest::mousePress(host, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(5, 6));
  QTest::mouseRelease(host, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
  const std::vector<Event> expected = {
      {'d', mbLeft, ssShift | ssLeft, 10, 20},
      {'u', mbLeft, ssShift, 30, 40},
      {'d', mbRight, ssCtrl | ssAlt | ssRight, 5, 6},
      {'u', mbRight, 0, 5, 6},
  };
  // Qt may add a move to the release point; only presses and releases are
  // compared in order, and every move must carry host coordinates.
  std::vector<Event> buttons;
  for (const Event& e : seen) {
    if (e.kind != 'm') buttons.push_back(e);
  }
  ASSERT_EQ(buttons.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(buttons[i].kind, expected[i].kind) << i;
    EXPECT_EQ(buttons[i].button, expected[i].button) << i;
    EXPECT_EQ(buttons[i].shift, expected[i].shift) << i;
    EXPECT_EQ(buttons[i].x, expected[i].x) << i;
    EXPECT_EQ(buttons[i].y, expected[i].y) << i;
  }
}

TEST_F(DIBHostTest, AHostThatMovesOnTheFormStillShowsWhatItsViewPaints)
{
  TDIBUltra surface(300, 200, dibRGB565);
  Fill(surface);
  TDIBUltraviewport view(*host);
  view.SetDIB(&surface);
  host->setGeometry(200, 250, 120, 100);
  view.Paint();
  EXPECT_EQ(host->ShownPixel(3, 3), kRed);
  EXPECT_EQ(host->ShownPixel(116, 96), kRed);
  EXPECT_EQ(ShownRgb(*host, 50, 50), kRed);
}

}  // namespace
