#include "component/scene/BaseScene.h"

namespace kx {

bool BaseScene::init() {
  resetUIAndCamera();
  return true;
}

void BaseScene::resetUIAndCamera() {}

}  // namespace kx
