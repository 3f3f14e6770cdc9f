/*
 * Loads a level in small steps, one per frame, so that the loading form can be drawn between them.
 * init clears what the last scene left and update runs the current step; an empty string from
 * runStep means success, and the raised counter is published as the progress. Any other string
 * stops the load for good. The change of scene is posted to the main queue, not made inside
 * update.
 */
#include "game/scene/GameLoadScene.h"

#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "game/scene/FlowProblemNotice.h"
#include "game/scene/GameStateManager.h"
#include "game/scene/SceneFlowCalls.h"
#include "game/script/ScriptManager.h"

namespace moq {

bool GameLoadScene::init() {
  if (!BaseScene::init()) return false;
  scheduleUpdate();
  SceneFlowCalls& calls = SceneFlowCalls::get();
  calls.closeBanner();
  engine::log("start loading");
  calls.setSoundQueueing(false);
  calls.removeUnusedTextures();
  calls.initUISystem(this);
  calls.runWithFormByName(kLoadingForm);
  calls.setStageLoadProgress(0);
  calls.clearScriptActions();
  calls.setSystemVariateValue(kLoadingVariate, 0);
  return true;
}

void GameLoadScene::update(float) {
  // After a failure the scene stays up with its notice and runs no further steps.
  if (stopped_) return;
  const std::string problem = runStep(step_);
  if (!problem.empty()) {
    // step_ is not raised, so getStep still gives the step that failed and the progress stays
    // below it.
    stopped_ = true;
    FlowProblemNotice::show(this, "The stage cannot be loaded:", problem);
    return;
  }
  ++step_;
  SceneFlowCalls::get().setStageLoadProgress(step_);
  // The hundredth update runs step 99, raises the counter to 100 and finishes in the same frame.
  if (step_ >= kLastStep) finishLoading();
}

std::string GameLoadScene::runStep(int step) {
  SceneFlowCalls& calls = SceneFlowCalls::get();
  switch (step) {
    case 0:
      calls.resetLocalLSystemVariates();
      break;
    case 1:
      calls.clearGameObjects();
      break;
    case 2:
      calls.clearMap();
      break;
    case 4:
      // The only step that can report a problem. When it succeeds the progress goes from 4 to 5.
      return loadLevelFiles(calls.getLevelID());
    case 5:
      calls.resetControls();
      break;
    case 20:
      calls.saveRunData(5, false);
      break;
    case 40:
      calls.clearAllPreCreateUI();
      break;
    case kLastStep:
      calls.closeBanner();
      break;
    default:
      break;
  }
  return "";
}

std::string GameLoadScene::loadLevelFiles(int level) {
  SceneFlowCalls& calls = SceneFlowCalls::get();
  const bool known = !calls.getSceneFileName(level).empty();
  // Must exist before the loaders run, because it collects the failures they report.
  kx::LoadFailureWatch watch;
  // The scene file supplies the map's name, so it has to be read before the map.
  const std::string map = calls.initSceneWithSceneID(level);
  const bool scriptsRead = calls.initLevelScriptWithFile(ScriptManager::kScriptFile, level);
  calls.initMapWithFile("MAP/" + map + ".map");
  if (!known) {
    // The loaders above found nothing under the empty name, which left the level empty; that is the
    // whole story, so their lines are not passed on.
    watch.discard();
    engine::log("unknown level id %d", level);
    return "";
  }
  std::string failure = watch.failure();
  // The scripts are blamed only when the watch caught nothing, so a more exact message is not
  // replaced.
  if (failure.empty() && !scriptsRead) failure = std::string(ScriptManager::kScriptFile) + " is broken";
  if (failure.empty()) return "";
  return "level " + std::to_string(level) + " (" + map + "): " + failure;
}

void GameLoadScene::finishLoading() {
  if (finishing_) return;
  // Set before posting, so a call from the form and one from update still lead to a single change
  // of scene.
  finishing_ = true;
  engine::WeakRef<GameLoadScene> self(this);
  // Changing the state may destroy this scene, which must not happen while its own update is
  // running.
  engine::TaskQueue::main().post([self] {
    if (!self.get()) return;
    SceneFlowCalls& calls = SceneFlowCalls::get();
    // The level id is read when the task runs, not when it is posted.
    calls.setGameState(calls.getLevelID() != 0 ? GameStateManager::Fight : GameStateManager::Hub);
  });
}

}  // namespace moq
