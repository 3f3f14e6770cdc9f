// The level's scenery at run time. It loads the map files, builds the two roots that hold the map's
// layers behind and in front of the game objects, places the builds of the build layers, makes a
// ground-layer node for every ground layer with tiles, and moves fixed and parallax layers with the
// camera each frame. It also answers questions about the map's size and its physics grid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "component/camera/SceneNode.h"
#include "component/common/SingletonT.h"
#include "component/map/MapData.h"
#include "engine/core/Node.h"

namespace kx {

class MapManager : public MapData, public SingletonT<MapManager> {
 public:
  static constexpr int kBackZOrder = -1000;
  static constexpr int kFrontZOrder = 1000;

  // The map file, then the two item files it names under "MAP/", then their pictures.
  void initWithFile(const std::string& path);
  // Makes the roots when missing and the nodes of every layer. Called again, it first takes away the
  // layer nodes and tasks of the previous call.
  void createMapLayer();
  // Runs the layer tasks in order while the back root exists.
  void doLogic();
  // Lets go of both roots and drops the layer tasks; the map data stays until the next initWithFile.
  void clear();

  // All of these answer 0 while no map is loaded.
  int getTileWidth() const { return loaded ? tileWidth : 0; }
  int getTileHeight() const { return loaded ? tileHeight : 0; }
  int getMapWidthByTile() const { return loaded ? width : 0; }
  int getMapHeightByTile() const { return loaded ? height : 0; }
  int getMapWidthByPixel() const { return loaded ? widthInPixels : 0; }
  int getMapHeightByPixel() const { return loaded ? heightInPixels : 0; }
  // 0 also for a cell outside the map.
  int getPhyDataValueByTile(int column, int row) const;
  // The cell (x / TW, y / TH), both truncated, of a map position.
  int getPhyDataValueByScenePosition(engine::Vec2 position) const;

  SceneNode* getBackRoot() const { return backRoot_.get(); }
  SceneNode* getFrontRoot() const { return frontRoot_.get(); }
  size_t layerTaskCount() const { return layerTasks_.size(); }

  // The node of one placed build: its parts as sprites, then the placement's extras.
  engine::RefPtr<engine::Node> createBuild(const MulitLayerData& layer, const BuildPlacement& placement) const;

 private:
  friend class SingletonT<MapManager>;
  MapManager() = default;

  void addLayerNode(const MulitLayerData& layer, const engine::RefPtr<engine::Node>& node);
  void registerLayerProperties(const MulitLayerData& layer, engine::Node* node);

  engine::RefPtr<SceneNode> backRoot_;
  engine::RefPtr<SceneNode> frontRoot_;
  std::vector<engine::RefPtr<engine::Node>> layerNodes_;
  std::vector<std::function<void()>> layerTasks_;
};

}  // namespace kx
