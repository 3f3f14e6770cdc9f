#include "game/teach/TeachSetup.h"

#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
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
  kx::TeachManager::getInstance().setTeachEndCallBack([] { GameManager::getInstance().scriptHold = false; });
}

void TeachSetup::onStageLoad() {
  kx::TeachManager::getInstance().abortTeach();
}

}  // namespace moq
