/*
 * Containers turn their own time into progress for their children and take each one through start,
 * updates, a last update at 1 and stop. Finite containers leave step to the base class and do
 * their work in update. Those with a never-ending child override step and pass that child raw
 * frame time instead. A child's update may stop the whole run, so the loops check active_ before
 * they go on to another child.
 */
#include "engine/core/actions/Containers.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Children are owned through unique_ptr, so a copied container needs clones of its own. The list
// must hold no nulls, which the constructors ensure by erasing them.
ActionList cloneAll(const ActionList& actions) {
  ActionList copies;
  copies.reserve(actions.size());
  for (const auto& action : actions) copies.push_back(action->clone());
  return copies;
}

size_t firstForever(const ActionList& actions) {
  for (size_t i = 0; i < actions.size(); ++i) {
    if (actions[i]->isForever()) return i;
  }
  return actions.size();
}

// Progress of a child at a time within its parent; a child of zero length is at its end once reached.
float progress(double time, double begin, double length) {
  return length > 0 ? static_cast<float>((time - begin) / length) : 1.0f;
}

}  // namespace

// --- Sequence

Sequence::Sequence(ActionList actions) : Action(0.0f), actions_(std::move(actions)) {
  // Nulls go first, because the search for an endless child and the sum below dereference every
  // entry.
  std::erase(actions_, nullptr);
  forever_ = firstForever(actions_);
  endless_ = forever_ < actions_.size();
  // Only children ahead of the endless one count: lengths 1 and 2 followed by a repeat-forever
  // give a total_ of 3.
  for (size_t i = 0; i < forever_; ++i) total_ += actions_[i]->duration();
  duration_ = static_cast<float>(total_);
}

// The play position (next_, nextBegin_, childStarted_) is not copied, so a clone of a half-played
// sequence has to be started and then plays from its first child.
Sequence::Sequence(const Sequence& other)
    : Action(other),
      actions_(cloneAll(other.actions_)),
      forever_(other.forever_),
      endless_(other.endless_),
      total_(other.total_) {}

void Sequence::start(Node* target) {
  Action::start(target);
  next_ = 0;
  nextBegin_ = 0.0;
  childStarted_ = false;
}

// Plays all children due by the given time, so one long frame can finish several. With lengths
// 0.5, 0 and 1 and time 0.7, the first ends, the second starts and ends at 0.5, and the third
// starts and gets progress 0.2. Children from limit onwards are not touched.
void Sequence::runUntil(double time, size_t limit) {
  while (next_ < limit) {
    Action* child = actions_[next_].get();
    if (!childStarted_) {
      child->start(target_);
      childStarted_ = true;
    }
    const double length = child->duration();
    // The last child ends exactly at the total: the same sum in the same order.
    const double end = nextBegin_ + length;
    if (time >= end) {
      child->update(1.0f);
      child->stop();
      ++next_;
      nextBegin_ = end;
      childStarted_ = false;
      // The child may have ended the whole run (remove-self stops the node's actions).
      if (!active_) return;
      continue;
    }
    if (length > 0) child->update(progress(time, nextBegin_, length));
    return;
  }
}

void Sequence::update(float t) {
  if (isForever()) return;
  runUntil(t >= 1.0f ? total_ : t * total_, actions_.size());
}

void Sequence::step(float dt) {
  if (!isForever()) {
    Action::step(dt);
    return;
  }
  // The endless path bypasses the base step, so elapsed time is counted here.
  elapsed_ += dt;
  if (next_ < forever_) {
    runUntil(std::min(elapsed_, total_), forever_);
    if (!active_ || next_ < forever_) return;
  }
  Action* endless = actions_[forever_].get();
  if (!childStarted_) {
    endless->start(target_);
    childStarted_ = true;
    // The first step carries only the time left after the finite children: with total_ 3 and
    // elapsed_ 3.15 the endless child gets 0.15. Later frames pass dt whole.
    endless->step(static_cast<float>(elapsed_ - total_));
  } else {
    endless->step(dt);
  }
}

// Only the current child can be running: earlier ones were stopped as they finished, and later
// ones have not been started.
void Sequence::stop() {
  if (childStarted_ && next_ < actions_.size()) actions_[next_]->stop();
  childStarted_ = false;
  Action::stop();
}

// --- Spawn

Spawn::Spawn(ActionList actions) : Action(0.0f), actions_(std::move(actions)) {
  // Endless children are left out of the duration, and they switch the spawn to the stepping path
  // below.
  std::erase(actions_, nullptr);
  float longest = 0.0f;
  for (const auto& action : actions_) {
    if (action->isForever()) {
      endless_ = true;
    } else {
      longest = std::max(longest, action->duration());
    }
  }
  duration_ = longest;
}

Spawn::Spawn(const Spawn& other) : Action(other), actions_(cloneAll(other.actions_)), endless_(other.endless_) {}

void Spawn::start(Node* target) {
  Action::start(target);
  // Sized afresh on each start, so a spawn that is repeated plays all its children again.
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) action->start(target);
}

