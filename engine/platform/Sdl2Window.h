// The desktop window: an SDL2 window with a GLES2 context (RGBA8, depth 24, stencil 8). It also opens
// under SDL_VIDEODRIVER=offscreen, where there is no display at all.
#pragma once

#include <string>

#include "engine/core/Application.h"

struct SDL_Window;

namespace engine {

class Sdl2Window {
 public:
  Sdl2Window() = default;
  ~Sdl2Window();
  Sdl2Window(const Sdl2Window&) = delete;
  Sdl2Window& operator=(const Sdl2Window&) = delete;

  // Opens a resizable window of width x height pixels and makes its context current. False (with the
  // reason logged) when SDL, the window or the context cannot be had.
  bool open(const std::string& title, int width, int height, const GLContextAttrs& format = {});
  void close();
  bool isOpen() const { return context_ != nullptr; }

  // Full screen on the desktop's own resolution, or back to the window it was.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  void setSize(int width, int height);

  // Synchronises buffer swaps with the display's refresh when possible.
  void setVsync(bool on);
  void swap();

  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  // The drawable size in pixels (may differ from the window size on high-density displays).
  PixelSize drawableSize() const;
  // The window size in the units of mouse and touch events.
  PixelSize windowSize() const;
  // The stencil bits the context really got.
  int stencilBits() const;
  const char* videoDriver() const;

  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
