/*
 * Sets up OpenGL ES 2 drawing without a window or an EGL surface: open() gets the surfaceless
 * display, initialises it, creates a context and makes it current, then has createScreen() build
 * the framebuffer that takes the screen's place. display_ and context_ record how far opening got,
 * so close() can undo a partial open as well as a complete one. GL calls need a current context,
 * which is why makeCurrent() comes before work on the screen.
 */
#include "engine/platform/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Mesa's surfaceless platform needs no X server, no Wayland compositor and no DRM device.
EGLDisplay surfacelessDisplay() {
  // Asking with EGL_NO_DISPLAY lists the client extensions, which are known before any display
  // exists. EGL returns null if it cannot list them, so the pointer is tested before strstr.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    log("headless: EGL has no surfaceless platform");
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    log("headless: eglGetPlatformDisplayEXT is missing");
    return EGL_NO_DISPLAY;
  }
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

EglHeadlessContext::~EglHeadlessContext() {
  close();
}

bool EglHeadlessContext::open(int width, int height) {
  close();
  if (width <= 0 || height <= 0) {
    log("headless: bad screen size %dx%d", width, height);
    return false;
  }
  EGLDisplay display = surfacelessDisplay();
  if (display == EGL_NO_DISPLAY) return false;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    log("headless: eglInitialize failed (0x%x)", static_cast<unsigned>(eglGetError()));
    return false;
  }
  // Stored only once initialised; from here on, each failure has to go through close().
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    log("headless: no OpenGL ES API (0x%x)", static_cast<unsigned>(eglGetError()));
    close();
    return false;
  }
  // No pbuffer is ever created, but the surface type must be named: EGL otherwise asks for configs
  // that can draw to windows.
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT,
                                  EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count is checked too.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    log("headless: no GLES2 config (0x%x)", static_cast<unsigned>(eglGetError()));
    close();
    return false;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    log("headless: eglCreateContext failed (0x%x)", static_cast<unsigned>(eglGetError()));
    close();
    return false;
  }
  // Must be set before makeCurrent(), which refuses to work without context_, and lets close()
  // destroy the context if a later step fails.
  context_ = context;
  if (!makeCurrent() || !createScreen(width, height)) {
    close();
    return false;
  }
  return true;
}

void EglHeadlessContext::close() {
  if (context_) {
    // The screen's GL objects belong to this context, so it is made current before they are
    // destroyed, and unbound only after that.
    makeCurrent();
    screen_.destroy();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
  }
  if (display_) {
    // The display is shared by every surfaceless context of the process: Mesa counts nothing, so
    // terminating it here would pull it from under another open context.
    eglReleaseThread();
    display_ = nullptr;
  }
}

bool EglHeadlessContext::makeCurrent() {
  if (!context_) return false;
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    log("headless: eglMakeCurrent failed (0x%x)", static_cast<unsigned>(eglGetError()));
    return false;
  }
  return true;
}

bool EglHeadlessContext::resize(int width, int height) {
  if (!context_ || width <= 0 || height <= 0) return false;
  // An unchanged size keeps the present framebuffer and its contents.
  if (width == this->width() && height == this->height()) return true;
  makeCurrent();
  return createScreen(width, height);
}

bool EglHeadlessContext::createScreen(int width, int height) {
  if (!screen_.create(width, height, true)) return false;
  // A context without a surface has no default framebuffer to draw to, and its viewport starts out
  // as 0 x 0, so both are set here.
  glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer());
  glViewport(0, 0, width, height);
  return true;
}

}  // namespace engine
