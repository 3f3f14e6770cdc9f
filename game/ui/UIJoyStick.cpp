/*
 * Turns a finger's position within a block into a direction and a strength, shows it with a thumb
 * that eases towards the target, and passes it on to the control table. The listener chosen by the
 * touch mode calls begin, moveTo and finish, which set target_ and touching_; the scheduled step
 * reads both to move the thumb and repeat the held state. build has to run before Active, which
 * picks the listener from touchMode_ and starts the timer. Positions are relative to the control's
 * centre, so a zero target is the stick at rest.
 */
#include "game/ui/UIJoyStick.h"

#include <cmath>
#include <numbers>

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

using State = kx::ControlManager::ControlState;
// Active and InActive must use the same key, or the timer would go on after InActive.
constexpr const char* kStepKey = "joystick";

}  // namespace

engine::RefPtr<kx::UIBase> UIJoyStick::create(const std::string& form, const std::string& element,
                                              const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIJoyStick> stick = engine::makeRef<UIJoyStick>();
  stick->build(form, element, ui.fieldInt(record, TouchMode));
  // Field 0, the anchor, is not applied: the joystick stands on its block's centre.
  stick->setEnterActionId(ui.fieldInt(record, UIPlacement::kEnterActionField));
  stick->setOutActionId(ui.fieldInt(record, UIPlacement::kOutActionField));
  stick->controlKey_ = ui.fieldInt(record, ControlKey);
  // Comes after build, because Active chooses the listener from the touch mode stored there.
  stick->Active();
  return stick;
}

engine::RefPtr<UIJoyStick> UIJoyStick::createWith(int formIndex, int blockIndex, int touchMode) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIJoyStick> stick = engine::makeRef<UIJoyStick>();
  // Set before Active, which hands interval_ to the timer. controlKey_ keeps its -1 here, so
  // forwardJoy sends nothing for this stick.
  stick->interval_ = 0;
  stick->build(std::string(ui.getFormName(formIndex)), std::string(ui.getBlockName(formIndex, blockIndex)), touchMode);
  stick->Active();
  return stick;
}

void UIJoyStick::build(const std::string& form, const std::string& element, int touchMode) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  setUIElementName(form, element);
  const engine::Rect block = ui.getBlockRect(form, element);
  setBlockRect(block);
  setLocalZOrder(ui.getBlockDataByType(form, element, kx::FormDataType::ZOrder));
  const int left = ui.getBlockDataByType(form, element, kx::FormDataType::Left);
  const int top = ui.getBlockDataByType(form, element, kx::FormDataType::Top);
  const int width = ui.getBlockDataByType(form, element, kx::FormDataType::Width);
  const int height = ui.getBlockDataByType(form, element, kx::FormDataType::Height);
  // The radius keeps the half pixel that the centre drops: a width of 101 gives a radius of 50.5,
  // but a centre 50 right of the left edge. Top counts downwards while y grows upwards, so with a
  // design height of 640 a block at top 100, 200 high, is centred at y = 440.
  radius_ = float(width) * 0.5f;
  // The centre in whole pixels, as the editor halves the block.
  const engine::Vec2 centre(float(left + width / 2),
                            kx::GlobleConfig::getInstance().designSize.height - float(top + height / 2));
  setPosition(centre);
  setHomePosition(centre);
  setContentSize({2 * radius_, 2 * radius_});
  if (ui.getBlockDataByType(form, element, kx::FormDataType::Hidden) == 1) setVisible(false);
  base_ = UIPlacement::createBlockAnimation(*this);
  thumb_ = UIPlacement::createSecondBlockAnimation(*this, false);
  if (base_) addChild(base_, 0);
  if (thumb_) addChild(thumb_, 1);
  touchMode_ = touchMode;
}

// A call while already active changes nothing, so neither the timer nor the listener is set up
// twice.
void UIJoyStick::Active() {
  if (active_) return;
  active_ = true;
  counter_ = 0;
  trackedTouch_ = -1;
  if (touchMode_ == kMultiTouch) {
    listenMulti();
  } else {
    listenSingle();
  }
  schedule(kStepKey, interval_, [this](float) { step(); });
}

void UIJoyStick::InActive() {
  if (!active_) return;
  // A finger still on it lets go first, so the hero is not left holding the stick.
  if (touching_) finish(false);
  active_ = false;
  unschedule(kStepKey);
  setTouchListener(engine::RefPtr<engine::TouchOneByOneHandler>());
}

void UIJoyStick::step() {
  ++counter_;
  // Covers half of the remaining distance per step: with the target at 40 the thumb goes 0, 20,
  // 30, 35. It runs before the touching_ check so that the thumb also glides back to the centre
  // after a release.
  if (thumb_) thumb_->setPosition(thumb_->position() + (target_ - thumb_->position()) * 0.5f);
  if (!touching_) return;
  callTouching();
  forwardJoy(State::Held, true, true);
}

