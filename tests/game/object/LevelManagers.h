// Fresh level managers for tests that load a level: the map, the objects, the camera, the scene data,
// the game data, the fight driver, the stage scripts and the player-control table.
#pragma once

#include "component/camera/CameraManager.h"
#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "game/object/GameManager.h"
#include "game/script/ScriptManager.h"

namespace level_test {

inline void resetLevelManagers() {
  kx::MapManager::resetInstance();
  kx::GameObjectManager::resetInstance();
  kx::CameraManager::resetInstance();
  kx::SceneDataManager::resetInstance();
  kx::SceneCommonDataManager::resetInstance();
  kx::EditorDataManager::resetInstance();
  kx::ControlManager::resetInstance();
  moq::GameManager::resetInstance();
  moq::ScriptManager::resetInstance();
}

}  // namespace level_test
