// Texgrind's window, drawn off-screen: its frame, the phase caption and the
// gauge the level moves.
#include <gtest/gtest.h>

#include <QApplication>

#include "texgrind/window/texgrindwindow.h"

namespace {

TEST(TexgrindWindow, FrameCaptionPhaseAndGauge) {
  // QApplication keeps references to argc and argv, so they must live as long as app, and app must
  // exist before the form is made.
  int argc = 1;
  char name[] = "texgrind_window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TForm1 form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Texgrind, 1.0");
  EXPECT_EQ(form.size(), QSize(443, 113));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The mask keeps only the window type, since other bits such as WindowStaysOnTopHint are also
  // set.
  EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(form.GroupBox1->size(), QSize(435, 105));
  EXPECT_EQ(form.Gauge1->size(), QSize(410, 21));

  form.show();
  form.ShowPhase("Optimizing Textures...");
  EXPECT_EQ(form.GroupBox1->title().toStdString(), "Optimizing Textures...");
  ASSERT_NE(form.Gauge(), nullptr);
  // Progress set through the Gauge() interface must appear on Gauge1, both rising and falling back
  // to 0.
  form.Gauge()->SetProgress(42);
  EXPECT_EQ(form.Gauge1->value(), 42);
  form.Gauge()->SetProgress(0);
  EXPECT_EQ(form.Gauge1->value(), 0);
  form.Repaint();
}

}  // namespace
