// A button (type index 1): the block's animation, which shows a press look while a finger is on it (the
// press node action, the block's second animation, or a shrink to 0.7), the five touch callbacks, a
// click node action, and a control key it feeds to the player-control table (the fight's buttons). One
// finger at a time, or, in multi-touch mode, alongside other fingers on other controls (the joystick).
#pragma once

#include <string>

#include "component/control/ControlManager.h"
#include "component/ui/UIControlData.h"
#include "game/ui/UIAniBox.h"

namespace moq {

class UIButton : public UIAniBox {
 public:
  enum Field {
    PressAction = 3,
    ReleaseAction = 4,
    TouchMode = 5,
    ControlKey = 6,
    ClickAction = 7,
    Swallow = 8,
    PressLook = 9,
  };
  enum Look { ScaleLook = 0, SecondOnce = 1, SecondLoop = 2 };
  static constexpr int kMultiTouch = 1;
  static constexpr float kPressScale = 0.7f;
  static constexpr float kLookSeconds = 0.05f;
  // A release farther than this from the press on either axis is no click.
  static constexpr float kClickDistance = 40;
  // Two presses this few frames apart are a double tap.
  static constexpr int kDoubleTapFrames = 5;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  // A button from a block alone (touch mode 1: multi-touch, else single).
  static engine::RefPtr<UIButton> createWith(int formIndex, int blockIndex, int touchMode);
  // A button showing an animation file alone (action, play state; "" for none): no block, no record,
  // the scale press look. It has no size of its own: the code that makes it sizes it (setContentSize),
  // and until then it takes no touch.
  static engine::RefPtr<UIButton> createWith(const std::string& file, int action, kx::AniPlayState playState,
                                             int touchMode);

  // For a multi-touch button, whether it takes touches; otherwise the touch-block layer of every control.
  void setTouchEnable(bool enable) override;
  bool isTouchEnable() const override;

  bool isPressed() const { return pressed_; }
  bool isMultiTouch() const { return multiTouch_; }
  int getControlKey() const { return controlKey_; }
  int getPressLookMode() const { return pressLook_; }
  void update(float dt) override;

 private:
  void readButtonRecord(const kx::UISourceControlData& record);
  void readLooks();
  // Touch mode 1 listens alongside other fingers, any other mode alone (swallowing when asked); the
  // per-frame update starts.
  void listen(int touchMode, bool swallow);
  void listenSingle(bool swallow);
  void listenMulti();
  // What every touch-began asks before the button takes it.
  bool canTake(engine::Vec2 world) const;
  void press(engine::Vec2 world, bool onPlayer);
  void showPressLook(bool onPlayer);
  void showReleaseLook(bool onPlayer);
  // A finger that left the button (or a touch the system took back).
  void cancelPress(bool onPlayer);
  void endPress(engine::Vec2 world, bool onPlayer, bool clickRule);
  void forward(kx::ControlManager::ControlState state, bool on) const;

  int pressAction_ = -1;
  int releaseAction_ = -1;
  int clickAction_ = -1;
  int controlKey_ = -1;
  int pressLook_ = ScaleLook;
  kx::AnimationID normalLook_;
  kx::AnimationID pressedLook_;
  bool multiTouch_ = false;
  bool multiEnabled_ = true;

  bool pressed_ = false;
  engine::Vec2 start_;
  int trackedTouch_ = -1;
  int frame_ = 0;
  // Far enough back that the first press is never a double tap.
  int lastBegan_ = -1000;
  bool doubleFired_ = false;
};

}  // namespace moq
