// Actions made of actions: one after another (Sequence), all at once (Spawn), n times (Repeat) and for
// ever (RepeatForever). Children start when the container reaches them, so relative children read the
// node as the previous ones left it. A child of zero length plays once each time it is reached: a
// repeat-forever of instant actions runs them once per frame, never in a loop within one frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/actions/Action.h"

namespace engine {

using ActionList = std::vector<std::unique_ptr<Action>>;

// Builds a list from any number of actions (nulls are left out).
template <class... A>
ActionList actionList(std::unique_ptr<A>... actions) {
  ActionList list;
  (list.push_back(std::move(actions)), ...);
  std::erase(list, nullptr);
  return list;
}

class Sequence : public Action {
 public:
  explicit Sequence(ActionList actions);
  Sequence(const Sequence& other);
  static std::unique_ptr<Sequence> create(ActionList actions) { return std::make_unique<Sequence>(std::move(actions)); }
  template <class... A>
  static std::unique_ptr<Sequence> of(std::unique_ptr<A>... actions) {
    return create(actionList(std::move(actions)...));
  }

  std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(*this); }
  void start(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  // A sequence that reaches a repeat-forever never ends; the children after it never run.
  bool isForever() const override { return endless_; }

 private:
  void runUntil(double time, size_t limit);

  ActionList actions_;
  size_t forever_ = 0;  // the first child that never ends, or the child count
  bool endless_ = false;
  double total_ = 0.0;
  size_t next_ = 0;
  double nextBegin_ = 0.0;  // where the next child starts in the sequence's time
  bool childStarted_ = false;
};

class Spawn : public Action {
 public:
  explicit Spawn(ActionList actions);
  Spawn(const Spawn& other);
  static std::unique_ptr<Spawn> create(ActionList actions) { return std::make_unique<Spawn>(std::move(actions)); }
  template <class... A>
  static std::unique_ptr<Spawn> of(std::unique_ptr<A>... actions) {
    return create(actionList(std::move(actions)...));
  }

  std::unique_ptr<Action> clone() const override { return std::make_unique<Spawn>(*this); }
  void start(Node* target) override;
  void step(float dt) override;
  // Lasts as long as its longest child; each child ends at its own length.
  void update(float t) override;
  void stop() override;
  bool isForever() const override { return endless_; }

 private:
  void runUntil(double time);

  ActionList actions_;
  bool endless_ = false;
  std::vector<bool> finished_;
};

class Repeat : public Action {
 public:
  Repeat(std::unique_ptr<Action> action, int times);
  Repeat(const Repeat& other);
  static std::unique_ptr<Repeat> create(std::unique_ptr<Action> action, int times);

  std::unique_ptr<Action> clone() const override { return std::make_unique<Repeat>(*this); }
  void start(Node* target) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  // Repeating an action that never ends is that action.
  bool isForever() const override { return endless_; }

 private:
  std::unique_ptr<Action> inner_;
  bool endless_ = false;
  int times_;
  int completed_ = 0;
  bool childStarted_ = false;
};

class RepeatForever : public Action {
 public:
  // A bound on whole cycles of a very short child within one long frame.
  static constexpr int kMaxCyclesPerStep = 1000;

  explicit RepeatForever(std::unique_ptr<Action> action);
  RepeatForever(const RepeatForever& other);
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<Action> action);

  std::unique_ptr<Action> clone() const override { return std::make_unique<RepeatForever>(*this); }
  void start(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  bool isForever() const override { return true; }

 private:
  std::unique_ptr<Action> inner_;
  bool innerEndless_ = false;
  double innerElapsed_ = 0.0;
};

}  // namespace engine
