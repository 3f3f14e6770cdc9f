/*
 * Answers the run data by asking the game's singletons at the moment of each call, so the class
 * holds no state of its own. Fight questions go to GameManager, state changes to GameStateManager,
 * skills to SkillCreater, and forms and refreshes to the UI manager. Requests whose hero, form or
 * state number is absent or out of range are dropped or answered with false.
 */
#include "game/scene/GameRunDataHooks.h"

#include "component/ui/UIManager.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/GameStateManager.h"
#include "game/skill/SkillCreater.h"
#include "game/ui/FormGameFightUI.h"
#include "game/ui/FormPopTipsUI.h"

namespace moq {

namespace {
constexpr const char* kTipsForm = "poptips";
}  // namespace

bool GameRunDataHooks::isFightPaused() {
  return GameManager::getInstance().isPaused();
}

bool GameRunDataHooks::isFightOver() {
  return GameManager::getInstance().fightOver;
}

float GameRunDataHooks::getSlowMotionScale() {
  return GameManager::getInstance().slowMotionScale;
}

void GameRunDataHooks::initNewLevelInfo(int level, engine::Vec2 entryPosition, int entryDirection) {
  GameManager::getInstance().initNewLevelInfo(level, entryPosition, entryDirection);
}

// value is written only when the answer is true. Without a hero, or when the hero lacks the
// property, it keeps what the caller put there, so check the result first.
bool GameRunDataHooks::getHeroObjectProperty(int id, float& value) {
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero || !hero->hasObjectProperty(id)) return false;
  value = hero->getObjectProperty(id);
  return true;
}

// The range is checked before the cast: 1 to 7 pass, 0 and 8 are ignored. The switch replaces the
// running scene, and its result is not passed on.
void GameRunDataHooks::setGameState(int state) {
  if (state < GameStateManager::Preload || state > GameStateManager::Test) return;
  GameStateManager::getInstance().setGameState(static_cast<GameStateManager::GameState>(state), false);
}

std::shared_ptr<RDHeroSkill> GameRunDataHooks::createHeroSkill(int row) {
  return SkillCreater::CreateSkill(row);
}

// The search starts from the form's own name, so it covers just the current form. Without one the
// answer is false.
bool GameRunDataHooks::isCurrentFormHasElement(const std::string& element) {
  kx::UIBase* form = kx::UIManager::getInstance().getCurrentForm();
  return form && form->findChildByName(form->getFormName(), element);
}

void GameRunDataHooks::callUIRefreshFunctions() {
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

void GameRunDataHooks::callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) {
  kx::UIManager::getInstance().callSpecialUIRefreshFunctions(form, element);
}

void GameRunDataHooks::registerSkipEnterActionElement(const std::string& form, const std::string& element) {
  kx::UIManager::getInstance().registerSkipEnterActionElement(form, element);
}

// The form has to be open before it can be filled. If the pop-up gives no form, the text and the
// confirm target are dropped.
void GameRunDataHooks::popUpTips(int tipsIndex, const std::string& text, TipsConfirm confirm) {
  if (auto* tips = kx::UIManager::getInstance().popUpFormByNameTo<FormPopTipsUI>(kTipsForm, true)) {
    tips->initWithEditorTipsIndex(tipsIndex, text);
    tips->setConfirm(confirm);
  }
}

void GameRunDataHooks::popUpForm(const std::string& name) {
  kx::UIManager::getInstance().popUpFormByName(name, true);
}

// Refreshes just the goal notice group of the fight form, leaving its other controls alone.
void GameRunDataHooks::goalNoticesWaiting() {
  kx::UIManager::getInstance().callSpecialUIRefreshFunctions(FormGameFightUI::kFormName,
                                                             FormGameFightUI::kGoalNoticeGroup);
}

}  // namespace moq
