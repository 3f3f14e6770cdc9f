#include "game/teach/TeachSetup.h"

#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "game/object/GameManager.h"
#include "game/scene/RuntimeConfigManager.h"

namespace moq {

void TeachSetup::install() {
  kx::TeachDataManager& data = kx::TeachDataManager::getInstance();
  if (data.getTeachDataCount() == 0 && engine::Assets::shared().exists(kTeachDataFile)) {
    data.initWithFile(kTeachDataFile);
  }
  RuntimeConfigManager::registerTeachType();
  kx::TeachManager& runner = kx::TeachManager::getInstance();
  runner.setTeachEndCallBack([] { GameManager::getInstance().scriptHold = false; });
  // The tutorial layer of the scene on screen; a layer of a scene that is not running (or none) leaves
  // the overlay to the running scene.
  runner.setTeachLayerFinder([]() -> engine::Node* {
    engine::Node* layer = kx::UIManager::getInstance().getTeachLayer();
    return layer && layer->isRunning() ? layer : nullptr;
  });
}

void TeachSetup::onStageLoad() {
  kx::TeachManager::getInstance().abortTeach();
}

}  // namespace moq