engine::Vec2 UIJoyStick::getDirection() const {
  const float length = std::hypot(target_.x, target_.y);
  // At the centre there is no direction, and dividing by the length would give NaN.
  if (length == 0) return {};
  return {target_.x / length, target_.y / length};
}

float UIJoyStick::getDegree() const {
  if (target_.x == 0 && target_.y == 0) return 0;
  // With x as the first argument the angle runs clockwise from straight up: (1, 0) gives 90, while
  // (-1, 0) gives -90 and is wrapped to 270 below.
  float degree = std::atan2(target_.x, target_.y) * 180.0f / std::numbers::pi_v<float>;
  if (degree < 0) degree += 360.0f;
  return degree;
}

int UIJoyStick::getStrength() const {
  if (radius_ <= 0) return 0;
  // Squared, so it rises slowly near the centre: with a radius of 100, a target of (30, 40) is
  // half way out and gives 25. The fraction is cut off.
  return int((target_.x * target_.x + target_.y * target_.y) * 100.0f / (radius_ * radius_));
}

void UIJoyStick::forwardJoy(State state, bool on, bool withValues) const {
  if (controlKey_ < 0) return;
  kx::ControlManager::getInstance().setJoyState(controlKey_, state, on, withValues ? int(getDegree()) : 0,
                                                withValues ? getStrength() : 0);
}

void UIJoyStick::begin(engine::Vec2 local, int doubleSteps) {
  touching_ = true;
  target_ = local;
  callTouchEnter();
  forwardJoy(State::Pressed, true, true);
  forwardJoy(State::Held, true, true);
  if (!hasTouchDoubleCallback()) return;
  // doubleConsumed_ starts true, so a first press just records its step. A second press fewer than
  // doubleSteps later is the double tap and marks the pair as used; a quick third press then opens
  // a new pair instead of counting as another double tap.
  if (!doubleConsumed_ && counter_ - lastBegan_ < doubleSteps) {
    doubleConsumed_ = true;
    callTouchDouble();
    forwardJoy(State::DoubleTap, true, true);
  } else {
    doubleConsumed_ = false;
    lastBegan_ = counter_;
  }
}

void UIJoyStick::moveTo(engine::Vec2 local) {
  const float length = std::hypot(local.x, local.y);
  // Beyond the rim the thumb stays on it, following the finger's direction.
  target_ = length > radius_ && length > 0 ? local * (radius_ / length) : local;
}

void UIJoyStick::finish(bool reportFirst) {
  // A single touch reports its release at the centre (strength 0), a multi-touch one where it was.
  if (reportFirst) callTouchEnd();
  touching_ = false;
  target_ = {};
  trackedTouch_ = -1;
  if (!reportFirst) callTouchEnd();
  // The held state is switched off before the release is sent. target_ is already zero by now, so
  // the release carries degree 0 and strength 0 in both touch modes.
  forwardJoy(State::Held, false, false);
  forwardJoy(State::Released, true, true);
}

void UIJoyStick::listenSingle() {
  auto listener = engine::TouchOneByOneHandler::create();
  listener->swallowTouches = true;
  listener->onBegan = [this](const engine::Touch& touch, engine::InputEvent&) {
    // Returning false declines the touch; only a touch accepted here sets touching_, which the
    // move and end handlers check.
    if (!active_ || !engine::ui::isVisibleInTree(*this)) return false;
    const engine::Vec2 local = toLocal(touch.location);
    if (local.x * local.x + local.y * local.y > radius_ * radius_) return false;
    begin(local, kSingleDoubleTapSteps);
    return true;
  };
  listener->onMoved = [this](const engine::Touch& touch, engine::InputEvent&) {
    if (touching_) moveTo(toLocal(touch.location));
  };
  listener->onEnded = [this](const engine::Touch&, engine::InputEvent&) {
    if (touching_) finish(false);
  };
  listener->onCancelled = listener->onEnded;
  setTouchListener(listener);
}

void UIJoyStick::listenMulti() {
  auto listener = engine::TouchAllAtOnceHandler::create();
  listener->onBegan = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    if (!active_) return;
    for (const engine::Touch& touch : touches) {
      // The first finger that lands on the stick owns it until finish sets trackedTouch_ back to
      // -1; other fingers are passed over.
      if (trackedTouch_ >= 0) break;
      const engine::Vec2 local = toLocal(touch.location);
      // The square around the circle counts as a hit here, so its corners also start a touch,
      // unlike in single-touch mode.
      if (std::fabs(local.x) > radius_ || std::fabs(local.y) > radius_) continue;
      trackedTouch_ = touch.id;
      setVisible(true);
      begin(local, kMultiDoubleTapSteps);
    }
  };
  listener->onMoved = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      if (touch.id == trackedTouch_) moveTo(toLocal(touch.location));
    }
  };
  listener->onEnded = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      if (touch.id == trackedTouch_ && touching_) finish(true);
    }
  };
  listener->onCancelled = listener->onEnded;
  setTouchListener(listener);
}

}  // namespace moq
