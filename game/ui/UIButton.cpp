/*
 * Builds buttons from a control record, a form block or a bare animation file, and turns touches
 * into looks, callbacks, node actions and control-key states. Each creation path ends in listen,
 * which installs the single or the multi-touch listener and starts the per-frame update. Both
 * listeners filter a new touch through canTake, enter the pressed state through press and leave it
 * through endPress or cancelPress, with pressed_ as the flag they share. The update counts the
 * frames by which press times double taps, and repeats the held state while pressed_ is set.
 */
#include "game/ui/UIButton.h"

#include <cmath>

#include "component/editorData/NodeActionDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

using State = kx::ControlManager::ControlState;

// A negative id stands for no action, which is what the id members start with.
void runNodeAction(engine::Node* node, int id) {
  if (node && id >= 0) kx::NodeActionDataManager::getInstance().runActionByNode(node, id, -1);
}

}  // namespace

engine::RefPtr<kx::UIBase> UIButton::create(const std::string& form, const std::string& element,
                                            const kx::UISourceControlData& record) {
  engine::RefPtr<UIButton> button = engine::makeRef<UIButton>();
  // The box gets its form and element names first, since readLooks, at the end of
  // readButtonRecord, looks the block up by them.
  button->initBox(form, element);
  UIPlacement::readCommonFields(*button, record);
  button->readButtonRecord(record);
  return button;
}

engine::RefPtr<UIButton> UIButton::createWith(int formIndex, int blockIndex, int touchMode) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIButton> button = engine::makeRef<UIButton>();
  button->initBox(std::string(ui.getFormName(formIndex)), std::string(ui.getBlockName(formIndex, blockIndex)));
  button->setAnchorType(kx::UIAnchorType::Center);
  button->readLooks();
  // No record is read on this path, so the press look stays ScaleLook and the action ids and
  // control key stay -1: the button shrinks and calls back, but runs no node action and feeds no
  // key.
  button->listen(touchMode, true);
  return button;
}

engine::RefPtr<UIButton> UIButton::createWith(const std::string& file, int action, kx::AniPlayState playState,
                                              int touchMode) {
  engine::RefPtr<UIButton> button = engine::makeRef<UIButton>();
  if (!file.empty()) {
    button->setPlayer(kx::AniPlayer::create(file, action, 0, true, playState, kx::AniPlayTypeForward));
    button->normalLook_ = {kx::SceneCommonDataManager::getInstance().getClassIDByAniFileName(file),
                           action,
                           0,
                           true,
                           playState,
                           kx::AniPlayTypeForward};
  }
  button->listen(touchMode, true);
  return button;
}

void UIButton::readButtonRecord(const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  pressAction_ = ui.fieldInt(record, PressAction);
  releaseAction_ = ui.fieldInt(record, ReleaseAction);
  controlKey_ = ui.fieldInt(record, ControlKey);
  clickAction_ = ui.fieldInt(record, ClickAction);
  // Only records longer than nine fields carry a press look; the read is typed, so a field of another
  // kind there (a skill button's font) reads 0, the scale look.
  pressLook_ = record.findIndexes.size() > size_t(PressLook) ? ui.fieldInt(record, PressLook) : ScaleLook;
  // Must follow the read of pressLook_, which decides whether the pressed look plays once or
  // loops.
  readLooks();
  // The swallow flag counts only in single mode; listen drops it for a multi-touch button.
  listen(ui.fieldInt(record, TouchMode), ui.fieldInt(record, Swallow) == 1);
}

void UIButton::listen(int touchMode, bool swallow) {
  multiTouch_ = touchMode == kMultiTouch;
  if (multiTouch_) {
    listenMulti();
  } else {
    listenSingle(swallow);
  }
  // Needed in both modes. Without the update frame_ would stand still, and a second press at any
  // later time would seem 0 frames after the first, a double tap.
  scheduleUpdate();
}

