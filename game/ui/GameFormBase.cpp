/*
 * Carries a form from wiring to removal. initWith lets the subclass wire its elements, onEnter
 * ties the stored refresh functions to the UI manager's refresh, and closeForm starts the out
 * action and then polls from the task queue until nothing from the root down runs one. The closing
 * flag is set once and not cleared here, so one form object closes at most once.
 */
#include "game/ui/GameFormBase.h"

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UICheckBox.h"

namespace moq {

namespace {

// The tint reaches every picture and text below the control.
void cascadeColourBelow(engine::Node& node) {
  node.setCascadeColorEnabled(true);
  for (const auto& child : node.children()) cascadeColourBelow(*child);
}

bool isRunningOutAction(engine::Node& node) {
  // The node itself is tested before its children, so an out action on the root counts just like
  // one deep in its content.
  if (node.isRunningActionWithTag(kx::UIBase::kOutActionTag)) return true;
  for (const auto& child : node.children()) {
    if (isRunningOutAction(*child)) return true;
  }
  return false;
}
}  // namespace

bool GameFormBase::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  const bool added = MenuForm::initWith(parameters);
  // initForm runs whatever the base returned, and that result is passed on unchanged. An override
  // must therefore cope with elements that are not there.
  initForm();
  return added;
}

void GameFormBase::onEnter() {
  MenuForm::onEnter();
  kx::UIManager::getInstance().registerUIRefreshFunction(this, [this] { refresh(); });
  refresh();
}

void GameFormBase::refresh() {
  // A refresh function must not call addRefresh: push_back during this loop can invalidate its
  // iterators.
  for (const auto& function : refreshes_) function();
}

kx::UIBase* GameFormBase::getFormRoot() {
  auto* root = dynamic_cast<kx::UIBase*>(parent());
  return root ? root : this;
}

RDHeroData* GameFormBase::currentHero() {
  RDGameData* game = account();
  return game ? game->getCurrentHeroData() : nullptr;
}

bool GameFormBase::closeForm(std::function<void()> afterOutAction) {
  if (closing_) return false;
  // Set before the out action starts, so a closeForm call made from inside that action already
  // gets false.
  closing_ = true;
  setEnableUserTouch(false);
  getFormRoot()->runOutAction();
  watchOutActionEnd(std::move(afterOutAction));
  return true;
}

void GameFormBase::watchOutActionEnd(std::function<void()> afterOutAction) {
  watchOutActionEndOf(engine::WeakRef<kx::UIBase>(getFormRoot()), std::move(afterOutAction));
}

// Checked on every engine turn, from the task queue: an out action that closes the pop-up itself takes
// the form (and any action of its own) away before this notices.
void GameFormBase::watchOutActionEndOf(engine::WeakRef<kx::UIBase> root, std::function<void()> afterOutAction) {
  // The lambda is mutable so that the callback can be moved on to the next check instead of being
  // copied each turn. It captures no this, only the weak root, because the form may be gone when
  // it runs.
  engine::TaskQueue::main().post([root, afterOutAction = std::move(afterOutAction)]() mutable {
    kx::UIBase* form = root.get();
    // The wait ends in three ways: the root is gone, it has left its parent, or no out action runs
    // below it. The callback follows in each case.
    if (form && form->parent() && isRunningOutAction(*form)) {
      watchOutActionEndOf(root, std::move(afterOutAction));
      return;
    }
    if (afterOutAction) afterOutAction();
    if (form) kx::UIManager::getInstance().removePopUpForm(form);
  });
}

void GameFormBase::setTint(std::string_view name, engine::Color3B color) {
  if (kx::UIBase* control = element(name)) {
    cascadeColourBelow(*control);
    control->setColor(color);
  }
}

void GameFormBase::setTouchable(std::string_view name, bool touchable) {
  if (kx::UIBase* control = element(name)) {
    control->setEnableUserTouch(touchable);
    setTint(name, touchable ? engine::Color3B::white() : kGrey);
  }
}

void GameFormBase::onChecked(std::string_view name, std::function<void()> function) {
  if (auto* box = element<UICheckBox>(name)) {
    box->getChangedDelegate().add([function = std::move(function)](kx::UIBase* control) {
      // Unchecking arrives through the same delegate and is dropped by this test.
      if (static_cast<UICheckBox*>(control)->isChecked()) function();
    });
  }
}

}  // namespace moq
