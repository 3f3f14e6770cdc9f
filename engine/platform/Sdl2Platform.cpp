#include "engine/platform/Sdl2Platform.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/widgets/SdlTextInput.h"

namespace engine {

bool Sdl2Platform::open(Application& app, const std::string& title, int width, int height) {
  if (!window_.open(title, width, height, app.glContextAttrs())) return false;
  // We pace frames ourselves at the configured rate.
  window_.setVsync(false);
  const Sdl2Window::PixelSize drawable = window_.drawableSize();
  if (!installRenderer(app, 0, drawable.width, drawable.height)) return false;
  syncSize(app);
  return true;
}

void Sdl2Platform::setFullscreen(bool on) {
  window_.setFullscreen(on);
}

Sdl2Window::PixelSize Sdl2Platform::keepingAspect(Sdl2Window::PixelSize before, Sdl2Window::PixelSize now,
                                                  Size design) {
  if (now.width <= 0 || now.height <= 0 || design.width <= 0 || design.height <= 0) return now;
  const float aspect = design.width / design.height;
  // Within a pixel of the aspect is close enough; rounding cannot do better.
  if (std::fabs(float(now.width) - float(now.height) * aspect) <= 1.0f) return now;
  const float widthChange = std::fabs(float(now.width - before.width)) / design.width;
  const float heightChange = std::fabs(float(now.height - before.height)) / design.height;
  if (widthChange >= heightChange) return {now.width, int(std::lround(float(now.width) / aspect))};
  return {int(std::lround(float(now.height) * aspect)), now.height};
}

void Sdl2Platform::keepDesignAspect(Application& app) {
  // A full screen or maximised window has the size the desktop gives it.
  const Uint32 flags = window_.handle() ? SDL_GetWindowFlags(window_.handle()) : 0;
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
  const Sdl2Window::PixelSize now = window_.windowSize();
  const Sdl2Window::PixelSize wanted = keepingAspect(lastWindow_, now, app.viewport().designSize());
  if (wanted.width != now.width || wanted.height != now.height) window_.setSize(wanted.width, wanted.height);
}

void Sdl2Platform::syncSize(Application& app) {
  // Touches arrive in window units; drawing covers the drawable's pixels.
  const Sdl2Window::PixelSize window = window_.windowSize(), drawable = window_.drawableSize();
  lastWindow_ = window;
  app.setFrameSize({float(window.width), float(window.height)});
  if (renderer_) renderer_->setScreen(0, drawable.width, drawable.height);
  // Edit boxes place the candidate window in window units too.
  const Size design = app.viewport().designSize();
  if (design.width > 0 && design.height > 0) {
    ui::SdlTextInput::install(float(window.width) / design.width, float(window.height) / design.height,
                              float(window.height));
  }
}

bool Sdl2Platform::pumpEvents(Application& app) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Typing into a focused edit box goes no further.
    if (ui::SdlTextInput::handle(event)) continue;
    const Sdl2Window::PixelSize window = window_.windowSize();
    switch (input_.handle(event, app, window.width, window.height)) {
      case Sdl2Input::Result::Quit:
        return false;
      case Sdl2Input::Result::Resized:
        keepDesignAspect(app);
        syncSize(app);
        break;
      case Sdl2Input::Result::ToggleFullscreen:
        window_.setFullscreen(!window_.isFullscreen());
        break;
      case Sdl2Input::Result::None:
        break;
    }
  }
  return true;
}

}  // namespace engine
