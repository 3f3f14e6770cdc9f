/*
 * Maps each game state to a factory and switches by making that state's scene and handing it to
 * the application. The new scene is made while the old one is still running, so a failure leaves
 * the old one in place. The manager also keeps the problem that stopped the flow.
 */
#include "game/scene/GameStateManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameLoadScene.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStoryScene.h"
#include "game/scene/GameTestScene.h"
#include "game/scene/GameUIScene.h"

namespace moq {

namespace {

// Wraps a scene class's create() so that factories of different classes share one type and fit one
// map.
template <class T>
GameStateManager::SceneFactory factoryOf() {
  return [] { return engine::RefPtr<engine::Scene>(T::create()); };
}

}  // namespace

GameStateManager::GameStateManager()
    : factories_{{Preload, factoryOf<GamePreloadScene>()}, {MainMenu, factoryOf<GameMainMenuScene>()},
                 {Load, factoryOf<GameLoadScene>()},       {Hub, factoryOf<GameUIScene>()},
                 {Fight, factoryOf<GameFightScene>()},     {Story, factoryOf<GameStoryScene>()},
                 {Test, factoryOf<GameTestScene>()}} {}

// A transition is used only when replacing a scene; with runFirst it is ignored. It may return
// another scene, and that one is shown.
bool GameStateManager::setGameState(GameState state, bool runFirst, const Transition& transition) {
  engine::Application* app = engine::Application::instance();
  auto it = factories_.find(state);
  if (!app || it == factories_.end()) return false;
  engine::RefPtr<engine::Scene> scene = it->second();
  if (!scene) return false;
  if (runFirst) {
    app->runWithScene(std::move(scene));
    return true;
  }
  if (transition) {
    scene = transition(std::move(scene));
    if (!scene) return false;
  }
  app->replaceScene(std::move(scene));
  return true;
}

// Every problem is logged, but only the first is kept, as later ones may just follow from it.
void GameStateManager::stopFlow(const std::string& problem) {
  engine::log("the game cannot go on: %s", problem.c_str());
  if (flowProblem_.empty()) flowProblem_ = problem;
}

}  // namespace moq
