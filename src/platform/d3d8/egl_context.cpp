/*
 * Creates an OpenGL 3.3 core context on Mesa's surfaceless EGL platform, so that drawing needs no
 * window or surface. CreateEglSurfacelessContext initializes the display, creates the context and
 * makes it current. It then returns the context wrapped in an EglContext, which MakeCurrent
 * rebinds and whose destructor releases and destroys it.
 */
#include "platform/d3d8/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace d3d8 {
namespace {

class EglContext : public ContextBinding {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  // Unbinds the context before destroying it, so that the calling thread is not left holding a
  // destroyed context.
  ~EglContext() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool MakeCurrent() override {
    // Skips the EGL call when this context is already current on the thread, which is the common
    // case for the device's repeated calls.
    if (eglGetCurrentContext() == context_) return true;
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

std::shared_ptr<ContextBinding> CreateEglSurfacelessContext() {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return nullptr;
  // The surfaceless platform needs no native display, so EGL_DEFAULT_DISPLAY is enough.
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return nullptr;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(display);
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // EGL_NO_CONFIG_KHR is accepted because the context is never bound to a surface, so it needs no
  // frame buffer configuration.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    return nullptr;
  }
  auto binding = std::make_shared<EglContext>(display, context);
  if (!binding->MakeCurrent()) return nullptr;
  return binding;
}

}  // namespace d3d8
