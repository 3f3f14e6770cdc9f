/*
 * Starts the game and passes the system's lifecycle events on to the run data. Launching sets the
 * design size and frame rate, installs the data source, the hooks and the platform bridge, and
 * only then enters the preload state. Going to the background stops the animation and has the
 * progress saved; coming back undoes this in the same order.
 */
#include "game/scene/GameApplication.h"

#include "component/common/GlobleConfig.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/Assets.h"
#include "game/ai/FightObjectAIHooks.h"
#include "game/runData/DesktopPlatformBridge.h"
#include "game/runData/EditorRunDataSource.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameRunDataHooks.h"
#include "game/scene/GameScriptHooks.h"
#include "game/scene/GameStateManager.h"

namespace moq {

void GameApplication::initGLContextAttrs() {
  setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching() {
  kx::GlobleConfig& config = kx::GlobleConfig::getInstance();
  config.designSize = {854.0f, 480.0f};
  config.halfDesignSize = config.designSize * 0.5f;
  if (!hasView()) createView(kViewTitle);
  setDisplayStats(false);
  config.setFPS(60);
  // RunDataManager::initDatas fails without a data source, so this has to be set before any state
  // builds the run data.
  RunDataManager::getInstance().setDataSource(std::make_shared<EditorRunDataSource>());
  RunDataGameHooks::install(std::make_shared<GameRunDataHooks>());
  FighterHooks::install(std::make_shared<GameFighterHooks>());
  AIFighterHooks::install(std::make_shared<FightObjectAIHooks>());
  ScriptGameHooks::install(std::make_shared<GameScriptHooks>());
  // The phone installs its Java bridge when the native library loads; elsewhere the desktop stands in.
  if (!PlatformBridge::isInstalled()) {
    // Installed only when no bridge is present, so one that was set up earlier is kept.
    PlatformBridge::install(std::make_shared<DesktopPlatformBridge>(engine::Assets::shared().writableDirectory()));
  }
  setDesignResolution(config.designSize, engine::ResolutionPolicy::ExactFit);
  setContentScaleFactor(1.0f);
  GameStateManager& states = GameStateManager::getInstance();
  // A problem recorded before this launch must not carry over into the new flow, so it is cleared
  // ahead of the first state.
  states.clearFlowProblem();
  // Kept last, because the states that follow rely on the view, data source and hooks set up
  // above.
  states.setGameState(GameStateManager::Preload, true, nullptr);
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  stopAnimation();
  RunDataManager::getInstance().gameDidEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
  startAnimation();
  RunDataManager::getInstance().gameWillEnterForeground();
}

void GameApplication::updateServices(float dt) {
  engine::AudioOut::shared()->update(dt);
}

}  // namespace moq
