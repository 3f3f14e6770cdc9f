/*
 * Delivers queued touches and keys to handlers that belong to scene nodes, front-most node first.
 * For each event it builds a ranked list of targets from the running scene; touches pass the
 * one-by-one handlers, and those not swallowed go on to the all-at-once handlers. The active
 * touches and the claims kept in the handlers link later phases to their began. Callbacks may add
 * or remove handlers, because dispatch walks its own list and checks registered_ before each call.
 */
#include "engine/core/InputRouter.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"

namespace engine {

namespace {

// Marks an owner that the walk through the running scene has not reached; its handlers get no
// events.
constexpr size_t kNotInScene = static_cast<size_t>(-1);

// Numbers every node in draw order; owners of handlers note theirs.
void numberInDrawOrder(Node& node, std::unordered_map<const Node*, size_t>& owners, size_t& next) {
  // Sorting comes first because the loop below stops at the first child whose z order is not
  // negative.
  node.sortChildren();
  const auto& children = node.children();
  size_t i = 0;
  // Children with negative z are drawn behind their parent and get lower numbers: a node with one
  // child at -1 and one at 0 is numbered 1, its children 0 and 2.
  for (; i < children.size() && children[i]->localZOrder() < 0; ++i) numberInDrawOrder(*children[i], owners, next);
  if (auto it = owners.find(&node); it != owners.end()) it->second = next;
  ++next;
  for (; i < children.size(); ++i) numberInDrawOrder(*children[i], owners, next);
}

}  // namespace

bool TouchOneByOneHandler::hasClaimed(int touchId) const {
  return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

InputRouter& InputRouter::shared() {
  // Never destroyed: its handlers may refer to objects that are gone at exit.
  static auto* router = new InputRouter;
  return *router;
}

void InputRouter::addEntry(Node* node, RefPtr<InputHandler> handler, Kind kind) {
  if (!node || !handler) return;
  // The flag stays set until the handler is removed, so it belongs to one node at a time and can
  // be added again afterwards.
  if (handler->registered_) {
    log("InputRouter: a handler can be added only once");
    return;
  }
  handler->registered_ = true;
  // The weak reference lets the node go while its handler is still listed; targets() drops such
  // entries.
  entries_.push_back({std::move(handler), kind, WeakRef<Node>(node)});
}

void InputRouter::remove(InputHandler* handler) {
  if (!handler || !handler->registered_) return;
  // Cleared before the erase, which may release the last reference to the handler. A dispatch
  // already under way sees the flag and skips it.
  handler->registered_ = false;
  std::erase_if(entries_, [handler](const Entry& e) { return e.handler.get() == handler; });
}

void InputRouter::removeAllFor(const Node* node) {
  std::erase_if(entries_, [node](const Entry& e) {
    if (e.node.get() != node) return false;
    e.handler->registered_ = false;
    return true;
  });
}

std::vector<InputRouter::Target> InputRouter::targets() {
  std::erase_if(entries_, [](const Entry& e) {
    if (!e.node.expired()) return false;
    e.handler->registered_ = false;
    return true;
  });
  const Application* app = Application::instance();
  Scene* scene = app ? app->runningScene() : nullptr;
  if (!scene || entries_.empty()) return {};

  std::unordered_map<const Node*, size_t> owners;
  // Handlers on the same node share one map entry and so one rank.
  for (const Entry& e : entries_) owners.emplace(e.node.get(), kNotInScene);
  size_t next = 0;
  numberInDrawOrder(*scene, owners, next);

  struct Ranked {
    size_t rank;
    Target target;
  };
  std::vector<Ranked> ranked;
  for (const Entry& e : entries_) {
    const size_t rank = owners[e.node.get()];
    // The target holds the handler itself, so a callback may remove any handler while the list is
    // being walked.
    if (rank != kNotInScene) ranked.push_back({rank, {e.handler, e.kind, e.node.lock()}});
  }
  // A higher number was drawn later and lies in front, so it comes first. The stable sort keeps
  // handlers of one node in the order they were added.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
  std::vector<Target> result;
  result.reserve(ranked.size());
  for (Ranked& r : ranked) result.push_back(std::move(r.target));
  return result;
}

std::vector<Touch> InputRouter::trackTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  const Application* app = Application::instance();
  const float designHeight = app ? app->viewport().designSize().height : DesignViewport::kDefaultDesignSize.height;
  std::vector<Touch> touches;
  for (const TouchPoint& point : points) {
    // Flips y from top left to bottom left: with a design height of 480, a view y of 100 becomes
    // 380.
    const Vec2 location{point.position.x, designHeight - point.position.y};
    if (phase == TouchPhase::Began) {
      Touch touch{point.id, location, point.position, location, location};
      active_[point.id] = touch;
      // A new touch under an old id starts with no claims.
      for (const Entry& e : entries_) {
        // Needed when an id begins again without an end in between; a handler would otherwise go
        // on receiving a touch it never accepted.
        if (e.kind == Kind::OneByOne) std::erase(static_cast<TouchOneByOneHandler&>(*e.handler).claimed_, point.id);
      }
      touches.push_back(touch);
      continue;
    }
    auto it = active_.find(point.id);
    if (it == active_.end()) continue;  // no began was seen for it
    // Must be taken before location is overwritten. The start point stays as began set it.
    it->second.previous = it->second.location;
    it->second.location = location;
    it->second.view = point.position;
    touches.push_back(it->second);
  }
  return touches;
}

bool InputRouter::dispatchOneByOne(TouchPhase phase, const std::vector<Touch>& touches,
                                   const std::vector<Target>& targets, std::vector<bool>& swallowed) {
  // One event serves all touches of the call, so stopping it during the first touch also ends the
  // dispatch for the others and for the all-at-once handlers.
  InputEvent event;
  for (size_t i = 0; i < touches.size(); ++i) {
    const Touch& touch = touches[i];
    for (const Target& target : targets) {
      if (target.kind != Kind::OneByOne || !target.handler->registered_) continue;
      auto& handler = static_cast<TouchOneByOneHandler&>(*target.handler);
      bool claimed = false;
      if (phase == TouchPhase::Began) {
        if (handler.onBegan && handler.onBegan(touch, event)) {
          // Recorded before the stop check below, so a handler that claims a touch and also stops
          // the event still gets its moves and its end.
          handler.claimed_.push_back(touch.id);
          claimed = true;
        }
      } else if (handler.hasClaimed(touch.id)) {
        claimed = true;
        const auto& callback = phase == TouchPhase::Moved   ? handler.onMoved
                               : phase == TouchPhase::Ended ? handler.onEnded
                                                            : handler.onCancelled;
        if (callback) callback(touch, event);
      }
      if (event.isStopped()) return false;
      // Read now: the handler may have changed it during its call.
      if (claimed && handler.swallowTouches) {
        // The index matches the one in touches, which lets the caller filter out this touch.
        // Handlers further back do not see it in this phase; the remaining touches go on.
        swallowed[i] = true;
        break;
      }
    }
  }
  return true;
}

void InputRouter::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch>& touches,
                                    const std::vector<Target>& targets) {
  // Everything was swallowed, so the handlers are not called with an empty list.
  if (touches.empty()) return;
  InputEvent event;
  for (const Target& target : targets) {
    if (target.kind != Kind::AllAtOnce || !target.handler->registered_) continue;
    auto& handler = static_cast<TouchAllAtOnceHandler&>(*target.handler);
    const auto& callback = phase == TouchPhase::Began   ? handler.onBegan
                           : phase == TouchPhase::Moved ? handler.onMoved
                           : phase == TouchPhase::Ended ? handler.onEnded
                                                        : handler.onCancelled;
    if (callback) callback(touches, event);
    if (event.isStopped()) return;
  }
}

