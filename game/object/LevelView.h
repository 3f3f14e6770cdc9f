// A level on screen without the fight: its map and placed objects loaded through the real loaders under
// a world node, the camera following a focus point with the game's follow rule, and the camera's and
// the map's logic run every frame in the order of the fight scene (objects first, then camera, then
// map layers). The developer mode `ruckwerk --view-level` and the demo level's tests show levels with
// it; A and D (W and S) move the focus point along the map (up and down), and back (Escape) quits.
#pragma once

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace moq {

class LevelView : public engine::Scene {
 public:
  static constexpr float kPanStep = 8.0f;

  // Loads "Scene/<name>.sc" and "MAP/<name>.map" and builds the level. Null when the map cannot be
  // loaded.
  static engine::RefPtr<LevelView> create(const std::string& name);
  // What a stage load reads for a level: the objects, the map and what the fight driver, the camera and
  // the screen effects held of the level before are let go, then "Scene/<name>.sc" and "MAP/<name>.map"
  // are read and the object classes registered when nobody has yet. False, logged, when the map cannot
  // be loaded.
  static bool loadLevel(const std::string& name);
  LevelView() = default;
  ~LevelView() override;

  engine::Node* worldNode() const { return world_.get(); }
  // Moves the camera's focus point by (dx, dy) map pixels, kept on the map.
  void pan(float dx, float dy);
  void update(float dt) override;

 private:
  bool load(const std::string& name);

  engine::RefPtr<engine::Node> world_;
  engine::RefPtr<engine::KeyHandler> keys_;
  float panX_ = 0.0f;
  float panY_ = 0.0f;
};

}  // namespace moq
