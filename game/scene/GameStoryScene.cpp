/*
 * Gives the UI system this scene, then runs the opening form, which needs that scene to appear on.
 */
#include "game/scene/GameStoryScene.h"

#include "game/scene/SceneFlowCalls.h"

namespace moq {

bool GameStoryScene::init() {
  if (!BaseScene::init()) return false;
  SceneFlowCalls& calls = SceneFlowCalls::get();
  calls.initUISystem(this);
  calls.runWithFormByName(kOpeningForm);
  return true;
}

}  // namespace moq