void UIButton::readLooks() {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const kx::SceneCommonDataManager& scenes = kx::SceneCommonDataManager::getInstance();
  const std::string& form = getFormName();
  const std::string& element = getElementName();
  // Gives -1 when the block names no such animation, and the look methods test for that before
  // they reset the player.
  auto classOf = [&](kx::FormDataType file) {
    const int id = ui.getBlockDataByType(form, element, file);
    return id < 0 ? -1 : scenes.getClassIDByAniFileName(ui.getAniFileNameByUIAniID(id));
  };
  normalLook_ = {classOf(kx::FormDataType::AniFile),
                 ui.getBlockDataByType(form, element, kx::FormDataType::AniAction),
                 0,
                 true,
                 kx::AniPlayStateLoop,
                 kx::AniPlayTypeForward};
  pressedLook_ = {classOf(kx::FormDataType::AltAniFile),
                  ui.getBlockDataByType(form, element, kx::FormDataType::AltAniAction),
                  0,
                  true,
                  pressLook_ == SecondOnce ? kx::AniPlayStateOnce : kx::AniPlayStateLoop,
                  kx::AniPlayTypeForward};
}

// Asked only when a touch begins: a press already taken runs on to its end even if the button is
// hidden or starts its exit action meanwhile.
bool UIButton::canTake(engine::Vec2 world) const {
  return engine::ui::isVisibleInTree(*this) && getEnableUserTouch() && !isRunningActionWithTag(kEnterActionTag) &&
         !isRunningActionWithTag(kOutActionTag) && isTouchRectHit(world);
}

void UIButton::forward(State state, bool on) const {
  if (controlKey_ >= 0) kx::ControlManager::getInstance().setButtonState(controlKey_, state, on);
}

void UIButton::press(engine::Vec2 world, bool onPlayer) {
  // Set before the callbacks run, so a handler that asks isPressed gets true. The start point is
  // what endPress measures the click distance from.
  pressed_ = true;
  start_ = world;
  callTouchEnter();
  forward(State::Pressed, true);
  showPressLook(onPlayer);
  // With the last counted press at frame 100, a press at frame 104 is a double tap (4 < 5) and one
  // at 105 is not. A third quick press finds doubleFired_ set, so it starts a new pair instead of
  // firing again. Without a double callback the key gets no DoubleTap state either.
  if (hasTouchDoubleCallback() && frame_ - lastBegan_ < kDoubleTapFrames && !doubleFired_) {
    doubleFired_ = true;
    callTouchDouble();
    forward(State::DoubleTap, true);
  } else {
    doubleFired_ = false;
    lastBegan_ = frame_;
  }
}

// Single mode animates the button node itself, multi-touch mode only the player inside it. A press
// node action comes before the second animation, and that before the shrink.
void UIButton::showPressLook(bool onPlayer) {
  if (!player_) return;
  engine::Node* target = onPlayer ? static_cast<engine::Node*>(player_.get()) : this;
  // Ends what the button still runs, such as the 0.05 second scale back to 1 from a release just
  // before, which would otherwise work against the new look.
  if (!onPlayer) stopAllActions();
  if (pressAction_ >= 0) {
    runNodeAction(target, pressAction_);
  } else if (pressLook_ == SecondOnce || pressLook_ == SecondLoop) {
    // A block without a second animation keeps playing the normal one.
    if (pressedLook_.classID >= 0) player_->resetAnimation(pressedLook_);
  } else {
    target->runAction(engine::ScaleTo::create(kLookSeconds, kPressScale, kPressScale));
  }
}

void UIButton::showReleaseLook(bool onPlayer) {
  if (!player_) return;
  engine::Node* target = onPlayer ? static_cast<engine::Node*>(player_.get()) : this;
  // Chosen by releaseAction_ alone, whatever the press ran: with a press action but no release
  // action, the release falls back to the normal animation or to scale 1.
  if (releaseAction_ >= 0) {
    runNodeAction(target, releaseAction_);
  } else if (pressLook_ == SecondOnce || pressLook_ == SecondLoop) {
    if (normalLook_.classID >= 0) player_->resetAnimation(normalLook_);
  } else {
    target->runAction(engine::ScaleTo::create(kLookSeconds, 1.0f, 1.0f));
  }
}

void UIButton::cancelPress(bool onPlayer) {
  // Makes a second cancel harmless, so the release look, the cancel callback and the key states go
  // out once per press.
  if (!pressed_) return;
  showReleaseLook(onPlayer);
  pressed_ = false;
  callTouchCancel();
  forward(State::Held, false);
  forward(State::Released, true);
}

