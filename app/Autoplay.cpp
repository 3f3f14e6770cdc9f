#include "app/Autoplay.h"

#include "game/runData/RDGameData.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameUIScene.h"

namespace app {

void Autoplay::afterFrame(engine::Scene* running) {
  if (scene_.get() != running) {
    scene_ = engine::WeakRef<engine::Scene>(running);
    frames_ = 0;
  }
  if (++frames_ != kWaitFrames) return;
  if (dynamic_cast<moq::GameMainMenuScene*>(running)) {
    moq::GameMainMenuScene::startGame();
  } else if (dynamic_cast<moq::GameUIScene*>(running)) {
    moq::RDGameData* account = moq::RunDataManager::getInstance().getGameData();
    if (!account || !account->startNewStageWithOutCheckEnergy()) {
      std::fprintf(err_, "ruckwerk: autoplay: the hub has no stage to start (the current stage has no level)\n");
    }
  }
}

}  // namespace app
