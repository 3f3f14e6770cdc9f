/*
 * Switches the language of the texts and restarts the menus in it. The button states and the
 * choice itself apply the same test: a language must be listed and must not be the current one,
 * except that the preload scene also accepts index 0 while it is current. A change to this rule
 * has to be made in both methods.
 */
#include "game/ui/PopUpFormLanguageSelectUI.h"

#include "component/editorData/MultiLanguageManager.h"
#include "engine/core/Application.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStateManager.h"

namespace moq {

namespace {
constexpr int kLanguageButtons = 5;
}  // namespace

bool PopUpFormLanguageSelectUI::isInPreloadScene() {
  engine::Application* app = engine::Application::instance();
  // No application or no running scene counts as "not the preload scene", as the cast of a null
  // pointer gives null.
  return app && dynamic_cast<GamePreloadScene*>(app->runningScene()) != nullptr;
}

void PopUpFormLanguageSelectUI::initForm() {
  for (int index = 0; index < kLanguageButtons; ++index) {
    onTap(kButtons[index], [this, index] { selectLanguage(index); });
  }
  addRefresh([this] { refreshButtons(); });
}

void PopUpFormLanguageSelectUI::refreshButtons() {
  const kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  const int current = texts.getCurrentLanguageIndex();
  const bool preload = isInPreloadScene();
  for (int index = 0; index < kLanguageButtons; ++index) {
    const bool listed = index < texts.getLanguageCount();
    // The four first buttons belong to the layout; the fifth stands for a language only some files have.
    if (index == kLanguageButtons - 1) setShown(kButtons[index], listed);
    // With four languages listed and index 1 current, buttons 0, 2 and 3 take touches. In the
    // preload scene with index 0 current, all of 0 to 3 do.
    const bool applies = listed && (index != current || (preload && index == 0));
    setTouchable(kButtons[index], applies);
  }
  setShown("bt6", !(preload && current == 0));
}

bool PopUpFormLanguageSelectUI::selectLanguage(int index) {
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  if (isClosing() || index < 0 || index >= kLanguageButtons || index >= texts.getLanguageCount()) return false;
  // Read once before anything changes, so the test below and the way back to the menus agree on
  // the scene.
  const bool preload = isInPreloadScene();
  if (index == texts.getCurrentLanguageIndex() && !(preload && index == 0)) return false;
  const std::string tag = texts.getLanguageTag(index);
  texts.changeLanguageByTag(tag);
  if (RDGameData* game = account()) {
    game->set<RDGameTrait::languageTag>(tag);
    game->save(SaveType::Account);
  }
  closeForm();
  if (preload) {
    RunDataGameHooks::get().setGameState(GameStateManager::MainMenu);
  } else if (RDGameData* game = account()) {
    game->returnToGameMainMenuUI();
  }
  return true;
}

}  // namespace moq
