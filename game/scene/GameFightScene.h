// The fight. Its start builds the scene graph of a stage: the objects' root node (the world the camera
// zooms) holding the map's two layers and the placed objects, the black fade layer and the cinematic
// bars over it, the HUD and the key listener. Each frame, after the objects have updated, it runs the
// camera, the map layers, the fight driver and the sound queue, in this order.
//
// It also shows the burst backdrop: a particle effect held on screen behind the objects while the
// hero's burst runs, with the map's back layers dimmed.
#pragma once

#include <string>

#include "component/camera/SceneNode.h"
#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"
#include "engine/core/Input.h"

namespace moq {

class GameFightScene : public kx::CreateT<GameFightScene, kx::BaseScene> {
 public:
  static constexpr int kFadeLayerZOrder = 102;
  static constexpr int kBarZOrder = 101;
  static constexpr int kBurstZOrder = -1;

  ~GameFightScene() override;

  // The developer's way into a fight without the menus: the level's files read as the stage load reads
  // them (its scene file, its map, and the stage scripts of its id in "Scene/scene.config"), the scene
  // table and the camera's follow rule for its map as the preload installs them, then the scene. Null when
  // the level's map cannot be loaded.
  static engine::RefPtr<GameFightScene> createForLevel(const std::string& name);

  // Reads the level the stage load left in the managers; the map and the objects may be missing (an
  // empty fight still runs).
  bool init() override;
  void update(float dt) override;

  // What the fight and the hub share. The objects' root node: the world the camera zooms, passing its
  // colour and opacity on to the map and the objects.
  static engine::RefPtr<engine::Node> createRootNode();
  // Puts the level the stage load read under the root: the map's two layers, a fresh start of the fight
  // driver, the placed objects, and the hero, when the level has one, as the camera's focus, looked at
  // at once. The camera runs from here on.
  static void showLevelInRoot(engine::Node* root);
  // A frame of a level scene after its objects: the camera, the map layers, the fight driver and the
  // account, in this order; the account plays the stage's own frame only in a stage.
  static void doLevelLogic(bool inStage);

  // Shows the backdrop (made on first use) and dims the map's back layers over 1 s.
  void showSceneBurstEffect();
  // Brightens the map again and fades the backdrop out over 0.5 s; then the hero's burst aura is hidden
  // and the backdrop goes on the next main-thread turn.
  void removeSceneBurstEffect();

  engine::Node* getRootNode() const { return root_.get(); }
  kx::SceneNode* getBurstNode() const { return burst_.get(); }

 private:
  void buildOverlays();

  engine::RefPtr<engine::Node> root_;
  engine::RefPtr<engine::KeyHandler> keys_;
  engine::RefPtr<kx::SceneNode> burst_;
};

}  // namespace moq
