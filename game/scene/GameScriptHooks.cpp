/*
 * Carries the stage scripts' requests to the tutorial runner, the UI manager and the account. The
 * account is looked up on every call, and without one the requests to it do nothing and the trial
 * hero is 0. popUpForm holds the only real logic: it picks the way to open a form and ties a
 * callback to its closing.
 */
#include "game/scene/GameScriptHooks.h"

#include <memory>

#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/FightPopUpForm.h"

namespace moq {

bool GameScriptHooks::runTeachByIndex(int index) {
  return kx::TeachManager::getInstance().runTeachByIndex(index);
}

void GameScriptHooks::callUIRefreshFunctions() {
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

void GameScriptHooks::callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) {
  kx::UIManager::getInstance().callSpecialUIRefreshFunctions(form, element);
}

// Result forms take their own route through FightPopUpForm. When no form opens the answer is false
// and onLeave is never called.
bool GameScriptHooks::popUpForm(const std::string& name, std::function<void()> onLeave) {
  kx::UIBase* form = FightPopUpForm::isResultForm(name) ? FightPopUpForm::popUpResultForm(name)
                                                        : kx::UIManager::getInstance().popUpFormByName(name, true);
  if (!form) return false;
  if (onLeave) {
    // The delegate may copy its handler, so the callback sits behind a shared pointer: copies of
    // the handler share one callback, and it runs at most once.
    auto once = std::make_shared<std::function<void()>>(std::move(onLeave));
    form->getOnExitDelegate().add([once](kx::UIBase*) {
      if (!*once) return;
      // The callback is moved to a local and the shared one emptied before it runs. An exit raised
      // again from inside leave() then finds nothing to call, and the local stays alive even if
      // the form goes away meanwhile.
      const std::function<void()> leave = std::move(*once);
      *once = nullptr;
      leave();
    });
  }
  return true;
}

engine::Node* GameScriptHooks::getPopUpLayer() {
  return kx::UIManager::getInstance().getPopUpLayer();
}

// 0 stands for no trial, also while there is no account.
int GameScriptHooks::getTrialHeroIndex() {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  return account && account->isHeroTrialRunning() ? account->getTrialHeroIndex() : 0;
}

void GameScriptHooks::setHeroToShow(int heroIndex) {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->setHeroToShow(heroIndex);
}

void GameScriptHooks::returnToGameMainMenuUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameMainMenuUI();
}

void GameScriptHooks::returnToGameStageUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameStageUI();
}

}  // namespace moq
