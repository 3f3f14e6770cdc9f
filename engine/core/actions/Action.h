// The base of timed node actions. An action is built free of any node, binds to the node that runs it
// when it starts, and is driven either by time (step, for actions run directly by a node) or by
// progress (update, when a container or an ease drives it). clone() gives an independent copy with the
// same parameters and tag and no progress.
#pragma once

#include <memory>

namespace engine {

class Node;

class Action {
 public:
  static constexpr int kInvalidTag = -1;

  virtual ~Action() = default;
  Action& operator=(const Action&) = delete;

  virtual std::unique_ptr<Action> clone() const = 0;

  // Binds to the node and starts from the beginning. Relative actions read the node's state here.
  virtual void start(Node* target);
  // Advances by dt seconds. Finite actions turn the time into progress and call update().
  virtual void step(float dt);
  // Shows the state at progress t (0: start, 1: end; eases may pass slightly outside).
  virtual void update(float t) {}
  // Ends the action where it stands (a container stops its running child).
  virtual void stop();
  virtual bool isDone() const { return done_; }

  // Seconds; 0 for instant actions. Meaningless for actions that never end.
  float duration() const { return duration_; }
  // True for repeat-forever and for containers holding one: those never finish by themselves.
  virtual bool isForever() const { return false; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Node* target() const { return target_; }
  // Between start() and stop().
  bool isActive() const { return active_; }

 protected:
  explicit Action(float duration) : duration_(duration > 0 ? duration : 0.0f) {}
  Action(const Action& other) : duration_(other.duration_), tag_(other.tag_) {}

  Node* target_ = nullptr;
  float duration_ = 0.0f;
  double elapsed_ = 0.0;
  bool done_ = false;
  bool active_ = false;

 private:
  int tag_ = kInvalidTag;
};

// Gives an action class its clone(): the copy constructor copies the parameters and the tag only.
template <class Derived, class Base = Action>
class ActionClone : public Base {
 public:
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  using Base::Base;
  ActionClone(const ActionClone&) = default;
};

}  // namespace engine
