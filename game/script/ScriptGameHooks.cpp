/*
 * Supplies the default answers of the hooks that need the account, the hero table or the game
 * state. Callers go through get, which picks the installed object or a shared default. Portrait
 * and name both take their row from the virtual getCurrentHeroIndex, so overriding that one method
 * moves both.
 */
#include "game/script/ScriptGameHooks.h"

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"
#include "game/data/GameDataId.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameStateManager.h"

namespace moq {

namespace {

constexpr int kHeroNameField = 0;
constexpr int kHeroPortraitField = 15;

std::shared_ptr<ScriptGameHooks>& installed() {
  static std::shared_ptr<ScriptGameHooks> hooks;
  return hooks;
}

// Null until the run data is initialised; callers must test it.
RDGameData* loadedAccount() {
  RunDataManager& runData = RunDataManager::getInstance();
  return runData.isInited() ? runData.getGameData() : nullptr;
}

}  // namespace

// The reference is into the installed object, so it should not be held across an install.
ScriptGameHooks& ScriptGameHooks::get() {
  static ScriptGameHooks defaults;
  const std::shared_ptr<ScriptGameHooks>& hooks = installed();
  return hooks ? *hooks : defaults;
}

void ScriptGameHooks::install(std::shared_ptr<ScriptGameHooks> hooks) {
  installed() = std::move(hooks);
}

void ScriptGameHooks::clearFirstStart() {
  RDGameData* account = loadedAccount();
  if (!account) return;
  account->set<RDGameTrait::firstStart>(false);
  // Saved at once, so the cleared flag does not depend on a later save.
  account->save(SaveType::Account);
}

int ScriptGameHooks::getCurrentHeroIndex() {
  const RDGameData* account = loadedAccount();
  return account ? account->get<RDGameTrait::curHeroIndex>() : 0;
}

kx::AnimationID ScriptGameHooks::getCurrentHeroPortrait() {
  const std::vector<int>& pair =
      kx::EditorDataManager::getInstance().getVector(GDT_Hero, getCurrentHeroIndex(), kHeroPortraitField);
  // A short or empty column gives negative ids, which the dialog panel treats as no portrait.
  if (pair.size() < 2) return {-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  return {pair[0], pair[1], 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
}

std::string ScriptGameHooks::getCurrentHeroName() {
  const std::string& name =
      kx::EditorDataManager::getInstance().getString(GDT_Hero, getCurrentHeroIndex(), kHeroNameField);
  return kx::MultiLanguageManager::getInstance().getString(name, kx::MultiLanguageManager::GameDataText, true);
}

void ScriptGameHooks::startStageLoad() {
  GameStateManager::getInstance().setGameState(GameStateManager::Load, false);
}

}  // namespace moq
