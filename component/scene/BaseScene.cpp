/*
 * Puts the UI and camera managers back to a starting state, since both are singletons and outlive
 * any one scene.
 */
#include "component/scene/BaseScene.h"

#include "component/camera/CameraManager.h"
#include "component/ui/UIManager.h"

namespace kx {

bool BaseScene::init() {
  resetUIAndCamera();
  return true;
}

void BaseScene::resetUIAndCamera() {
  UIManager::getInstance().clear();
  CameraManager& camera = CameraManager::getInstance();
  camera.inactive();
  camera.limitRect = engine::Rect();
}

}  // namespace kx
