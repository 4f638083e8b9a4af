/*
 * Implements the Direct3D 8 style device on one OpenGL 3.3 core context. CreateGLDirect3D builds a
 * GLShared that holds the context binding, the single shader program, a vertex array and a white
 * fallback texture. Each device, swap chain, texture and vertex buffer keeps a shared_ptr to it,
 * so the context and these objects outlive all of them. Methods that touch OpenGL first make the
 * context current through GLShared::Current and skip their GL work when that fails. A device draws
 * into its target swap chain, a frame buffer with a colour texture and an optional depth
 * renderbuffer, and applies matrices, render states and filters only when DrawPrimitive runs.
 */
#include "platform/d3d8/gl_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace d3d8 {
namespace {

// Attribute locations 0, 1 and 2 must match the indices that DrawPrimitive gives to
// glVertexAttribPointer for the 24-byte vertex.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 diffuse;
layout(location = 2) in vec2 texcoord;
uniform mat4 world;
uniform mat4 view;
uniform mat4 projection;
out vec4 colour;
out vec2 uv;
void main() {
  // The matrices arrive as Direct3D's row-vector matrices, read column-major:
  // each is the transpose, so P * V * W * v equals v * W * V * P.
  gl_Position = projection * view * world * vec4(position, 1.0);
  colour = diffuse;
  uv = texcoord;
}
)";

// Multiplies the vertex colour by the stage-0 texel and forces alpha to 1, so the colour texture
// is always opaque.
const char* const kFragmentShader = R"(#version 330 core
in vec4 colour;
in vec2 uv;
uniform sampler2D stage0;
out vec4 result;
void main() {
  result = vec4(colour.rgb * texture(stage0, uv).rgb, 1.0);
}
)";

// OpenGL objects of the one context, shared by every device made from it.
struct GLShared {
  // Owns the context; the destructors of every GL object reach it through here to make the context
  // current before deleting.
  std::shared_ptr<ContextBinding> context;
  GLuint program = 0;
  GLuint vao = 0;
  GLuint white = 0;
  // Uniform locations, filled by BuildShared after a successful link; -1 until then.
  GLint world = -1;
  GLint view = -1;
  GLint projection = -1;

  // False when there is no binding or it cannot be made current, and callers then skip their
  // OpenGL calls.
  bool Current() const { return context && context->MakeCurrent(); }

  // Deletes only the objects that BuildShared managed to create, and nothing at all if the context
  // cannot be made current.
  ~GLShared() {
    if (!Current()) return;
    if (white) glDeleteTextures(1, &white);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }
};

// Returns 0 on a compile failure after freeing the shader, so callers test for zero.
GLuint CompileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles and links the program, records its uniform locations, creates the vertex array that
// core profile needs for any draw, and creates the white texture. It returns false on any GL
// error.
bool BuildShared(GLShared& gl) {
  if (!gl.Current()) return false;
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  gl.program = glCreateProgram();
  glAttachShader(gl.program, vs);
  glAttachShader(gl.program, fs);
  glLinkProgram(gl.program);
  // Shaders attached to a program can be deleted at once; OpenGL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(gl.program, GL_LINK_STATUS, &ok);
  // On a link failure the program stays in gl.program, and the GLShared destructor deletes it.
  if (ok != GL_TRUE) return false;
  gl.world = glGetUniformLocation(gl.program, "world");
  gl.view = glGetUniformLocation(gl.program, "view");
  gl.projection = glGetUniformLocation(gl.program, "projection");
  glUseProgram(gl.program);
  // Ties the sampler to texture unit 0, the unit that DrawPrimitive activates before binding a
  // texture.
  glUniform1i(glGetUniformLocation(gl.program, "stage0"), 0);
  glGenVertexArrays(1, &gl.vao);

  // Stands in where no texture is set: the vertex colour times white.
  glGenTextures(1, &gl.white);
  glBindTexture(GL_TEXTURE_2D, gl.white);
  // One texel with every channel at 255, so the fragment shader yields exactly the vertex colour.
  const uint32_t white = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return glGetError() == GL_NO_ERROR;
}

