// Scrolling motion: drag with resistance past the ends, exponential inertia, spring settling.
#include "engine/widgets/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Keeps one scroll offset between 0 and range_ and moves it through a small set of states. Between
// beginDrag and endDrag, drag moves the offset at once while step records samples for the release
// speed. After release, step carries the motion through Inertia and Settling to Idle, or runs a
// timed animation started by scrollTo. The owner must therefore call step each frame, during a
// drag as well. A range that shrinks under a resting offset makes it settle back inside.
void ScrollPhysics::setRange(float range) {
  range_ = std::max(0.0f, std::isfinite(range) ? range : 0.0f);
  if (state_ == State::Idle && offset_ != clamp(offset_)) state_ = State::Settling;
}

float ScrollPhysics::clamp(float offset) const {
  return std::clamp(offset, 0.0f, range_);
}

float ScrollPhysics::percent() const {
  return range_ <= 0 ? 0.0f : std::clamp(offset_ * 100.0f / range_, 0.0f, 100.0f);
}

void ScrollPhysics::jumpTo(float offset) {
  offset_ = clamp(std::isfinite(offset) ? offset : 0.0f);
  velocity_ = 0;
  state_ = State::Idle;
}

void ScrollPhysics::scrollTo(float offset, float seconds, bool attenuated) {
  // Written as a negation so that NaN also takes the jump and the division by the duration in step
  // stays valid.
  if (!(seconds > 0)) {
    jumpTo(offset);
    return;
  }
  animationFrom_ = offset_;
  animationTo_ = clamp(std::isfinite(offset) ? offset : 0.0f);
  animationTime_ = seconds;
  animationElapsed_ = 0;
  animationEased_ = attenuated;
  velocity_ = 0;
  state_ = State::Animating;
}

void ScrollPhysics::beginDrag() {
  state_ = State::Dragging;
  velocity_ = 0;
  pendingDelta_ = 0;
  deltas_.clear();
  times_.clear();
}

void ScrollPhysics::drag(float delta) {
  if (state_ != State::Dragging || !std::isfinite(delta)) return;
  const bool outside = offset_ + delta < 0 || offset_ + delta > range_;
  if (outside && !bounce_) {
    const float before = offset_;
    offset_ = clamp(offset_ + delta);
    // Counts the distance the content really moved, so pushing against a hard end adds no release
    // speed.
    pendingDelta_ += offset_ - before;
    return;
  }
  // Past an end the content follows the finger at half speed, so it feels held back.
  const float applied = outside ? delta * kOvershootResistance : delta;
  offset_ += applied;
  pendingDelta_ += applied;
}

void ScrollPhysics::endDrag() {
  if (state_ != State::Dragging) return;
  float distance = 0, time = 0;
  for (size_t i = 0; i < deltas_.size(); ++i) distance += deltas_[i], time += times_[i];
  distance += pendingDelta_;
  // Average speed over the recent samples: 10 units in 0.05 seconds give 200 per second. A drag
  // released before a step has no time and so no speed.
  velocity_ = inertia_ && time > 0 ? distance / time : 0.0f;
  state_ = std::fabs(velocity_) > kStopSpeed ? State::Inertia : State::Settling;
}

float ScrollPhysics::restTarget() const {
  float target = clamp(offset_);
  // The snap function is asked when the offset lies within the range; past an end, that end is the
  // target. Its answer is clamped, so an item near the end cannot pull the content beyond it.
  if (snap_ && target == offset_) target = clamp(snap_(offset_));
  return target;
}

bool ScrollPhysics::step(float dt) {
  if (!(dt > 0)) return isMoving();
  switch (state_) {
    case State::Idle:
      return false;
    case State::Dragging:
      // Several drag calls may fall between two steps; they are summed into one sample paired with
      // this dt.
      deltas_.push_back(pendingDelta_);
      times_.push_back(dt);
      pendingDelta_ = 0;
      if (deltas_.size() > kVelocitySamples) {
        deltas_.erase(deltas_.begin());
        times_.erase(times_.begin());
      }
      return false;
    case State::Animating: {
      animationElapsed_ = std::min(animationTime_, animationElapsed_ + dt);
      float t = animationElapsed_ / animationTime_;
      // Fast start, slow finish: halfway through the time, t = 0.5 becomes 1 - 0.125 = 0.875 of
      // the way.
      if (animationEased_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
      offset_ = animationFrom_ + (animationTo_ - animationFrom_) * t;
      if (animationElapsed_ >= animationTime_) {
        offset_ = animationTo_;
        state_ = State::Idle;
      }
      return state_ != State::Idle;
    }
    case State::Inertia: {
      offset_ += velocity_ * dt;
      const bool outside = offset_ < 0 || offset_ > range_;
      if (outside && !bounce_) {
        offset_ = clamp(offset_);
        // Without bounce the content stops dead at the end; the zero speed then leads into
        // Settling below.
        velocity_ = 0;
      } else {
        // Past an end the content brakes much harder, then springs back.
        velocity_ *= std::pow(outside ? kDecayPerSecond * kDecayPerSecond * kDecayPerSecond : kDecayPerSecond, dt);
      }
      if (std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        state_ = State::Settling;
      }
      return true;
    }
    case State::Settling: {
      const float target = restTarget();
      const float gap = target - offset_;
      // Closing a fraction of the gap each step would creep towards the target, so the last half
      // unit is taken at once.
      if (std::fabs(gap) < 0.5f) {
        offset_ = target;
        state_ = State::Idle;
        return false;
      }
      // The cap at 1 keeps a long frame from overshooting the target.
      offset_ += gap * std::min(1.0f, dt * kSpring);
      return true;
    }
  }
  return false;
}

}  // namespace engine::ui
