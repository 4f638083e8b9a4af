/*
 * Builds the device's OpenGL context through Qt: a 3.3 core context on an off-screen surface that
 * shares with Qt's global context, so view widgets can draw its textures. InstallQtDirect3D
 * registers a factory that makes a new such context for each device it creates and hands it to the
 * OpenGL device. InstallQtGraphicsMessages sends engine messages to a modal QMessageBox.
 */
#include "graphics/qt/qt_device.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "graphics/device.h"
#include "graphics/messages.h"

namespace {

class QtDeviceContext : public d3d8::ContextBinding {
 public:
  QtDeviceContext() : context_(std::make_unique<QOpenGLContext>()), surface_(std::make_unique<QOffscreenSurface>()) {}
  ~QtDeviceContext() override {
    // Textures or buffers that outlive the application (globals released at
    // exit) must not touch Qt any more: the context is then left to the
    // process's end.
    if (!QCoreApplication::instance()) {
      (void)context_.release();
      (void)surface_.release();
    }
  }
  QtDeviceContext(const QtDeviceContext&) = delete;
  QtDeviceContext& operator=(const QtDeviceContext&) = delete;

  bool Create() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    // The device's own drawing gets a 16-bit depth buffer.
    format.setDepthBufferSize(16);
    context_->setFormat(format);
    context_->setShareContext(QOpenGLContext::globalShareContext());
    if (!context_->create()) return false;
    surface_->setFormat(context_->format());
    surface_->create();
    // Creation succeeds only with a valid surface and the context made current on it, so a
    // successful Create leaves the context current.
    return surface_->isValid() && MakeCurrent();
  }

  bool MakeCurrent() override {
    // Once the application object is gone Qt must not be used, so the binding reports failure.
    if (!QCoreApplication::instance()) return false;
    // Skips the context switch when this context is already current.
    if (QOpenGLContext::currentContext() == context_.get()) return true;
    return context_->makeCurrent(surface_.get());
  }

 private:
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> surface_;
};

}  // namespace

std::shared_ptr<d3d8::ContextBinding> CreateQtDeviceContext() {
  auto context = std::make_shared<QtDeviceContext>();
  // A failed creation gives nullptr rather than a partly made context.
  if (!context->Create()) return nullptr;
  return context;
}

void InstallQtDirect3D() {
  SetDirect3DFactory([]() -> std::unique_ptr<d3d8::Direct3D> {
    auto context = CreateQtDeviceContext();
    // Without a context there is no device, so the factory returns nullptr.
    if (!context) return nullptr;
    return d3d8::CreateGLDirect3D(std::move(context));
  });
}

void InstallQtGraphicsMessages() {
  SetGraphicsMessageBox([](const std::string& text, const std::string& caption, TMessageIcon icon) {
    // Each engine icon maps to one Qt icon; None stays NoIcon.
    QMessageBox::Icon kind = QMessageBox::NoIcon;
    if (icon == TMessageIcon::Information) kind = QMessageBox::Information;
    if (icon == TMessageIcon::Warning) kind = QMessageBox::Warning;
    if (icon == TMessageIcon::Error) kind = QMessageBox::Critical;
    QMessageBox box(kind, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    // exec blocks until the user closes the box.
    box.exec();
  });
}