struct UploadFormat {
  GLint internal;
  GLenum format;
  GLenum type;
};

// Maps each Direct3D format to an OpenGL internal format plus the client layout of its pixels; the
// packed types keep the Direct3D bit order, with alpha or red in the top bits.
UploadFormat UploadOf(Format format) {
  switch (format) {
    case Format::R5G6B5: return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case Format::A1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case Format::R8G8B8: return {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
    case Format::A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
  }
  // Reached only for a value outside the enumerators, and treats it as 32-bit ARGB.
  return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
}

class GLTexture : public Texture {
 public:
  GLTexture(std::shared_ptr<GLShared> gl, GLuint id, int width, int height, Format format)
      : gl_(std::move(gl)), id_(id), width_(width), height_(height), format_(format) {}
  // Skips deletion when the context cannot be made current.
  ~GLTexture() override {
    if (gl_->Current()) glDeleteTextures(1, &id_);
  }
  GLTexture(const GLTexture&) = delete;
  GLTexture& operator=(const GLTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Format PixelFormat() const override { return format_; }
  GLuint Id() const { return id_; }

  // Uploads a full width by height image, so pixels must hold that many texels in the texture's
  // own format.
  bool Write(const void* pixels) override {
    if (!pixels || !gl_->Current()) return false;
    const UploadFormat up = UploadOf(format_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed; for example an R8G8B8 texture 3 texels wide has 9-byte rows, which
    // the default 4-byte alignment would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, up.format, up.type, pixels);
    return glGetError() == GL_NO_ERROR;
  }

 private:
  std::shared_ptr<GLShared> gl_;
  GLuint id_;
  int width_;
  int height_;
  Format format_;
};

// Managed: the buffer keeps its own copy, which a lock hands out and an
// unlock sends to OpenGL.
class GLVertexBuffer : public VertexBuffer {
 public:
  // copy_ is sized once here and fixes Size(); the GL buffer was given the same byte count by
  // CreateVertexBuffer.
  GLVertexBuffer(std::shared_ptr<GLShared> gl, GLuint id, size_t bytes)
      : gl_(std::move(gl)), id_(id), copy_(bytes) {}
  ~GLVertexBuffer() override {
    if (gl_->Current()) glDeleteBuffers(1, &id_);
  }
  GLVertexBuffer(const GLVertexBuffer&) = delete;
  GLVertexBuffer& operator=(const GLVertexBuffer&) = delete;

  size_t Size() const override { return copy_.size(); }
  // Writes through this pointer reach OpenGL only at Unlock.
  void* Lock() override { return copy_.data(); }
  // Sends the whole copy each time, whatever part was changed.
  void Unlock() override {
    if (!gl_->Current()) return;
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(copy_.size()), copy_.data());
  }
  GLuint Id() const { return id_; }

 private:
  std::shared_ptr<GLShared> gl_;
  GLuint id_;
  std::vector<uint8_t> copy_;
};

class GLSwapChain : public SwapChain {
 public:
  GLSwapChain(std::shared_ptr<GLShared> gl, Window& window) : gl_(std::move(gl)), window_(window) {
    // Clamps to at least 1 so an empty client area still gives a valid texture; a 0 by 480 window
    // gets a 1 by 480 chain.
    width_ = std::max(1, window.ClientWidth());
    height_ = std::max(1, window.ClientHeight());
  }
  ~GLSwapChain() override {
    if (!gl_->Current()) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  GLSwapChain(const GLSwapChain&) = delete;
  GLSwapChain& operator=(const GLSwapChain&) = delete;

  // Builds the colour texture and frame buffer, plus a 16-bit depth renderbuffer when depth is
  // asked for, and reports false if the frame buffer is incomplete or GL raised an error.
  bool Build(bool depth) {
    if (!gl_->Current()) return false;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restores the default frame buffer so that later calls do not draw into this chain by
    // accident.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && glGetError() == GL_NO_ERROR;
  }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Window& GetWindow() const override { return window_; }
  bool Present() override {
    // Flushes so the drawing is submitted before the window shows the colour texture; the window
    // is asked to show the frame even when the context cannot be made current.
    if (gl_->Current()) glFlush();
    return window_.ShowFrame(*this);
  }
  bool ReadPixels(std::vector<uint32_t>& argb) override {
    if (!gl_->Current()) return false;
    // One 32-bit pixel per texel, width times height, counted in size_t so the product cannot
    // overflow int.
    std::vector<uint32_t> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA with the reversed 8_8_8_8 type packs each pixel as the integer 0xAARRGGBB.
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    argb.resize(rows.size());
    const size_t w = static_cast<size_t>(width_);
    for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
      // OpenGL returns rows bottom to top, so row y of the output comes from stored row height - 1
      // - y; with height 3, output row 0 is stored row 2.
      std::memcpy(&argb[y * w], &rows[(static_cast<size_t>(height_) - 1 - y) * w], w * 4);
    }
    return glGetError() == GL_NO_ERROR;
  }
  GLuint Framebuffer() const { return fbo_; }
  GLuint Colour() const { return colour_; }
  bool HasDepth() const { return depth_ != 0; }

 private:
  std::shared_ptr<GLShared> gl_;
  Window& window_;
  int width_ = 1;
  int height_ = 1;
  GLuint fbo_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
};

class GLDevice : public Device {
 public:
  GLDevice(std::shared_ptr<GLShared> gl, bool depth) : gl_(std::move(gl)), depth_(depth) {
    // Slots 0, 1 and 2 are read by DrawPrimitive as world, view and projection; they start as
    // identity.
    for (auto& m : transforms_) D3DXMatrixIdentity(&m);
  }

  // Creates the implicit swap chain for the focus window and makes it the first render target; on
  // failure implicit_ stays empty.
  bool Build(Window& focus) {
    auto chain = std::make_unique<GLSwapChain>(gl_, focus);
    if (!chain->Build(depth_)) return false;
    implicit_ = std::move(chain);
    target_ = implicit_.get();
    return true;
  }

  std::unique_ptr<Texture> CreateTexture(int width, int height, Format format) override {
    // Rejects empty sizes and sizes beyond the GL limit before allocating.
    if (width < 1 || height < 1 || !gl_->Current()) return nullptr;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest) return nullptr;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const UploadFormat up = UploadOf(format);
    glTexImage2D(GL_TEXTURE_2D, 0, up.internal, width, height, 0, up.format, up.type, nullptr);
    // A single level makes the texture complete without mipmaps, whatever the minification filter
    // is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &id);
      return nullptr;
    }
    return std::make_unique<GLTexture>(gl_, id, width, height, format);
  }

  // Allocates bytes of GL storage with no data; the contents come later through Lock and Unlock.
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(size_t bytes) override {
    if (bytes == 0 || !gl_->Current()) return nullptr;
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteBuffers(1, &id);
      return nullptr;
    }
    return std::make_unique<GLVertexBuffer>(gl_, id, bytes);
  }

  // Valid only after a successful Build.
  SwapChain& ImplicitSwapChain() override { return *implicit_; }

  std::unique_ptr<SwapChain> CreateAdditionalSwapChain(Window& window) override {
    auto chain = std::make_unique<GLSwapChain>(gl_, window);
    if (!chain->Build(depth_)) return nullptr;
    return chain;
  }

  void SetRenderTarget(SwapChain& target) override {
    // The cast yields null for a swap chain of another device kind; Bind then fails, so Clear and
    // DrawPrimitive return false until a GL chain is set.
    target_ = dynamic_cast<GLSwapChain*>(&target);
  }
  void SetTransform(TransformType type, const D3DXMATRIX& matrix) override {
    // The type is cast straight to an index, so only the three slots of transforms_ are valid.
    transforms_[static_cast<size_t>(type)] = matrix;
  }
  D3DXMATRIX GetTransform(TransformType type) const override {
    return transforms_[static_cast<size_t>(type)];
  }
  void SetRenderState(RenderState state, uint32_t value) override {
    switch (state) {
      case RenderState::Lighting: break;  // vertex colours are always used as they are
      case RenderState::ZEnable: zenable_ = value != 0; break;
      case RenderState::FillMode: fill_ = value; break;
      case RenderState::CullMode: cull_ = value; break;
    }
  }
  void SetTextureStageState(int stage, TextureStageState state, uint32_t value) override {
    // Only stage 0 is kept, as the fragment shader samples one texture.
    if (stage != 0) return;
    if (state == TextureStageState::MagFilter) mag_ = value;
    if (state == TextureStageState::MinFilter) min_ = value;
  }

  bool Clear(uint32_t flags, uint32_t argb, float z, uint32_t) override {
    if (!Bind()) return false;
    GLbitfield mask = 0;
    if (flags & ClearTarget) {
      // Splits the ARGB word into channels of 0 to 1; 0xFF336699 gives red 0.2, green 0.4, blue
      // 0.6 and alpha 1.
      glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(argb & 0xFF) / 255.0f,
                   static_cast<float>(argb >> 24) / 255.0f);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    // Depth is cleared only when the target has a depth buffer.
    if ((flags & ClearZBuffer) && target_->HasDepth()) {
      // glClear honours the depth write mask, so it is turned on first.
      glDepthMask(GL_TRUE);
      glClearDepth(z);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    return true;
  }
  // Begin and end only check that a target is set; drawing needs no scene bracket.
  bool BeginScene() override { return target_ != nullptr; }
  bool EndScene() override { return target_ != nullptr; }

  void SetStreamSource(VertexBuffer* buffer, uint32_t stride) override {
    // Non-owning: the caller must keep the buffer alive while it is set, and a buffer of another
    // kind becomes null.
    stream_ = dynamic_cast<GLVertexBuffer*>(buffer);
    stride_ = stride;
  }
  void SetVertexShader(uint32_t fvf) override { fvf_ = fvf; }
  void SetTexture(int stage, Texture* texture) override {
    if (stage == 0) texture_ = dynamic_cast<GLTexture*>(texture);
  }

  bool DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override {
    // Only triangle lists of position, diffuse colour and one texture coordinate are drawn, at 12
    // + 4 + 8 = 24 bytes per vertex; any other setup returns false without drawing.
    if (primitiveType != PrimitiveTriangleList || fvf_ != FvfXyzDiffuseTex1 || stride_ != 24 ||
        !stream_ || !Bind())
      return false;
    // The byte just past the last vertex, in 64 bits so that large counts cannot wrap; start 2
    // with 4 triangles needs (2 + 12) * 24 = 336 bytes in the buffer.
    const uint64_t end = (uint64_t{startVertex} + uint64_t{primitiveCount} * 3) * stride_;
    if (end > stream_->Size()) return false;

    glUseProgram(gl_->program);
    glUniformMatrix4fv(gl_->world, 1, GL_FALSE, &transforms_[0].m[0][0]);
    glUniformMatrix4fv(gl_->view, 1, GL_FALSE, &transforms_[1].m[0][0]);
    glUniformMatrix4fv(gl_->projection, 1, GL_FALSE, &transforms_[2].m[0][0]);

    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream_->Id());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
    // The size GL_BGRA reads the four colour bytes as B, G, R, A, which is how a little-endian
    // 0xAARRGGBB word lies in memory, so the shader gets red in its red channel.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));

    glActiveTexture(GL_TEXTURE0);
    if (texture_) {
      glBindTexture(GL_TEXTURE_2D, texture_->Id());
      // Filters are per texture in OpenGL, so the stage-0 settings are applied to the bound
      // texture on every draw; any value other than FilterPoint gives linear filtering.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_ == FilterPoint ? GL_NEAREST : GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_ == FilterPoint ? GL_NEAREST : GL_LINEAR);
    } else {
      glBindTexture(GL_TEXTURE_2D, gl_->white);
    }

    // Depth testing needs both the render state and a depth buffer on the target; LEQUAL lets a
    // surface drawn again at the same depth pass.
    if (zenable_ && target_->HasDepth()) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    if (cull_ == CullNone) {
      glDisable(GL_CULL_FACE);
    } else {
      // Direct3D names the winding that is culled; OpenGL the one in front.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // With CullCounterClockwise, clockwise triangles become OpenGL front faces and
      // counter-clockwise ones are culled as back faces; any other value that is not CullNone
      // culls clockwise ones.
      glFrontFace(cull_ == CullCounterClockwise ? GL_CW : GL_CCW);
    }
    glPolygonMode(GL_FRONT_AND_BACK, fill_ == FillWireframe ? GL_LINE : GL_FILL);

    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(startVertex), static_cast<GLsizei>(primitiveCount * 3));
    // Puts the polygon mode back to fill, so wireframe never outlives this draw in the shared
    // context.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return glGetError() == GL_NO_ERROR;
  }

  bool Present() override { return implicit_ && implicit_->Present(); }

 private:
  // Binds the target's frame buffer and viewport on every call, because all devices and chains
  // share one context and any of them may have changed these bindings.
  bool Bind() {
    if (!target_ || !gl_->Current()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target_->Framebuffer());
    glViewport(0, 0, target_->Width(), target_->Height());
    // Clip depth from 0 to 1 matches the projection built by D3DXMatrixPerspectiveFovLH, where the
    // near plane maps to 0.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    return true;
  }

  std::shared_ptr<GLShared> gl_;
  bool depth_;
  std::unique_ptr<GLSwapChain> implicit_;
  // Points into implicit_ or into a chain owned by the caller; null after setting a chain of
  // another kind.
  GLSwapChain* target_ = nullptr;
  std::array<D3DXMATRIX, 3> transforms_;
  bool zenable_ = true;
  uint32_t fill_ = FillSolid;
  uint32_t cull_ = CullCounterClockwise;
  uint32_t mag_ = FilterPoint;
  uint32_t min_ = FilterPoint;
  // Raw pointers set by SetStreamSource and SetTexture; the device does not own them.
  GLVertexBuffer* stream_ = nullptr;
  uint32_t stride_ = 0;
  uint32_t fvf_ = 0;
  GLTexture* texture_ = nullptr;
};

class GLDirect3D : public Direct3D {
 public:
  explicit GLDirect3D(std::shared_ptr<GLShared> gl) : gl_(std::move(gl)) {}
  std::unique_ptr<Device> CreateDevice(Window& focus, bool, bool depth) override {
    auto device = std::make_unique<GLDevice>(gl_, depth);
    if (!device->Build(focus)) return nullptr;
    return device;
  }

 private:
  std::shared_ptr<GLShared> gl_;
};

}  // namespace

std::unique_ptr<Direct3D> CreateGLDirect3D(std::shared_ptr<ContextBinding> context) {
  auto gl = std::make_shared<GLShared>();
  gl->context = std::move(context);
  // On failure the GLShared is freed here, which also releases the context binding.
  if (!BuildShared(*gl)) return nullptr;
  return std::make_unique<GLDirect3D>(std::move(gl));
}

uint32_t FrameTexture(const SwapChain& frame) {
  const auto* chain = dynamic_cast<const GLSwapChain*>(&frame);
  // Zero for a swap chain of another kind, and also for a GL chain whose Build failed before it
  // made its texture.
  return chain ? chain->Colour() : 0;
}

}  // namespace d3d8