void Spawn::runUntil(double time) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    Action* child = actions_[i].get();
    if (finished_[i] || child->isForever()) continue;
    const double length = child->duration();
    if (time >= length) {
      // Marked before the last update: if that update stops the spawn, stop skips this child,
      // which is stopped just below anyway.
      finished_[i] = true;
      child->update(1.0f);
      child->stop();
    } else {
      child->update(progress(time, 0.0, length));
    }
    if (!active_) return;
  }
}

void Spawn::update(float t) {
  if (isForever()) return;
  runUntil(t >= 1.0f ? static_cast<double>(duration_) : t * static_cast<double>(duration_));
}

void Spawn::step(float dt) {
  if (!isForever()) {
    Action::step(dt);
    return;
  }
  // Finite children are driven by the elapsed time and endless ones by the frame's dt. The run
  // goes on after the longest finite child has ended.
  elapsed_ += dt;
  runUntil(elapsed_);
  for (auto& action : actions_) {
    if (!active_) return;
    if (action->isForever()) action->step(dt);
  }
}

void Spawn::stop() {
  // finished_ gets its size in start, so the guard also keeps a spawn that is not running from
  // indexing an empty vector.
  if (active_) {
    for (size_t i = 0; i < actions_.size(); ++i) {
      if (!finished_[i]) actions_[i]->stop();
    }
  }
  Action::stop();
}

// --- Repeat

Repeat::Repeat(std::unique_ptr<Action> action, int times)
    : Action(action->duration() * static_cast<float>(std::max(times, 0))),
      inner_(std::move(action)),
      endless_(inner_->isForever()),
      times_(std::max(times, 0)) {}

Repeat::Repeat(const Repeat& other)
    : Action(other), inner_(other.inner_->clone()), endless_(other.endless_), times_(other.times_) {}

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<Action> action, int times) {
  // The constructor reads the action's duration straight away, so null has to be caught before it.
  if (!action) return nullptr;
  return std::make_unique<Repeat>(std::move(action), times);
}

void Repeat::start(Node* target) {
  Action::start(target);
  completed_ = 0;
  childStarted_ = false;
  // An endless child is started here because update, which starts finite children, does nothing
  // for it. times_ then has no effect.
  if (isForever()) {
    inner_->start(target);
    childStarted_ = true;
  }
}

void Repeat::step(float dt) {
  if (isForever()) {
    inner_->step(dt);
    return;
  }
  Action::step(dt);
}

// Rounds are found from the total time. With a child of length 2, times_ 3 and t 0.5, the time is
// 3: the first round ends, the second starts and gets progress 0.5. A child of zero length plays
// all its rounds in a single update.
void Repeat::update(float t) {
  if (isForever()) return;
  const double length = inner_->duration();
  const double time = t >= 1.0f ? times_ * length : t * (times_ * length);
  while (completed_ < times_) {
    if (!childStarted_) {
      inner_->start(target_);
      childStarted_ = true;
    }
    // At full progress the time is times_ * length, the same product as the last round's bound, so
    // rounding cannot leave that round unfinished.
    if (time >= (completed_ + 1) * length) {
      inner_->update(1.0f);
      inner_->stop();
      ++completed_;
      childStarted_ = false;
      if (!active_) return;
      continue;
    }
    inner_->update(progress(time, completed_ * length, length));
    return;
  }
}

void Repeat::stop() {
  if (childStarted_) inner_->stop();
  childStarted_ = false;
  Action::stop();
}

// --- RepeatForever

RepeatForever::RepeatForever(std::unique_ptr<Action> action)
    : Action(0.0f), inner_(std::move(action)), innerEndless_(inner_->isForever()) {}

RepeatForever::RepeatForever(const RepeatForever& other)
    : Action(other), inner_(other.inner_->clone()), innerEndless_(other.innerEndless_) {}

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<Action> action) {
  if (!action) return nullptr;
  return std::make_unique<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
  Action::start(target);
  innerElapsed_ = 0.0;
  inner_->start(target);
}

void RepeatForever::step(float dt) {
  if (innerEndless_) {
    inner_->step(dt);
    return;
  }
  const double length = inner_->duration();
  if (length <= 0) {
    // One cycle per frame, however short the child.
    inner_->update(1.0f);
    inner_->stop();
    if (active_) inner_->start(target_);
    return;
  }
  // Time beyond a cycle is kept for the next one, so cycles do not drift against the clock. With
  // length 0.5 and a first step of 1.2, two cycles end, 0.2 remains and the child gets progress
  // 0.4.
  innerElapsed_ += dt;
  int cycles = 0;
  while (innerElapsed_ >= length) {
    inner_->update(1.0f);
    inner_->stop();
    if (!active_) return;
    innerElapsed_ -= length;
    // Starting again makes a relative child read the node as the last cycle left it, so a repeated
    // MoveBy keeps travelling.
    inner_->start(target_);
    if (++cycles == kMaxCyclesPerStep) {
      // Whole cycles beyond the bound are dropped, but the position within the cycle is kept.
      innerElapsed_ = std::fmod(innerElapsed_, length);
      break;
    }
  }
  inner_->update(static_cast<float>(innerElapsed_ / length));
}

void RepeatForever::stop() {
  if (active_) inner_->stop();
  Action::stop();
}

}  // namespace engine
