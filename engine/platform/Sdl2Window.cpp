#include "engine/platform/Sdl2Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL video and its GL driver start once and stay for the rest of the process. Unloading the driver when
// the last window closes would only hand its internal allocations to the leak checker as an unknown
// module, and reopening costs more than keeping it.
bool startVideo() {
  static const bool started = [] {
    // Our GL calls go straight to libGLESv2, which follows the context EGL made current; GLX contexts
    // would need a loader of their own.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log("window: SDL video cannot start: %s", SDL_GetError());
      return false;
    }
    // Controllers are welcome but not needed: without them the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log("window: no game controllers: %s", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      log("window: no GL driver: %s", SDL_GetError());
      return false;
    }
    return true;
  }();
  return started;
}

}  // namespace

Sdl2Window::~Sdl2Window() {
  close();
}

bool Sdl2Window::open(const std::string& title, int width, int height, const GLContextAttrs& format) {
  close();
  if (!startVideo()) return false;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log("window: cannot create the window: %s", SDL_GetError());
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    log("window: cannot create a GLES2 context: %s", SDL_GetError());
    close();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
    log("window: cannot make the context current: %s", SDL_GetError());
    close();
    return false;
  }
  if (stencilBits() < format.stencil) log("window: asked for %d stencil bits, got %d", format.stencil, stencilBits());
  return true;
}

void Sdl2Window::close() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

void Sdl2Window::setFullscreen(bool on) {
  if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log("window: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
  }
}

bool Sdl2Window::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Sdl2Window::setSize(int width, int height) {
  if (window_) SDL_SetWindowSize(window_, width, height);
}

void Sdl2Window::setVsync(bool on) {
  if (context_ && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) log("window: no vsync: %s", SDL_GetError());
}

void Sdl2Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

Sdl2Window::PixelSize Sdl2Window::drawableSize() const {
  PixelSize size;
  if (window_) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

Sdl2Window::PixelSize Sdl2Window::windowSize() const {
  PixelSize size;
  if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

int Sdl2Window::stencilBits() const {
  int bits = 0;
  if (context_) SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &bits);
  return bits;
}

const char* Sdl2Window::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

}  // namespace engine
