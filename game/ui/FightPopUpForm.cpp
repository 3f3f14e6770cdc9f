/*
 * Gives the fight's pop-ups their shared behaviour: holding the fight paused while they are on
 * screen, closing once their out actions have finished, and keeping result forms from stacking up.
 * Entering and leaving the scene take and release the pause; closing starts the out actions and
 * then watches the form's tree until none is left.
 */
#include "game/ui/FightPopUpForm.h"

#include <memory>

#include "component/ui/UIManager.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr const char* kResultForms[] = {"die", "failed", "count"};
constexpr const char* kCloseWatch = "closeAfterOutAction";

}  // namespace

// The parent counts as the form when it is a UI control; otherwise this node is the form.
kx::UIBase* FightPopUpForm::getFormRoot() {
  auto* root = dynamic_cast<kx::UIBase*>(parent());
  return root ? root : this;
}

void FightPopUpForm::closeWithOutAction() {
  // A second call, such as a double tap on the close button, would start the out actions again.
  if (closing_) return;
  closing_ = true;
  kx::UIBase* root = getFormRoot();
  root->runOutAction();
  // The watch holds the form weakly, so it does not keep alive a form that something else removes
  // first.
  engine::WeakRef<kx::UIBase> weak(root);
  // Checked from the next frame on: the out actions started above are running by then.
  root->schedule(kCloseWatch, 0.0f, [weak](float) {
    kx::UIBase* form = weak.get();
    if (!form || isOutActionRunning(form)) return;
    form->unschedule(kCloseWatch);
    kx::UIManager::getInstance().removePopUpForm(form);
  });
}

void FightPopUpForm::onEnter() {
  UICustomBase::onEnter();
  // holding_ pairs each pause with one resume, even if pausesFight_ changes while the form is
  // open.
  if (pausesFight_ && !holding_) {
    holding_ = true;
    GameManager::getInstance().pause(GameManager::PauseFightForm);
  }
}

void FightPopUpForm::onExit() {
  if (holding_) {
    holding_ = false;
    GameManager::getInstance().resume(GameManager::PauseFightForm);
  }
  UICustomBase::onExit();
}

void FightPopUpForm::show(kx::UIBase* control, bool runEnterAction) {
  if (!control) return;
  // An out action still running from hideWithOutAction() would end by hiding the control just
  // shown.
  control->stopActionsByTag(kx::UIBase::kOutActionTag);
  control->setVisible(true);
  if (runEnterAction) control->runEnterAction();
}

void FightPopUpForm::hideWithOutAction(kx::UIBase* control) {
  if (!control) return;
  control->runOutActionBy([](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
    // Hide runs last in the sequence, so the control stays visible until its out action is over.
    return engine::Sequence::of(std::move(action), engine::Hide::create());
  });
}

void FightPopUpForm::setShown(kx::UIBase* control, bool shown) {
  if (control) control->setVisible(shown);
}

// Searches the whole subtree, since a child's out action may outlast that of the form.
bool FightPopUpForm::isOutActionRunning(const engine::Node* node) {
  if (!node) return false;
  if (node->isRunningActionWithTag(kx::UIBase::kOutActionTag)) return true;
  for (const auto& child : node->children()) {
    if (isOutActionRunning(child.get())) return true;
  }
  return false;
}

bool FightPopUpForm::isResultForm(std::string_view name) {
  for (const char* result : kResultForms) {
    if (name == result) return true;
  }
  return false;
}

bool FightPopUpForm::isResultFormOpen() {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  for (const char* result : kResultForms) {
    if (ui.isPopUpFormExit(result)) return true;
  }
  return false;
}

// Returns null when any result form is already open, so the first result stands and callers must
// check.
kx::UIBase* FightPopUpForm::popUpResultForm(const std::string& name) {
  if (isResultFormOpen()) return nullptr;
  return kx::UIManager::getInstance().popUpFormByName(name, true);
}

}  // namespace moq
