/*
 * Turns SDL events into touches, key presses and background changes for the application. handle()
 * is the entry point; what concerns the window itself goes back to the caller as a Result.
 * Keyboard keys, controller buttons and stick directions all pass through press() and release(),
 * which share held_, a map from each source to the game key it holds down. That lets several
 * sources hold one game key while the application sees a single press and a single release.
 */
#include "engine/platform/Sdl2Input.h"

#include <SDL2/SDL_joystick.h>

namespace engine {

namespace {

// The mouse is touch 0; fingers take the smallest free id from 1.
constexpr int kMouseTouch = 0;

}  // namespace

Key Sdl2Input::keyForControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::A;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::D;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::W;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::S;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::J;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Y;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::U;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::I;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::H;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Back;
    default:
      return Key::Unknown;
  }
}

Sdl2Input::~Sdl2Input() {
  for (const auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
}

// A source that already holds a key is ignored, so a stick reporting many values past the
// threshold presses once. An unknown key is not recorded, and its later release finds nothing.
void Sdl2Input::press(Application& app, Source source, Key key) {
  if (key == Key::Unknown || !held_.emplace(source, key).second) return;
  int holders = 0;
  for (const auto& [other, heldKey] : held_) holders += heldKey == key;
  // The count includes the entry just added, so 1 means that no other source held this key. With A
  // and the left arrow both bound to Key::A, the second one pressed sends nothing.
  if (holders == 1) app.handleKey(key, true);
}

void Sdl2Input::release(Application& app, Source source) {
  auto it = held_.find(source);
  if (it == held_.end()) return;
  // The key comes from held_, not from the bindings, so the release matches what was pressed.
  const Key key = it->second;
  held_.erase(it);
  // While another source still holds the key, the application must go on seeing it as down.
  for (const auto& [other, heldKey] : held_) {
    if (heldKey == key) return;
  }
  app.handleKey(key, false);
}

void Sdl2Input::stickAxis(Application& app, int controller, int axis, int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  // Each direction of the stick is a source of its own, after the buttons' numbers.
  const Source negative{controller, SDL_CONTROLLER_BUTTON_MAX + 2 * axis};
  // SDL numbers the left stick's axes 0 and 1, so the four directions get
  // SDL_CONTROLLER_BUTTON_MAX + 0 to + 3 and cannot clash with a button.
  const Source positive{controller, SDL_CONTROLLER_BUTTON_MAX + 2 * axis + 1};
  // Pressing and releasing use separate limits. A value between them leaves its direction as it
  // was, so a stick trembling near one limit does not send a stream of presses. Vertical values
  // grow downwards, hence W for negative and S for positive.
  if (value <= -kStickPress) press(app, negative, across ? Key::A : Key::W);
  if (value > -kStickRelease) release(app, negative);
  if (value >= kStickPress) press(app, positive, across ? Key::D : Key::S);
  if (value < kStickRelease) release(app, positive);
}

void Sdl2Input::addController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts how often a controller is opened. If this one is already in the map, closing here
  // gives back only the extra open.
  if (!controllers_.emplace(instance, controller).second) SDL_GameControllerClose(controller);
}

void Sdl2Input::removeController(Application& app, int instance) {
  // What the controller held goes up with it, or its keys would stay down for good.
  for (auto it = held_.begin(); it != held_.end();) {
    // release() erases this entry, so the source is copied and the iterator moved on beforehand.
    const Source source = (it++)->first;
    if (source.first == instance) release(app, source);
  }
  if (auto it = controllers_.find(instance); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
  }
}

int Sdl2Input::touchIdFor(SDL_FingerID finger, bool release) {
  auto it = fingers_.find(finger);
  int id = 0;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    id = 1;
    // Raising id can make it equal to an entry already passed, so the map is walked again until a
    // whole pass finds no clash. With ids 1 and 3 in use, the first pass moves from 1 to 2 and the
    // second confirms 2.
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
  // Erased only after the id was read: the final event still carries it, and the next finger can
  // take it.
  if (release) fingers_.erase(finger);
  return id;
}

void Sdl2Input::setBackground(Application& app, bool background) {
  // Minimising a window can bring both a minimised and a focus-lost event; the application hears
  // of the change once.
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
      // Drops a release whose press was not seen and a second press without a release, so Began
      // and Ended alternate.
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
      // A finger whose press was not seen is skipped; touchIdFor() would otherwise give it a new
      // id and the touch would have no beginning.
      if (event.type != SDL_FINGERDOWN && !fingers_.count(event.tfinger.fingerId)) return Result::None;
      const int id = touchIdFor(event.tfinger.fingerId, up);
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : up                         ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide becomes
      // 400.
      app.handleTouches(phase, {{id, {event.tfinger.x * windowWidth, event.tfinger.y * windowHeight}}});
      return Result::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return Result::None;
      const KeyBindings::Binding binding = bindings_.find(event.key.keysym.sym);
      // Controller instance ids start at 0, so -1 marks the keyboard and keeps its sources apart
      // from the controllers'.
      const Source source{-1, int(event.key.keysym.sym)};
      // Returns before press(), so this key does not enter held_ and its release needs no
      // handling.
      if (binding.fullscreen) return event.type == SDL_KEYDOWN ? Result::ToggleFullscreen : Result::None;
      if (event.type == SDL_KEYDOWN) {
        press(app, source, binding.key);
      } else {
        release(app, source);
      }
      return Result::None;
    }
    case SDL_CONTROLLERDEVICEADDED:
      addController(event.cdevice.which);
      return Result::None;
    // Here which is an instance id, the key of controllers_; in the added event it is a device
    // index, which addController() has to translate.
    case SDL_CONTROLLERDEVICEREMOVED:
      removeController(app, event.cdevice.which);
      return Result::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Source source{int(event.cbutton.which), int(event.cbutton.button)};
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        press(app, source, keyForControllerButton(event.cbutton.button));
      } else {
        release(app, source);
      }
      return Result::None;
    }
    case SDL_CONTROLLERAXISMOTION:
      stickAxis(app, int(event.caxis.which), event.caxis.axis, event.caxis.value);
      return Result::None;
    default:
      return Result::None;
  }
}

}  // namespace engine
