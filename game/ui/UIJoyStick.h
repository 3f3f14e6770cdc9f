// The on-screen joystick (type index 10): a base and a thumb animation; a finger inside the circle
// pulls the thumb, and the direction (degrees clockwise from straight up) and strength (percent of the
// radius, squared) go to the player-control table with press, hold, release and double tap. One finger
// at a time, or, in multi-touch mode, one finger among others (the fight's buttons).
#pragma once

#include <string>

#include "component/control/ControlManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"

namespace moq {

class UIJoyStick : public kx::UIBase {
 public:
  enum Field { ControlKey = 3, TouchMode = 4 };
  static constexpr int kMultiTouch = 1;
  // A joystick from the data steps its thumb at this interval; one made in code every frame.
  static constexpr float kUpdateSeconds = 0.05f;
  // Double taps: fewer update steps than these between two presses.
  static constexpr int kSingleDoubleTapSteps = 8;
  static constexpr int kMultiDoubleTapSteps = 5;

  // Active at once; single touch unless the optional field 4 is 1.
  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  // From a block alone: no record, no control key; stepped every frame.
  static engine::RefPtr<UIJoyStick> createWith(int formIndex, int blockIndex, int touchMode);

  // Listens and steps again (also after InActive).
  void Active();
  // Lets go first when a finger is on it, then stops listening and stepping.
  void InActive();
  bool isActive() const { return active_; }
  bool isTouching() const { return touching_; }

  // The unit vector from the centre towards the target; (0, 0) at the centre.
  engine::Vec2 getDirection() const;
  // 0 up, 90 right, 180 down, 270 left; 0 at the centre.
  float getDegree() const;
  // Squared distance over squared radius, in percent: 0 at the centre, 100 on the rim.
  int getStrength() const;
  float getRadius() const { return radius_; }
  // Node space: the centre is the control's origin.
  engine::Vec2 getTarget() const { return target_; }
  kx::AniPlayer* getThumb() const { return thumb_.get(); }

 private:
  void build(const std::string& form, const std::string& element, int touchMode);
  void step();
  void listenSingle();
  void listenMulti();
  void begin(engine::Vec2 local, int doubleSteps);
  void moveTo(engine::Vec2 local);
  void finish(bool reportFirst);
  void forwardJoy(kx::ControlManager::ControlState state, bool on, bool withValues) const;

  engine::RefPtr<kx::AniPlayer> base_;
  engine::RefPtr<kx::AniPlayer> thumb_;
  float radius_ = 0;
  engine::Vec2 target_;
  bool active_ = false;
  bool touching_ = false;
  int touchMode_ = 0;
  int trackedTouch_ = -1;
  int counter_ = 0;
  int lastBegan_ = 0;
  bool doubleConsumed_ = true;
  int controlKey_ = -1;
  float interval_ = kUpdateSeconds;
};

}  // namespace moq
