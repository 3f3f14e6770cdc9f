/*
 * Builds a playable-looking level from the shared managers and lets the keyboard pan over it.
 * Loading has two stages: loadLevel empties the managers and reads the data, then load builds the
 * node tree, aims the camera and hooks up the keys. After that the key callbacks only store a step
 * per axis, and update applies it each frame. The map, objects and camera are singletons, so
 * loading another level replaces the one they hold.
 */
#include "game/object/LevelView.h"

#include <algorithm>

#include "component/camera/CameraFollowRule.h"
#include "component/camera/CameraManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "game/effect/GameEffectManager.h"
#include "game/object/GameManager.h"
#include "game/object/GameObject.h"

namespace moq {

// On failure the half-built view is destroyed here, before any key handler exists, which is why
// the destructor checks keys_.
engine::RefPtr<LevelView> LevelView::create(const std::string& name) {
  engine::RefPtr<LevelView> view = engine::makeRef<LevelView>();
  if (!view->load(name)) return nullptr;
  return view;
}

LevelView::~LevelView() {
  // The handler's callbacks capture this, so it must leave the shared router before the view is
  // gone.
  if (keys_) engine::InputRouter::shared().remove(keys_.get());
  kx::CameraManager::getInstance().forgetScene();
}

bool LevelView::loadLevel(const std::string& name) {
  kx::MapManager& map = kx::MapManager::getInstance();
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  // Clearing comes first, so a failed load does not bring the previous level back.
  map.clear();
  objects.clear();
  GameManager::getInstance().forgetLevel();
  kx::CameraManager::getInstance().forgetScene();
  GameEffectManager::getInstance().reset();
  kx::SceneDataManager::getInstance().initWithSceneFile(name);
  map.initWithFile("MAP/" + name + ".map");
  if (!map.loaded) {
    engine::log("level %s has no map", name.c_str());
    return false;
  }
  if (objects.creators.empty()) GameObject::registerObjectClasses(objects);
  return true;
}

bool LevelView::load(const std::string& name) {
  if (!loadLevel(name)) return false;
  kx::MapManager& map = kx::MapManager::getInstance();
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();

  world_ = kx::CameraManager::createWorldNode();
  addChild(world_);
  map.createMapLayer();
  world_->addChild(map.getBackRoot());
  world_->addChild(map.getFrontRoot());

  // Set before the objects are created; code that asks the object manager for its root, such as
  // the win flash, now gets this world.
  objects.setRootNode(world_.get());
  objects.createAndAddAllSceneGameObejctToSceneNode();

  camera.unlock();
  camera.worldNode = world_.get();
  camera.focusObject.reset();
  kx::CameraFollowRule::installForLevel(camera);
  camera.active();
  const engine::Size design = camera.viewRect.size;
  // Starts at the map's bottom left: with a 960 by 640 view and a map 1000 high, the focus is
  // (480, 680).
  camera.setFocusPoint({design.width / 2.0f, static_cast<float>(map.getMapHeightByPixel()) - design.height / 2.0f},
                       true);
  camera.lookTo(camera.focusPoint, false);

  keys_ = engine::KeyHandler::create();
  // The arrow keys pan; A/D and W/S do the same for keyboards without arrows.
  keys_->onPressed = [this](engine::Key key, engine::InputEvent&) {
    if (key == engine::Key::Left || key == engine::Key::A) panX_ = -kPanStep;
    if (key == engine::Key::Right || key == engine::Key::D) panX_ = kPanStep;
    if (key == engine::Key::Up || key == engine::Key::W) panY_ = -kPanStep;
    if (key == engine::Key::Down || key == engine::Key::S) panY_ = kPanStep;
  };
  keys_->onReleased = [this](engine::Key key, engine::InputEvent&) {
    using engine::Key;
    // There is nothing to go back to from the view: back (Escape) ends the run.
    if (key == Key::Back) {
      if (engine::Application* app = engine::Application::instance()) app->quit();
    }
    // Each axis stops on its own, so releasing A leaves a held W panning.
    if (key == Key::Left || key == Key::Right || key == Key::A || key == Key::D) panX_ = 0.0f;
    if (key == Key::Up || key == Key::Down || key == Key::W || key == Key::S) panY_ = 0.0f;
  };
  engine::InputRouter::shared().add(this, keys_);
  // Scheduled after the objects, so that they update first, as in the fight.
  scheduleUpdate();
  return true;
}

void LevelView::pan(float dx, float dy) {
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  const kx::MapManager& map = kx::MapManager::getInstance();
  engine::Vec2 point = camera.focusPoint + engine::Vec2(dx, dy);
  // The limit is on the focus point, not the view's edges: on a map 2000 wide, 1996 + 8 becomes
  // 2000.
  point.x = std::clamp(point.x, 0.0f, static_cast<float>(map.getMapWidthByPixel()));
  point.y = std::clamp(point.y, 0.0f, static_cast<float>(map.getMapHeightByPixel()));
  camera.setFocusPoint(point, true);
}

void LevelView::update(float) {
  // Panning precedes the camera's logic so that the new focus counts in the same frame. The step
  // is per frame, not scaled by elapsed time.
  if (panX_ != 0.0f || panY_ != 0.0f) pan(panX_, panY_);
  kx::CameraManager::getInstance().doLogic();
  kx::MapManager::getInstance().doLogic();
}

}  // namespace moq
