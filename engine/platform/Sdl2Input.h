// Turns SDL events into the application's input: the left mouse button and fingers become touches
// (window points mapped to the design through the exact fit), keyboard keys become our Key set through
// the player's key bindings, game controllers send the same keys (left stick and d-pad A, D, W, S;
// face buttons J, Y, U, I; shoulders H; Start Enter, Back Back) and come and go while the game runs,
// minimising or losing focus sends the application to the background and restoring or regaining focus
// brings it back. A game key held by several keys or buttons at once is pressed by the first and
// released by the last. Kept apart from the window so it can be fed events in tests.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/platform/KeyBindings.h"

namespace engine {

class Sdl2Input {
 public:
  enum class Result { None, Quit, Resized, ToggleFullscreen };

  Sdl2Input() = default;
  ~Sdl2Input();
  Sdl2Input(const Sdl2Input&) = delete;
  Sdl2Input& operator=(const Sdl2Input&) = delete;

  // windowWidth x windowHeight is the window in event units (fingers arrive normalised to 0..1).
  Result handle(const SDL_Event& event, Application& app, int windowWidth, int windowHeight);

  void setKeyBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
  static Key keyFor(SDL_Keycode code) { return KeyBindings::ownKey(code); }
  // The game key a controller button sends; Unknown for the buttons that send nothing.
  static Key keyForControllerButton(int button);
  bool inBackground() const { return background_; }
  size_t openControllers() const { return controllers_.size(); }

  // How far a stick must lean (of 32767) to press its direction, and how far back to release it.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 8000;

 private:
  // What holds a game key down: a keyboard key (device -1), or a button or stick direction of a
  // controller (its SDL instance id).
  using Source = std::pair<int, int>;

  void setBackground(Application& app, bool background);
  int touchIdFor(SDL_FingerID finger, bool release);
  void press(Application& app, Source source, Key key);
  void release(Application& app, Source source);
  void stickAxis(Application& app, int controller, int axis, int value);
  void addController(int deviceIndex);
  void removeController(Application& app, int instance);

  bool mouseDown_ = false;
  bool background_ = false;
  std::map<SDL_FingerID, int> fingers_;
  KeyBindings bindings_;
  std::map<Source, Key> held_;
  std::map<int, SDL_GameController*> controllers_;
};

}  // namespace engine
