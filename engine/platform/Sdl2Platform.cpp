#include "engine/platform/Sdl2Platform.h"

#include <SDL2/SDL.h>

namespace engine {

bool Sdl2Platform::open(Application& app, const std::string& title, int width, int height) {
  if (!window_.open(title, width, height, app.glContextAttrs())) return false;
  // We pace frames ourselves at the configured rate.
  window_.setVsync(false);
  if (!installRenderer(app, 0, window_.drawableWidth(), window_.drawableHeight())) return false;
  syncSize(app);
  return true;
}

void Sdl2Platform::syncSize(Application& app) {
  // Touches arrive in window units; drawing covers the drawable's pixels.
  app.setFrameSize({float(window_.windowWidth()), float(window_.windowHeight())});
  if (renderer_) renderer_->setScreen(0, window_.drawableWidth(), window_.drawableHeight());
}

bool Sdl2Platform::pumpEvents(Application& app) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (input_.handle(event, app, window_.windowWidth(), window_.windowHeight())) {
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
