// Routes touches and keys to the handlers of nodes in the running scene, front-most node first (the
// reverse of draw order, worked out at each dispatch). A handler on the scene itself comes after every
// other node's and so sees whatever they let through (the scene-wide handler). Handlers of nodes that are
// not in the running scene are skipped; visibility is the handler's own business.
//
// Events from the platform are queued and dispatched at the input step of the frame, in arrival order.
// Injected touches (a simulated tap from an update) are dispatched at once; dispatch is re-entrant.
// A dispatch works on the handlers registered when it began: one added meanwhile waits for the next
// dispatch, one removed meanwhile is not called again. Nodes and handlers stay alive while they are
// dispatched to.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

class Scene;

class InputRouter {
 public:
  static InputRouter& shared();

  void add(Node* node, RefPtr<TouchOneByOneHandler> handler) { addEntry(node, std::move(handler), Kind::OneByOne); }
  void add(Node* node, RefPtr<TouchAllAtOnceHandler> handler) { addEntry(node, std::move(handler), Kind::AllAtOnce); }
  void add(Node* node, RefPtr<KeyHandler> handler) { addEntry(node, std::move(handler), Kind::Keys); }
  void remove(InputHandler* handler);
  void removeAllFor(const Node* node);
  size_t handlerCount() const { return entries_.size(); }

  // A queued event: a key, or touches of one phase.
  struct Queued {
    bool isKey = false;
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchPoint> points;
    Key key = Key::Unknown;
    bool pressed = false;
  };
  void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
  void queueKey(Key key, bool pressed);
  void dispatchQueued();
  // Sees each queued event as the input step dispatches it, before any handler does (input recording).
  // An empty function stops it.
  void setDispatchListener(std::function<void(const Queued&)> listener) { listener_ = std::move(listener); }

  void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  // The view's touch entry points for one touch (the simulated tap).
  void inject(TouchPhase phase, int id, Vec2 view) { dispatchTouches(phase, {{id, view}}); }
  void dispatchKey(Key key, bool pressed);

  // A touch that has begun and not yet ended, or nullptr.
  const Touch* activeTouch(int id) const;
  // Forgets handlers, queued events and active touches (tests).
  void reset();

 private:
  enum class Kind { OneByOne, AllAtOnce, Keys };
  struct Entry {
    RefPtr<InputHandler> handler;
    Kind kind = Kind::OneByOne;
    WeakRef<Node> node;
  };
  struct Target {
    RefPtr<InputHandler> handler;
    Kind kind;
    RefPtr<Node> node;
  };
  void addEntry(Node* node, RefPtr<InputHandler> handler, Kind kind);
  // The handlers of nodes in the running scene, front-most first (in order of adding within a node).
  std::vector<Target> targets();
  std::vector<Touch> trackTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  // Returns false when a handler stopped the event.
  bool dispatchOneByOne(TouchPhase phase, const std::vector<Touch>& touches, const std::vector<Target>& targets,
                        std::vector<bool>& swallowed);
  void dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch>& touches, const std::vector<Target>& targets);

  std::vector<Entry> entries_;
  std::map<int, Touch> active_;
  std::vector<Queued> queue_;
  std::function<void(const Queued&)> listener_;
};

}  // namespace engine