// With clickRule the finger must end less than 40 from the press on both axes: from (100, 100), a
// release at (130, 135) clicks and one at (140, 100) does not. Without it the caller has already
// checked that the finger is inside.
void UIButton::endPress(engine::Vec2 world, bool onPlayer, bool clickRule) {
  const bool wasPressed = pressed_;
  if (wasPressed) showReleaseLook(onPlayer);
  const engine::Vec2 moved = world - start_;
  const bool click = !clickRule || (std::fabs(moved.x) < kClickDistance && std::fabs(moved.y) < kClickDistance);
  pressed_ = false;
  // The control key lets go on every end of a press, wherever the finger ended, so nothing stays held.
  if (wasPressed) {
    forward(State::Held, false);
    forward(State::Released, true);
  }
  // After a cancelled press the finger still ends later; pressed_ is false by then, so that end
  // does nothing.
  if (!click || !wasPressed) return;
  callTouchEnd();
  // The click action runs on the button node in both modes, unlike the looks, which may run on the
  // player.
  runNodeAction(this, clickAction_);
}

void UIButton::listenSingle(bool swallow) {
  auto listener = engine::TouchOneByOneHandler::create();
  listener->swallowTouches = swallow;
  // The callbacks hold the plain this pointer, so the listener must not outlive the button.
  listener->onBegan = [this](const engine::Touch& touch, engine::InputEvent&) {
    if (!canTake(touch.location)) return false;
    press(touch.location, false);
    return true;
  };
  listener->onMoved = [this](const engine::Touch& touch, engine::InputEvent&) {
    // Sliding off cancels for good: coming back does not press again, since only a new touch calls
    // press.
    if (pressed_ && !isTouchRectHit(touch.location)) cancelPress(false);
  };
  listener->onEnded = [this](const engine::Touch& touch, engine::InputEvent&) {
    endPress(touch.location, false, true);
  };
  listener->onCancelled = [this](const engine::Touch&, engine::InputEvent&) { cancelPress(false); };
  setTouchListener(listener);
}

void UIButton::listenMulti() {
  auto listener = engine::TouchAllAtOnceHandler::create();
  listener->onBegan = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      // One finger owns the button, and trackedTouch_ below zero means free, so touch ids must not
      // be negative. When two fingers land on it in one batch, the first takes it and the second
      // is skipped.
      if (trackedTouch_ >= 0 || !multiEnabled_ || !canTake(touch.location)) continue;
      trackedTouch_ = touch.id;
      press(touch.location, true);
    }
  };
  listener->onMoved = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      if (touch.id != trackedTouch_ || isTouchRectHit(touch.location)) continue;
      // Out of the button: released, and another finger may press it.
      cancelPress(true);
      trackedTouch_ = -1;
    }
  };
  listener->onEnded = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      if (touch.id != trackedTouch_) continue;
      // Here the touch area decides the click, not the distance: on a wide button a finger may
      // travel more than 40 and still click if it lifts inside.
      if (isTouchRectHit(touch.location)) {
        endPress(touch.location, true, false);
      } else {
        cancelPress(true);
      }
      // Frees the button for the next finger; if the id stayed, every later touch would be turned
      // away in onBegan.
      trackedTouch_ = -1;
    }
  };
  listener->onCancelled = [this](const std::vector<engine::Touch>& touches, engine::InputEvent&) {
    for (const engine::Touch& touch : touches) {
      if (touch.id != trackedTouch_) continue;
      cancelPress(true);
      trackedTouch_ = -1;
    }
  };
  setTouchListener(listener);
}

void UIButton::setTouchEnable(bool enable) {
  if (multiTouch_) {
    // Only new touches are refused; a tracked finger still moves, ends and cancels as before.
    multiEnabled_ = enable;
    return;
  }
  UIAniBox::setTouchEnable(enable);
}

bool UIButton::isTouchEnable() const {
  return multiTouch_ ? multiEnabled_ : UIAniBox::isTouchEnable();
}

void UIButton::update(float) {
  // Counted while idle too, since the gap between two presses is mostly idle time.
  ++frame_;
  if (!pressed_) return;
  callTouching();
  // The first Held follows on the update after the press; press itself sends only Pressed.
  forward(State::Held, true);
}

}  // namespace moq
