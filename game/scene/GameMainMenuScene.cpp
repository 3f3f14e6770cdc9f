/*
 * Shows the cover form and waits: the back key quits, and startGame chooses a level and hands over
 * to the stage load.
 */
#include "game/scene/GameMainMenuScene.h"

#include "component/editorData/EditorDataManager.h"
#include "engine/core/InputRouter.h"
#include "game/data/GameDataId.h"
#include "game/object/GameManager.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameStateManager.h"
#include "game/scene/SceneFlowCalls.h"

namespace moq {

GameMainMenuScene::~GameMainMenuScene() {
  engine::InputRouter& router = engine::InputRouter::shared();
  // Either handler is null if init failed before creating it.
  if (touches_) router.remove(touches_.get());
  if (keys_) router.remove(keys_.get());
}

bool GameMainMenuScene::init() {
  if (!BaseScene::init()) return false;
  SceneFlowCalls& calls = SceneFlowCalls::get();
  calls.setSoundQueueing(false);
  calls.initUISystem(this);
  calls.runWithFormByName(kCoverForm);

  touches_ = engine::TouchOneByOneHandler::create();
  // Returning true claims the touch, so its end is delivered here too, where it is ignored.
  touches_->onBegan = [](const engine::Touch&, engine::InputEvent&) { return true; };
  touches_->onEnded = [](const engine::Touch&, engine::InputEvent&) {};
  keys_ = engine::KeyHandler::create();
  keys_->onReleased = [](engine::Key key, engine::InputEvent&) {
    if (key == engine::Key::Back) SceneFlowCalls::get().onQuit();
  };
  engine::InputRouter& router = engine::InputRouter::shared();
  router.add(this, touches_);
  router.add(this, keys_);
  return true;
}

void GameMainMenuScene::startGame() {
  SceneFlowCalls& calls = SceneFlowCalls::get();
  calls.closeBanner();
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  // Without an account this counts as no first start, so the level is 0.
  const bool firstStart = account && account->get<RDGameTrait::firstStart>();
  // A first start goes straight into the level named in the global settings: a value of 3 loads
  // stage 3 and then the fight. Otherwise level 0 leads to the hub.
  const int level =
      firstStart ? kx::EditorDataManager::getInstance().getValue(GDT_GlobalSettings, 0, GDI_FormValue) : 0;
  // Must come before the state change, because the stage load reads the level id to pick its files
  // and the scene that follows.
  GameManager::getInstance().initNewLevelInfo(level, engine::Vec2(), 0);
  calls.setGameState(GameStateManager::Load);
}

}  // namespace moq
