// What the input router hands to handlers: touches (with their points in engine space and in the view),
// keys of our own set, and the event control a handler uses to stop the dispatch.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  int id = 0;
  Vec2 location;  // engine space: design units, origin bottom left
  Vec2 view;      // the view: design units, origin top left
  Vec2 start;     // engine space, where the touch began
  Vec2 previous;  // engine space, at the event before this one
};

// A touch point as the platform or an injected tap reports it: in the view (design units, origin top
// left) for the router, in window pixels (origin top left) for Application::handleTouches.
struct TouchPoint {
  int id = 0;
  Vec2 position;
};

// Letters, digits, Enter and the back key (Escape on the desktop).
// clang-format off
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Enter,
  Back,
};
// clang-format on

class InputEvent {
 public:
  // No handler after this one sees the event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// The common part of the handlers: whether the router still has it.
class InputHandler : public Ref {
 public:
  bool isRegistered() const { return registered_; }

 private:
  friend class InputRouter;
  bool registered_ = false;
};

// Touches one at a time. A touch goes to every handler's began, front-most first, until one claims it
// (returns true) with swallowing on; moved, ended and cancelled go only to the handlers that claimed it.
// swallowTouches is read after each call, so a handler may change it during its own call.
class TouchOneByOneHandler : public InputHandler {
 public:
  static RefPtr<TouchOneByOneHandler> create() { return makeRef<TouchOneByOneHandler>(); }

  std::function<bool(const Touch&, InputEvent&)> onBegan;
  std::function<void(const Touch&, InputEvent&)> onMoved;
  std::function<void(const Touch&, InputEvent&)> onEnded;
  std::function<void(const Touch&, InputEvent&)> onCancelled;
  bool swallowTouches = false;

  bool hasClaimed(int touchId) const;

 private:
  friend class InputRouter;
  std::vector<int> claimed_;
};

// All touches of an event at once (multi-touch widgets), minus those a one-by-one handler swallowed.
class TouchAllAtOnceHandler : public InputHandler {
 public:
  static RefPtr<TouchAllAtOnceHandler> create() { return makeRef<TouchAllAtOnceHandler>(); }

  std::function<void(const std::vector<Touch>&, InputEvent&)> onBegan;
  std::function<void(const std::vector<Touch>&, InputEvent&)> onMoved;
  std::function<void(const std::vector<Touch>&, InputEvent&)> onEnded;
  std::function<void(const std::vector<Touch>&, InputEvent&)> onCancelled;
};

class KeyHandler : public InputHandler {
 public:
  static RefPtr<KeyHandler> create() { return makeRef<KeyHandler>(); }

  std::function<void(Key, InputEvent&)> onPressed;
  std::function<void(Key, InputEvent&)> onReleased;
};

}  // namespace engine
