/*
 * Builds a two-look check box from a record and keeps one checked flag, which clicks and setters
 * change through apply. That method stores the flag, shows the looks, tells the delegate if asked
 * and starts the node action, whose tag keeps new touches out while it runs. The public setters
 * differ only in whether they skip a call that changes nothing and whether the delegate hears of
 * it.
 */
#include "game/ui/UICheckBox.h"

#include <cmath>

#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UICheckBox::create(const std::string& form, const std::string& element,
                                              const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UICheckBox> box = engine::makeRef<UICheckBox>();
  box->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*box);
  // A check box loops its looks when the block names no frame, the other way round from the others.
  box->unchecked_ = UIPlacement::createBlockAnimation(*box, true);
  box->checked_look_ = UIPlacement::createSecondBlockAnimation(*box, true);
  // The order 0 and 1 puts the checked look in front, which CheckedOverUnchecked relies on when
  // both show.
  if (box->unchecked_) box->addChild(box->unchecked_, 0);
  if (box->checked_look_) box->addChild(box->checked_look_, 1);
  UIPlacement::readCommonFields(*box, record);
  box->checkAction_ = ui.fieldInt(record, CheckAction);
  box->uncheckAction_ = ui.fieldInt(record, UncheckAction);
  box->display_ = ui.fieldInt(record, DisplayMode);
  box->setEnableUserTouch(ui.fieldInt(record, TouchEnabled) == 1);
  // Comes after display_ is read, because showLooks uses it. It runs for an unchecked box too, to
  // hide the checked look, and neither tells the delegate nor starts an action.
  box->apply(ui.fieldInt(record, Checked) == 1, false, false);
  box->listen();
  return box;
}

void UICheckBox::setChecked(bool checked) {
  if (checked != checked_) apply(checked, true, true);
}

void UICheckBox::setCheckedWithoutChangeCallFunc(bool checked) {
  if (checked != checked_) apply(checked, false, true);
}

void UICheckBox::setCheckedForce(bool checked) {
  apply(checked, true, true);
}

void UICheckBox::apply(bool checked, bool tell, bool runAction) {
  checked_ = checked;
  showLooks();
  // Told after the flag and looks are set, so a handler reads the new state. A handler that sets
  // the same state again stops at the setter's comparison.
  if (tell) changed_.invoke(this);
  const int id = checked ? checkAction_ : uncheckAction_;
  if (!runAction || id < 0) return;
  // The running action is the lock: touches wait until it is over, however it ends.
  const std::string line = std::string(checked ? "RunSelectionActionBlock" : "RunUnselectionActionBlock");
  const std::string form = getFormName(), element = getElementName();
  // Keeps one selection action at a time: checking and then unchecking from code ends the check
  // action before the other starts.
  stopActionsByTag(kSelectionActionTag);
  kx::NodeActionDataManager::getInstance().runActionByNodeBy(
      this, id,
      [line, form, element](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
        // Action and log call form one sequence, so the line is written only if the action runs to
        // its end. The strings are captured by value and do not depend on the box.
        return engine::Sequence::of(std::move(action), engine::CallFunc::create([line, form, element] {
                                      engine::log("%s= %s  %s", line.c_str(), form.c_str(), element.c_str());
                                    }));
      },
      kSelectionActionTag);
}

void UICheckBox::showLooks() {
  // Unchecked shows this look alone in both modes. Checked hides it under SwapLooks and leaves it
  // beneath the checked one under CheckedOverUnchecked.
  if (unchecked_) unchecked_->setVisible(display_ == CheckedOverUnchecked || !checked_);
  if (checked_look_) checked_look_->setVisible(checked_);
}

void UICheckBox::setAnimationID(const kx::AnimationID& id, int which) {
  engine::RefPtr<kx::AniPlayer>& slot = which == 0 ? unchecked_ : checked_look_;
  if (slot) {
    engine::WeakRef<kx::AniPlayer> old(slot.get());
    // The old player leaves the tree when the main queue runs the task, not during this call. The
    // weak reference lets the task do nothing if the player is gone by then.
    engine::TaskQueue::main().post([old] {
      if (kx::AniPlayer* node = old.get()) node->removeFromParent();
    });
  }
  slot = kx::AniPlayer::create(id);
  if (slot) addChild(slot, which == 0 ? 0 : 1);
  // The new player has neither the anchor's offset nor the right visibility yet, so both are
  // applied again.
  placeLooks();
  showLooks();
}

void UICheckBox::placeLooks() {
  const engine::Vec2 offset = UIPlacement::anchorOffset(getAnchorType(), contentSize());
  if (unchecked_) unchecked_->setPosition(offset);
  if (checked_look_) checked_look_->setPosition(offset);
}

void UICheckBox::setAnchorType(kx::UIAnchorType type) {
  // The base stores the type first, as placeLooks reads it back through getAnchorType.
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  placeLooks();
}

void UICheckBox::listen() {
  auto listener = engine::TouchOneByOneHandler::create();
  listener->swallowTouches = true;
  listener->onBegan = [this](const engine::Touch& touch, engine::InputEvent&) {
    if (!engine::ui::isVisibleInTree(*this) || !getEnableUserTouch() || isRunningActionWithTag(kEnterActionTag) ||
        isRunningActionWithTag(kOutActionTag) || isSelectionActionRunning() || !isTouchRectHit(touch.location)) {
      return false;
    }
    pressed_ = true;
    start_ = touch.location;
    callTouchEnter();
    return true;
  };
  listener->onEnded = [this](const engine::Touch& touch, engine::InputEvent&) {
    const engine::Vec2 moved = touch.location - start_;
    // Only the two end points count, as no move handler is set: from (200, 50), a release at (235,
    // 80) is a click wherever the finger went in between.
    const bool click = std::fabs(moved.x) < kClickDistance && std::fabs(moved.y) < kClickDistance;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (!click) return;
    if (wasPressed) callTouchEnd();
    if (checkMode_ == CheckOnly) {
      // A click on a checked box in this mode still calls the touch-end callback but changes
      // nothing; unchecking is left to the group.
      if (!checked_) setChecked(true);
    } else {
      setChecked(!checked_);
    }
  };
  listener->onCancelled = [this](const engine::Touch&, engine::InputEvent&) { pressed_ = false; };
  setTouchListener(listener);
}

}  // namespace moq
