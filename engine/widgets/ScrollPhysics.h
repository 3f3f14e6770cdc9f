// One axis of scrolling: the offset from the start of the content (0) to its end (the range), moved by
// dragging, by inertia after a fling, by timed scrolls, by bouncing back from beyond an end and by
// settling onto a snap target. Pure state stepped with the frame time, so a list behaves the same in
// every run with the same touches.
#pragma once

#include <functional>
#include <vector>

namespace engine::ui {

class ScrollPhysics {
 public:
  static constexpr float kDecayPerSecond = 0.05f;  // velocity left after one second of inertia
  static constexpr float kStopSpeed = 15.0f;       // pixels per second below which inertia ends
  static constexpr float kSpring = 12.0f;          // settle and bounce-back rate per second
  static constexpr float kOvershootResistance = 0.5f;
  static constexpr size_t kVelocitySamples = 4;  // frames of drag the fling speed is averaged over

  // The offset a list at rest should move to (snapping); clamped to the range afterwards.
  using SnapFunction = std::function<float(float offset)>;

  void setRange(float range);
  float range() const { return range_; }
  void setBounce(bool on) { bounce_ = on; }
  bool bounce() const { return bounce_; }
  void setInertia(bool on) { inertia_ = on; }
  bool inertia() const { return inertia_; }
  void setSnap(SnapFunction snap) { snap_ = std::move(snap); }

  float offset() const { return offset_; }
  // 0 at the start, 100 at the end; 0 when there is nothing to scroll.
  float percent() const;
  float velocity() const { return velocity_; }

  // Moves at once and stops any motion.
  void jumpTo(float offset);
  // Moves over the time, easing out when attenuated; no time jumps.
  void scrollTo(float offset, float seconds, bool attenuated);

  void beginDrag();
  // A finger movement along the axis, in offset units (positive towards the end).
  void drag(float delta);
  void endDrag();
  bool isDragging() const { return state_ == State::Dragging; }

  // Advances the motion by dt seconds. True while something still moves.
  bool step(float dt);
  bool isMoving() const { return state_ != State::Idle && state_ != State::Dragging; }

 private:
  enum class State { Idle, Dragging, Inertia, Settling, Animating };

  float clamp(float offset) const;
  float restTarget() const;

  float range_ = 0;
  bool bounce_ = true;
  bool inertia_ = true;
  SnapFunction snap_;

  State state_ = State::Idle;
  float offset_ = 0;
  float velocity_ = 0;
  float pendingDelta_ = 0;
  std::vector<float> deltas_;  // per frame while dragging
  std::vector<float> times_;
  float animationFrom_ = 0, animationTo_ = 0, animationTime_ = 0, animationElapsed_ = 0;
  bool animationEased_ = false;
};

}  // namespace engine::ui
