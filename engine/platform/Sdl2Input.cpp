#include "engine/platform/Sdl2Input.h"

namespace engine {

namespace {

// The mouse is touch 0; fingers take the smallest free id from 1.
constexpr int kMouseTouch = 0;

}  // namespace

Key Sdl2Input::keyFor(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
  switch (code) {
    case SDLK_KP_0:
      return Key::Num0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    default:
      return Key::Unknown;
  }
}

int Sdl2Input::touchIdFor(SDL_FingerID finger, bool release) {
  auto it = fingers_.find(finger);
  int id = 0;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    id = 1;
    for (bool taken = true; taken;) {
      taken = false;
      for (const auto& [other, otherId] : fingers_) {
        if (otherId == id) {
          taken = true;
          ++id;
        }
      }
    }
    fingers_[finger] = id;
  }
  if (release) fingers_.erase(finger);
  return id;
}

void Sdl2Input::setBackground(Application& app, bool background) {
  if (background_ == background) return;
  background_ = background;
  if (background) {
    app.enterBackground();
  } else {
    app.enterForeground();
  }
}

Sdl2Input::Result Sdl2Input::handle(const SDL_Event& event, Application& app, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_QUIT:
      return Result::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
      setBackground(app, true);
      return Result::None;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(app, false);
      return Result::None;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setBackground(app, true);
          return Result::None;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setBackground(app, false);
          return Result::None;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return Result::Resized;
        default:
          return Result::None;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Fingers arrive on their own as well; their mouse copies would touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return Result::None;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return Result::None;
      mouseDown_ = down;
      app.handleTouches(down ? TouchPhase::Began : TouchPhase::Ended,
                        {{kMouseTouch, {float(event.button.x), float(event.button.y)}}});
      return Result::None;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Result::None;
      app.handleTouches(TouchPhase::Moved, {{kMouseTouch, {float(event.motion.x), float(event.motion.y)}}});
      return Result::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool up = event.type == SDL_FINGERUP;
      if (event.type != SDL_FINGERDOWN && !fingers_.count(event.tfinger.fingerId)) return Result::None;
      const int id = touchIdFor(event.tfinger.fingerId, up);
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : up                         ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      app.handleTouches(phase, {{id, {event.tfinger.x * windowWidth, event.tfinger.y * windowHeight}}});
      return Result::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return Result::None;
      const Key key = keyFor(event.key.keysym.sym);
      if (key != Key::Unknown) app.handleKey(key, event.type == SDL_KEYDOWN);
      return Result::None;
    }
    default:
      return Result::None;
  }
}

}  // namespace engine
