/*
 * Shows a texture handed over by the device as a full-window quad. ShowFrame records the texture
 * and asks for a repaint. paintGL first runs the OnPaint hook, which may draw a frame in another
 * context, then takes its own context back and either draws the texture or clears to black.
 * initializeGL builds the shader program and an empty vertex array once the widget's context
 * exists, and the destructor frees them only if that has happened. Mouse events reach the hooks
 * together with the held keys and buttons.
 */
#include "graphics/qt/gl_view_widget.h"

#include <QMouseEvent>

#include "graphics/qt/qt_shift_state.h"
#include "platform/d3d8/gl_device.h"

namespace {

// No vertex buffer is used: gl_VertexID 0 to 3 gives corners (0,0), (1,0), (0,1) and (1,1). As a
// strip they cover clip space from -1 to 1, with uv running from 0 to 1.
const char* const kVertexShader = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D frame;
out vec4 result;
void main() { result = texture(frame, uv); }
)";

}  // namespace

TGLViewWidget::TGLViewWidget(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format;
  // A 3.3 core profile matches the #version 330 shaders; a core profile needs a bound vertex array
  // to draw, which is why vao_ exists.
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  setFormat(format);
}

TGLViewWidget::~TGLViewWidget() {
  // Without initializeGL there is no context to make current and no GL object to delete.
  if (!initialised_) return;
  makeCurrent();
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  doneCurrent();
}

void TGLViewWidget::SetColor(uint32_t systemColour) {
  TViewControl::SetColor(systemColour);
  QPalette palette = this->palette();
  // The system colour carries red in its low byte, green in the next and blue above.
  palette.setColor(QPalette::Window, QColor(static_cast<int>(systemColour & 0xFF),
                                            static_cast<int>((systemColour >> 8) & 0xFF),
                                            static_cast<int>((systemColour >> 16) & 0xFF)));
  setPalette(palette);
}

bool TGLViewWidget::ShowFrame(d3d8::SwapChain& frame) {
  // A texture name of 0 means the frame gave no texture; paintGL then clears to black, and this
  // call returns false.
  frame_ = d3d8::FrameTexture(frame);
  ++framesShown_;
  // When called from OnPaint inside paintGL, the frame is drawn later in the same paint, so no
  // further paint is requested.
  if (!painting_) update();
  return frame_ != 0;
}

void TGLViewWidget::initializeGL() {
  initializeOpenGLFunctions();
  auto compile = [this](GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  };
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The shaders can be deleted once the program is linked, because the program keeps what it
  // needs.
  glDeleteShader(vs);
  glDeleteShader(fs);
  glGenVertexArrays(1, &vao_);
  initialised_ = true;
}

void TGLViewWidget::paintGL() {
  painting_ = true;
  if (OnPaint) OnPaint();
  painting_ = false;
  // Drawing the frame moved the device's context in; take ours back.
  makeCurrent();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  const qreal ratio = devicePixelRatioF();
  // The viewport is in device pixels: a 400 by 300 widget on a screen with ratio 2 gives 800 by
  // 600.
  glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
  if (!frame_) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame_);
  // Points the sampler at texture unit 0, where the frame was just bound.
  glUniform1i(glGetUniformLocation(program_, "frame"), 0);
  glBindVertexArray(vao_);
  // Four vertices form the two triangles of the full-window quad.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

void TGLViewWidget::resizeGL(int, int) {
  // The hook may make the device's context current, so the widget's own context is restored before
  // Qt continues.
  if (OnResize) OnResize();
  makeCurrent();
}

TShiftState TGLViewWidget::ShiftOf(const QMouseEvent* event) const {
  // The button that changed is or-ed in, so on a press the pressed button already counts as held.
  return QtShiftState(event->modifiers(), event->buttons() | event->button());
}

void TGLViewWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(ShiftOf(event), p.x(), p.y());
}

void TGLViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(ShiftOf(event), p.x(), p.y());
}

void TGLViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A released button no longer counts as held.
  TShiftState shift = ShiftOf(event);
  // ShiftOf put the released button back into the state; the right button is cleared again here.
  if (event->button() == Qt::RightButton) shift &= ~static_cast<TShiftState>(ssRight);
  if (OnMouseUp) OnMouseUp(shift, p.x(), p.y());
  // OnClick runs on every left-button release, regardless of where the press happened.
  if (OnClick && event->button() == Qt::LeftButton) OnClick();
}
