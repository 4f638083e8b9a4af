// A real window with two 3D views under X (Xvfb in CI): both draw through the
// one device and share its textures, each its own scene; a resize sets
// everything up again and draws again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "graphics/device.h"
#include "graphics/qt/gl_view_widget.h"
#include "graphics/qt/qt_device.h"
#include "graphics/texture_store.h"
#include "graphics/txgl.h"
#include "graphics/viewport.h"

namespace {

struct View {
  TGLViewport viewport;
  TGLCamera camera;
  TVertexBuffer_array buffers;
  TxGL gl;
  int builds = 0;

  View(TGLViewWidget& widget, uint32_t background, int32_t texture, float size) {
    viewport.SetCamera(&camera);
    viewport.SetBackColor(background);
    viewport.Attach(widget);
    SetVertexBufferCount(buffers, 1);
    viewport.Buffers = &buffers;
    viewport.BuildScene = [this, texture, size](TGLViewport&) {
      ++builds;
      gl.ClearSlot(0);
      gl.LoadIdentity();
      gl.SetTexture(texture);
      gl.AddQuad(-size, size, 0, 0, 0, size, size, 0, 1, 0, size, -size, 0, 1, 1, -size, -size, 0, 0, 1);
      gl.VertexList().Sort();
      gl.BuildBuffers(buffers, 0);
    };
  }
};

QRgb Centre(TGLViewWidget& widget) {
  const QImage image = widget.grabFramebuffer();
  return image.pixel(image.width() / 2, image.height() / 2);
}

QRgb Corner(TGLViewWidget& widget) { return widget.grabFramebuffer().pixel(1, 1); }

TEST(QtViews, TwoViewsShareTheDeviceAndTextures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (CI runs the tests under xvfb-run)";
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int argc = 1;
  char name[] = "graphics_qt_views_test";
  char* argv[] = {name, nullptr};
  auto app = std::make_unique<QApplication>(argc, argv);

  InstallQtDirect3D();
  ASSERT_TRUE(CreateDirect3D());
  {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* left = new TGLViewWidget;
    auto* right = new TGLViewWidget;
    layout->addWidget(left);
    layout->addWidget(right);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    View first(*left, 0x0000FF, 1, 1.0f);    // red background, green texture
    View second(*right, 0xFF0000, 2, 1.5f);  // blue background, white texture
    ASSERT_NE(D3DDevice, nullptr);
    EXPECT_EQ(first.viewport.SwapChain, nullptr);  // the device's own back buffer
    ASSERT_NE(second.viewport.SwapChain, nullptr);
    const uint16_t green = 0x07E0, white = 0xFFFF;
    ASSERT_TRUE(TextureStore.AddRaw(1, 1, 1, &green, true, 16));
    ASSERT_TRUE(TextureStore.AddRaw(2, 1, 1, &white, true, 16));

    first.viewport.Rebuild();
    second.viewport.Rebuild();
    EXPECT_EQ(Centre(*left), qRgb(0, 255, 0));
    EXPECT_EQ(Corner(*left), qRgb(255, 0, 0));
    EXPECT_EQ(Centre(*right), qRgb(255, 255, 255));
    EXPECT_EQ(Corner(*right), qRgb(0, 0, 255));
    EXPECT_EQ(first.builds, 1);
    EXPECT_EQ(second.builds, 1);

    // A resize sets up the device, the swap chains and the textures again and
    // draws the view; the scenes are not built again.
    const int shown = right->FramesShown();
    window.resize(600, 300);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_GT(right->FramesShown(), shown);
    EXPECT_EQ(second.viewport.SwapChain->Width(), right->width());
    EXPECT_EQ(second.viewport.SwapChain->Height(), right->height());
    EXPECT_EQ(Centre(*left), qRgb(0, 255, 0));
    EXPECT_EQ(Centre(*right), qRgb(255, 255, 255));
    EXPECT_EQ(Corner(*right), qRgb(0, 0, 255));
    EXPECT_EQ(first.builds, 1);

    // Navigation draws the view again: a Shift drag slides the camera.
    QTest::mousePress(left, Qt::RightButton, Qt::ShiftModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 100), QPointF(200, 100), Qt::NoButton, Qt::RightButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(left, &move);
    QTest::mouseRelease(left, Qt::RightButton, Qt::ShiftModifier, QPoint(200, 100));
    EXPECT_FLOAT_EQ(first.camera.X(), -2.0f);
  }
  // Textures and the device released after the application has ended, as
  // globals are at the program's exit, leave Qt alone.
  app.reset();
  EXPECT_EQ(TextureStore.Count(), 2);
  TextureStore.Destroy();
  ReleaseDirect3D();
  SetDirect3DFactory(nullptr);
}

}  // namespace
