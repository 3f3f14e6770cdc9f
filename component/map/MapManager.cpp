/*
 * Loads a level's scenery, turns it into nodes under two roots and moves the camera-bound layers.
 * The order is initWithFile, createMapLayer, then doLogic each frame; createMapLayer reads the
 * tables and textures that loading filled. Build layers and non-empty ground layers become one
 * node apiece, which addLayerNode hangs under a root and gives its camera task, if it needs one.
 * Tasks work out positions afresh from the camera, so running one twice with an unmoved camera
 * changes nothing.
 */
#include "component/map/MapManager.h"

#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/common/TransformCode.h"
#include "component/map/MapGroundLayer.h"
#include "engine/render/ImageNode.h"

namespace kx {

namespace {

// Without the cascade flags, the tint and opacity that createBuild sets on a build would not reach
// its sprites.
engine::RefPtr<engine::Node> cascadingNode() {
  engine::RefPtr<engine::Node> node = engine::Node::create();
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  return node;
}

// The layers below a root hold their nodes at converted points (x, 480 - y) already, so the root's
// own map position is the converted origin: placed through the camera it lands at (-offsetX, offsetY).
engine::RefPtr<SceneNode> createRoot(int zOrder) {
  engine::RefPtr<SceneNode> root = SceneNode::create();
  root->mapPosition = Tools::ConvertPointToGL({0.0f, 0.0f});
  root->doUpdataPostionLogic();
  root->setForceZOrder(zOrder);
  return root;
}

}  // namespace

// The map file must come first, since it supplies the names of the two item files, and the
// pictures last, since those files list them. This hides the base method, which is not virtual: a
// call through a MapData reference reads the map file alone.
void MapManager::initWithFile(const std::string& path) {
  MapData::initWithFile(path);
  initMapItemDataWithFile("MAP/" + mapItemName + ".mitem");
  initBuildItemDataWithFile("MAP/" + buildItemName + ".bitem");
  initUsedTexture();
}

void MapManager::createMapLayer() {
  if (!backRoot_) backRoot_ = createRoot(kBackZOrder);
  if (!frontRoot_) frontRoot_ = createRoot(kFrontZOrder);
  // A second call replaces the layers instead of stacking a copy of every layer and task.
  for (const engine::RefPtr<engine::Node>& node : layerNodes_) node->removeFromParent();
  layerNodes_.clear();
  layerTasks_.clear();

  const float designHeight = GlobleConfig::getInstance().designSize.height;
  for (const MulitLayerData& layer : layers) {
    if (layer.type == MulitLayerData::Build) {
      engine::RefPtr<engine::Node> node = cascadingNode();
      for (const BuildPlacement& placement : layer.builds) {
        if (engine::RefPtr<engine::Node> build = createBuild(layer, placement)) node->addChild(build);
      }
      addLayerNode(layer, node);
    } else if (layer.type == MulitLayerData::Ground && !layer.isEmptyGroundLayer()) {
      engine::RefPtr<MapGroundLayer> node = MapGroundLayer::create();
      node->init(layer, *this);
      // Set before addLayerNode, because a fixed layer's task keeps the position it finds there as
      // its base. With a design height of 480 and a map of 960 pixels, y = -480 puts the top of
      // the map at 480.
      node->setPosition(0.0f, designHeight - static_cast<float>(heightInPixels));
      addLayerNode(layer, node);
    }
  }
}

void MapManager::addLayerNode(const MulitLayerData& layer, const engine::RefPtr<engine::Node>& node) {
  SceneNode* root = layer.hasProperty(MulitLayerData::Front) ? frontRoot_.get() : backRoot_.get();
  root->addChild(node, layer.index);
  layerNodes_.push_back(node);
  registerLayerProperties(layer, node.get());
}

// Returns null when the build index is not in the table, but leaves out just the parts whose
// module, picture or texture is lacking, so the rest of the build still shows.
engine::RefPtr<engine::Node> MapManager::createBuild(const MulitLayerData& layer,
                                                     const BuildPlacement& placement) const {
  const BIData* build = buildData(placement.build);
  if (!build) return nullptr;
  engine::RefPtr<engine::Node> node = cascadingNode();
  node->setPosition(Tools::ConvertPointToGL(
      {static_cast<float>(placement.column * tileWidth), static_cast<float>(placement.row * tileHeight)}));
  for (const BIChildData& child : build->children) {
    const ModuleData* module = buildModule(child.moduleIndex);
    if (!module || module->imageIndex < 0 || static_cast<size_t>(module->imageIndex) >= buildItemPictures.size()) {
      continue;
    }
    engine::RefPtr<engine::Texture> texture = textureOf(buildItemPictures[static_cast<size_t>(module->imageIndex)]);
    if (!texture) continue;
    engine::RefPtr<engine::ImageNode> sprite = engine::ImageNode::createWithTexture(texture, module->rect);
    const TransformCode& transform = transformCode(child.code);
    sprite->setFlippedX(transform.mirrored);
    sprite->setRotation(transform.rotation);
    sprite->setCascadeColorEnabled(true);
    sprite->setCascadeOpacityEnabled(true);
    // The box as shown, after the quarter turn if there is one. A swapped 40 x 20 module at (10,
    // 5) covers 20 x 40, so its middle goes to (20, -25): y is negated because parts are stored
    // with y downward.
    const float w = static_cast<float>(transform.swapped ? module->height : module->width);
    const float h = static_cast<float>(transform.swapped ? module->width : module->height);
    sprite->setPosition(static_cast<float>(child.x) + w / 2.0f, static_cast<float>(-child.y) - h / 2.0f);
    node->addChild(sprite);
  }
  // Extras are found by cell, so builds of one layer placed in the same cell share them. Column 2,
  // row 3 has key 131075.
  const auto extra = layer.buildExtras.find(MulitLayerData::placementKey(placement.column, placement.row));
  if (extra != layer.buildExtras.end()) {
    const BuildExData& ex = extra->second;
    node->setRotation(static_cast<float>(ex.rotation));
    node->setScale(static_cast<float>(ex.scaleX) / 100.0f, static_cast<float>(ex.scaleY) / 100.0f);
    node->setPosition(node->position() + engine::Vec2(static_cast<float>(ex.offsetX), static_cast<float>(-ex.offsetY)));
    node->setColor({ex.red, ex.green, ex.blue});
    node->setOpacity(ex.opacity);
  }
  return node;
}

void MapManager::registerLayerProperties(const MulitLayerData& layer, engine::Node* node) {
  engine::WeakRef<engine::Node> weak(node);
  if (layer.hasProperty(MulitLayerData::Fixed)) {
    // Undo the scroll the root applies, so the layer stays where it is on screen.
    const engine::Vec2 base = node->position();
    layerTasks_.push_back([weak, base] {
      engine::Node* target = weak.get();
      if (!target) return;
      const CameraManager& camera = CameraManager::getInstance();
      target->setPosition(base.x + camera.offsetX, base.y - camera.offsetY);
    });
    // Fixed wins over parallax: both kinds of task set the whole position, so the later one would
    // undo the earlier.
    return;
  }
  if (!layer.hasProperty(MulitLayerData::ParallaxX) && !layer.hasProperty(MulitLayerData::ParallaxY)) return;
  const engine::Size design = GlobleConfig::getInstance().designSize;
  const float spanX = static_cast<float>(widthInPixels) - design.width;    // W'
  const float spanY = static_cast<float>(heightInPixels) - design.height;  // H'
  float px = static_cast<float>(layer.property(MulitLayerData::ParallaxX));
  const float py = static_cast<float>(layer.property(MulitLayerData::ParallaxY));
  // A negative value lands beyond the span and makes the layer outrun the map. With spanX = 1200
  // and scale 1, px = 600 gives fx = -0.5, a shift of half offsetX against the scroll; -300
  // becomes 1500, fx = 0.25, and the layer moves a quarter faster.
  if (px < 0) px = spanX - px;
  const float ry = spanY - py;
  layerTasks_.push_back([weak, px, ry, spanX, spanY] {
    engine::Node* target = weak.get();
    if (!target) return;
    const CameraManager& camera = CameraManager::getInstance();
    const float s = camera.scale;
    // A map exactly one screen wide or high has no span to scroll through: that axis stays put
    // instead of dividing by zero.
    const float fx = px == 0.0f || spanX == 0.0f ? 0.0f : (spanX - s * px) / -spanX;
    const float fy = ry == 0.0f || spanY == 0.0f ? 0.0f : (spanY - s * ry) / -spanY;
    target->setPosition(-fx * camera.offsetX, fy * camera.offsetY);
  });
}

void MapManager::doLogic() {
  if (!backRoot_) return;
  for (const std::function<void()>& task : layerTasks_) task();
}

void MapManager::clear() {
  backRoot_.reset();
  frontRoot_.reset();
  layerNodes_.clear();
  layerTasks_.clear();
}

int MapManager::getPhyDataValueByTile(int column, int row) const {
  if (!loaded || column < 0 || row < 0 || column >= width || row >= height) return 0;
  return physics[static_cast<size_t>(column) * height + row];
}

int MapManager::getPhyDataValueByScenePosition(engine::Vec2 position) const {
  if (!loaded) return 0;
  // Truncation goes toward zero: with 32-pixel tiles x = -5 gives column 0, while x = -32 gives -1
  // and the answer 0.
  const float column = std::trunc(position.x / static_cast<float>(tileWidth));
  const float row = std::trunc(position.y / static_cast<float>(tileHeight));
  // Compared as floats first: a position far off the map does not fit an int.
  if (!(column >= 0.0f && column < static_cast<float>(width) && row >= 0.0f && row < static_cast<float>(height))) {
    // NaN fails the comparisons above and ends up here too.
    return 0;
  }
  return getPhyDataValueByTile(static_cast<int>(column), static_cast<int>(row));
}

}  // namespace kx
