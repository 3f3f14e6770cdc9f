// Turns SDL events into the application's input: the left mouse button and fingers become touches
// (window points mapped to the design through the exact fit), keys become our Key set (Escape is the
// back key), minimising or losing focus sends the application to the background and restoring or
// regaining focus brings it back. Kept apart from the window so it can be fed events in tests.
#pragma once

#include <SDL2/SDL_events.h>

#include <map>

#include "engine/core/Application.h"

namespace engine {

class Sdl2Input {
 public:
  enum class Result { None, Quit, Resized };

  // windowWidth x windowHeight is the window in event units (fingers arrive normalised to 0..1).
  Result handle(const SDL_Event& event, Application& app, int windowWidth, int windowHeight);

  static Key keyFor(SDL_Keycode code);
  bool inBackground() const { return background_; }

 private:
  void setBackground(Application& app, bool background);
  int touchIdFor(SDL_FingerID finger, bool release);

  bool mouseDown_ = false;
  bool background_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
