/*
 * Builds the hub: the hidden menu level first, then the UI system on this scene, then the first
 * form, the music and the key listener. After that, update only drives the level logic. The first
 * form is picked from a system variate and the account's return target, both read through
 * SceneFlowCalls.
 */
#include "game/scene/GameUIScene.h"

#include "engine/core/InputRouter.h"
#include "game/runData/RDGameData.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameKeyListener.h"
#include "game/scene/SceneFlowCalls.h"

namespace moq {

// keys_ is still null when init ended early, so there may be nothing to remove. Otherwise the
// router must drop the handler before the scene goes.
GameUIScene::~GameUIScene() {
  if (keys_) engine::InputRouter::shared().remove(keys_.get());
}

bool GameUIScene::init() {
  if (!BaseScene::init()) return false;
  SceneFlowCalls& calls = SceneFlowCalls::get();
  root_ = GameFightScene::createRootNode();
  root_->setVisible(false);
  addChild(root_);
  calls.initWhenStageStart();
  GameFightScene::showLevelInRoot(root_.get());
  // Must come before runFirstForm, which shows its form on the scene given here.
  calls.initUISystem(this);
  runFirstForm();
  calls.playMusic(kMusic);
  // After the placed objects, which scheduled theirs as they were made: they update first each frame.
  scheduleUpdate();
  keys_ = GameKeyListener::attach(this, false);
  return true;
}

// The variate wins over the return target. With variate 0 the stage selection opens even if the
// way back asked for the main menu, and that request is cleared so a later visit does not act on
// it.
void GameUIScene::runFirstForm() {
  SceneFlowCalls& calls = SceneFlowCalls::get();
  switch (calls.getSystemVariateValue(kFirstFormVariate)) {
    case 0:
      calls.runWithFormByName(kStageForm);
      calls.setReturnTarget(RDGameData::RT_None);
      return;
    case 1:
      calls.runWithFormByName(kMainMenuForm);
      return;
    default:
      break;
  }
  // Reached only when the variate is neither 0 nor 1. With variate 2 and RT_MainMenu, the main
  // menu opens and hub tab 3 is requested.
  switch (calls.getReturnTarget()) {
    case RDGameData::RT_MainMenu:
      calls.runWithFormByName(kMainMenuForm);
      calls.setRequestedHubTab(kReturnHubTab);
      break;
    case RDGameData::RT_StageSelect:
      calls.runWithFormByName(kStageForm);
      calls.setReturnTarget(RDGameData::RT_None);
      break;
    default:
      break;
  }
}

void GameUIScene::update(float) {
  GameFightScene::doLevelLogic(false);
}

}  // namespace moq
