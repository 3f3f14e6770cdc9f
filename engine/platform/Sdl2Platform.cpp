#include "engine/platform/Sdl2Platform.h"

#include <SDL2/SDL.h>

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

void Sdl2Platform::syncSize(Application& app) {
  // Touches arrive in window units; drawing covers the drawable's pixels.
  const Sdl2Window::PixelSize window = window_.windowSize(), drawable = window_.drawableSize();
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
        syncSize(app);
        break;
      case Sdl2Input::Result::None:
        break;
    }
  }
  return true;
}

}  // namespace engine