void InputRouter::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  ReleasePool::Scope scope;
  // Tracking comes before the target lookup, so positions stay current even when no scene is
  // running.
  const std::vector<Touch> touches = trackTouches(phase, points);
  if (touches.empty()) return;
  const std::vector<Target> list = targets();
  std::vector<bool> swallowed(touches.size(), false);
  if (dispatchOneByOne(phase, touches, list, swallowed)) {
    std::vector<Touch> rest;
    for (size_t i = 0; i < touches.size(); ++i) {
      if (!swallowed[i]) rest.push_back(touches[i]);
    }
    dispatchAllAtOnce(phase, rest, list);
  }
  // Runs after the callbacks, so activeTouch() and hasClaimed() still answer for the touch while
  // its end is handled. It also runs when a handler stopped the event; otherwise the claim would
  // outlive the touch.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const Touch& touch : touches) {
      active_.erase(touch.id);
      for (const Entry& e : entries_) {
        if (e.kind == Kind::OneByOne) std::erase(static_cast<TouchOneByOneHandler&>(*e.handler).claimed_, touch.id);
      }
    }
  }
}

void InputRouter::dispatchKey(Key key, bool pressed) {
  ReleasePool::Scope scope;
  const std::vector<Target> list = targets();
  InputEvent event;
  // Keys have no claims: a release goes to the handlers present now, whether or not they saw the
  // press.
  for (const Target& target : list) {
    if (target.kind != Kind::Keys || !target.handler->registered_) continue;
    auto& handler = static_cast<KeyHandler&>(*target.handler);
    const auto& callback = pressed ? handler.onPressed : handler.onReleased;
    if (callback) callback(key, event);
    if (event.isStopped()) return;
  }
}

void InputRouter::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
  if (!points.empty()) queue_.push_back({false, phase, std::move(points), Key::Unknown, false});
}

void InputRouter::queueKey(Key key, bool pressed) {
  queue_.push_back({true, TouchPhase::Began, {}, key, pressed});
}

void InputRouter::dispatchQueued() {
  // Events queued while these are handled wait for the next frame.
  std::vector<Queued> events;
  events.swap(queue_);
  // Each event looks up its targets anew, so a handler added by the first event can already
  // receive the second.
  for (const Queued& e : events) {
    // The listener sees each event before its handlers do, even one that nobody handles.
    if (listener_) listener_(e);
    if (e.isKey) {
      dispatchKey(e.key, e.pressed);
    } else {
      dispatchTouches(e.phase, e.points);
    }
  }
}

const Touch* InputRouter::activeTouch(int id) const {
  auto it = active_.find(id);
  // The pointer leads into the table of active touches, and its entry is erased once the end has
  // been dispatched. Copy the touch to keep it longer.
  return it == active_.end() ? nullptr : &it->second;
}

void InputRouter::reset() {
  // Handlers may be held elsewhere; clearing the flag lets them be added again.
  for (const Entry& e : entries_) e.handler->registered_ = false;
  entries_.clear();
  active_.clear();
  queue_.clear();
  listener_ = nullptr;
}

}  // namespace engine
