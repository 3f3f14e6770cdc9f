#include "component/scene/BaseScene.h"

#include "component/camera/CameraManager.h"

namespace kx {

bool BaseScene::init() {
  resetUIAndCamera();
  return true;
}

void BaseScene::resetUIAndCamera() {
  // The UI manager's clear joins here when the UI framework exists.
  CameraManager& camera = CameraManager::getInstance();
  camera.inactive();
  camera.limitRect = engine::Rect();
}

}  // namespace kx
