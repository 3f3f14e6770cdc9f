/*
 * Instant actions have zero length and do their work in the first update after a start. Starting
 * again re-arms them, so they fire once per round inside a repeat.
 */
#include "engine/core/actions/InstantActions.h"

#include "engine/core/Node.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"

namespace engine {

void InstantAction::start(Node* target) {
  Action::start(target);
  fired_ = false;
}

void InstantAction::update(float) {
  if (fired_) return;
  // Set before execute, so a callback that leads back into this update cannot fire it twice.
  fired_ = true;
  execute();
}

void CallFunc::execute() {
  if (callback_) callback_();
}

void CallFuncN::execute() {
  if (callback_) callback_(target_);
}

void Hide::execute() {
  if (target_) target_->setVisible(false);
}

void Show::execute() {
  if (target_) target_->setVisible(true);
}

void RemoveSelf::execute() {
  if (target_) target_->removeFromParent(true);
}

std::unique_ptr<Action> waitThenCall(float seconds, std::function<void()> callback) {
  return Sequence::of(DelayTime::create(seconds), CallFunc::create(std::move(callback)));
}

}  // namespace engine
