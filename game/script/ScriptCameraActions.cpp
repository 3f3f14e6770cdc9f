// The actions on the screen and the camera: shakes, cinematic bars and fades, and where the camera looks.
#include "component/camera/CameraManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Log.h"
#include "game/object/GameManager.h"
#include "game/script/ScriptActions.h"

namespace moq::scriptAction {

int32_t ScriptActionCameraControl::operator()() {
  GameManager& driver = GameManager::getInstance();
  const int32_t value = param(1);
  // The fades take whole seconds: 150 is 1 s.
  const int seconds = value / 100;
  switch (param(0)) {
    case ScreenShakeValue:
      driver.setScreenRandomShakeValue(value);
      break;
    case ScreenShakeTime:
      driver.setScreenRandomShakeTime(value);
      break;
    case ScreenCloseBars:
      driver.setCloseSceenEffect(value);
      break;
    case ScreenOpenBars:
      driver.setOpenScreenEffect(value);
      break;
    case ScreenFadeIn:
      driver.setSceneTopLayerOpcity(255, seconds);
      break;
    case ScreenFadeOut:
      driver.setSceneTopLayerOpcity(0, seconds);
      break;
    default:
      break;
  }
  return result;
}

int32_t ScriptActionMoveCameraToPt::operator()() {
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  camera.focusObject.reset();
  camera.setFocusPoint(tileCentre(param(0), param(1)), true);
  return result;
}

int32_t ScriptActionCameraFollowObj::operator()() {
  kx::CameraManager::getInstance().focusObject = kx::GameObjectManager::getInstance().getSrcObjectByActorID(param(0));
  return result;
}

int32_t ScriptActionMoveCameraToObj::operator()() {
  const kx::BaseObject* object = kx::GameObjectManager::getInstance().getSrcObjectByActorID(param(0));
  if (!object) {
    // The camera keeps what it follows: there is no point to move it to.
    engine::log("stage script: the camera cannot move to actor %d, which the level does not have", param(0));
    return result;
  }
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  camera.focusObject.reset();
  camera.setFocusPoint(object->position, true);
  return result;
}

}  // namespace moq::scriptAction
