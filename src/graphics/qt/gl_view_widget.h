// The window control of a 3D view in the program: a Qt OpenGL widget that
// passes its events to the viewport's hooks and shows the frames the device
// draws for it.
#pragma once

#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>

#include "graphics/viewport.h"

class TGLViewWidget : public QOpenGLWidget, public TViewControl, protected QOpenGLExtraFunctions {
  Q_OBJECT

 public:
  explicit TGLViewWidget(QWidget* parent = nullptr);
  ~TGLViewWidget() override;

  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  bool ShowFrame(d3d8::SwapChain& frame) override;
  void SetColor(uint32_t systemColour) override;

  int FramesShown() const { return framesShown_; }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int width, int height) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TShiftState ShiftOf(const QMouseEvent* event) const;

  unsigned int frame_ = 0;
  unsigned int program_ = 0;
  unsigned int vao_ = 0;
  bool painting_ = false;
  bool initialised_ = false;
  int framesShown_ = 0;
};
