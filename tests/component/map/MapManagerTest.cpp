/*
 * Checks the map manager from layer data to placed nodes. Tests describe a map in the fixture's
 * source structs, have it written to files and loaded into the MapManager singleton, then let
 * createMapLayer build nodes under a back and a front root. Scrolling passes through shared state:
 * a test sets the CameraManager offsets, doLogic moves the layers that have tasks, and the next
 * frame shifts the roots, so screen positions are read after that order. The remaining tests cover
 * the physics lookups, clearing, and the manager's own loading of item files and pictures.
 */
#include "component/map/MapManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "component/map/MapGroundLayer.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageNode.h"
#include "tests/component/map/MapFixture.h"

namespace {

using kx::CameraManager;
using kx::MapManager;

// Positions below rest on the fixture's builds: build 0 is one part from the 40 x 60 module, build
// 1 is a turned part from the 20 x 10 module and a mirrored part from the 40 x 60 one.
class MapManagerTest : public map_fixture::MapFixture {
 protected:
  // Builds the layers and puts both roots under the scene.
  MapManager& build() {
    MapManager& map = load();
    map.createMapLayer();
    scene->addChild(map.getBackRoot());
    scene->addChild(map.getFrontRoot());
    return map;
  }
  static content::MapLayerSource buildLayer(std::vector<content::MapLayerSource::Placement> placements) {
    content::MapLayerSource layer;
    layer.type = 1;
    layer.placements = std::move(placements);
    return layer;
  }
  // Where a layer node's origin is on screen after the roots placed themselves.
  engine::Vec2 screenOrigin(engine::Node* node) {
    // The roots take up the camera offset during a frame, so a transform read before it would
    // still hold the previous scroll.
    frame();
    return node->worldTransform().transformPoint({0, 0});
  }
};

TEST_F(MapManagerTest, LayersGoToTheirRootInFileOrderAndEmptyGroundGetsNoNode) {
  content::MapLayerSource front = buildLayer({});
  // Property 4 set to 1 sends a layer to the front root; without it a layer goes to the back root.
  front.properties = {{4, 1}};
  // Each node's z order is its index in this list, and the skipped empty layer keeps its number:
  // the back root gets 0, 3 and 4, the front root 2.
  source.layers = {groundLayer(100, 15, 0), groundLayer(100, 15, -1), front, buildLayer({}), groundLayer(100, 15, 1)};
  MapManager& map = build();

  kx::SceneNode* back = map.getBackRoot();
  kx::SceneNode* frontRoot = map.getFrontRoot();
  EXPECT_EQ(back->forcedZOrder, MapManager::kBackZOrder);
  EXPECT_EQ(frontRoot->forcedZOrder, MapManager::kFrontZOrder);
  EXPECT_TRUE(back->isCascadeColorEnabled() && back->isCascadeOpacityEnabled());
  frame();
  ASSERT_EQ(back->children().size(), 3u);
  EXPECT_EQ(back->children()[0]->localZOrder(), 0);
  EXPECT_EQ(back->children()[1]->localZOrder(), 3);
  EXPECT_EQ(back->children()[2]->localZOrder(), 4);
  EXPECT_NE(dynamic_cast<kx::MapGroundLayer*>(back->children()[0].get()), nullptr);
  EXPECT_EQ(back->children()[0]->position(), engine::Vec2(0, 0));  // 480 - 15 x 32
  ASSERT_EQ(frontRoot->children().size(), 1u);
  EXPECT_EQ(frontRoot->children()[0]->localZOrder(), 2);
  // The roots stand at the origin less the camera offset; their layers hold converted points.
  CameraManager::getInstance().offsetX = 100;
  // The offset's y counts downwards while node y counts upwards, so only x changes sign on the
  // roots.
  CameraManager::getInstance().offsetY = 7;
  frame();
  EXPECT_EQ(back->position(), engine::Vec2(-100, 7));
  EXPECT_EQ(frontRoot->position(), engine::Vec2(-100, 7));

  // Made again, the layers are replaced rather than doubled.
  map.createMapLayer();
  EXPECT_EQ(back->children().size(), 3u);
  EXPECT_EQ(frontRoot->children().size(), 1u);
  // No layer here has a fixed or parallax property, so none registers a task.
  EXPECT_EQ(map.layerTaskCount(), 0u);
}

TEST_F(MapManagerTest, BuildsArePlacedFromTheirPartsAndExtras) {
  // Placements are column, row, build. Column 2, row 3 is map pixel (64, 96), which becomes node
  // point (64, 384).
  content::MapLayerSource layer = buildLayer({{2, 3, 0}, {10, 5, 1}, {4, 4, 7}});
  content::MapLayerSource::Extra extra;
  // Extras are matched by column and row, so only the second placement is dressed.
  extra.column = 10;
  extra.row = 5;
  extra.rotation = 30;
  extra.scaleX = 150;
  extra.scaleY = 50;
  // Only the low byte of a colour counts: 0x180 gives 0x80, or 128.
  extra.red = 0x180;
  extra.green = 20;
  extra.blue = 30;
  extra.opacity = 128;
  extra.offsetX = 7;
  // Offsets are in map direction: 9 moves the build down, so its node y is 480 - 160 - 9 = 311.
  extra.offsetY = 9;
  layer.extras = {extra};
  source.layers = {layer};
  builds.builds[1].children.push_back({9, 0, 0, 0});  // a part with no module is left out
  MapManager& map = build();

  engine::Node* layerNode = map.getBackRoot()->children()[0].get();
  ASSERT_EQ(layerNode->children().size(), 2u);  // build 7 does not exist
  engine::Node* plain = layerNode->children()[0].get();
  EXPECT_EQ(plain->position(), engine::Vec2(64, 480 - 96));
  EXPECT_EQ(screenOrigin(plain), engine::Vec2(64, 480 - 96));  // in the world, with the camera at 0
  ASSERT_EQ(plain->children().size(), 1u);
  auto* sprite = dynamic_cast<engine::ImageNode*>(plain->children()[0].get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->textureRect(), engine::Rect(0, 0, 40, 60));
  EXPECT_EQ(sprite->position(), engine::Vec2(20, 30));  // corner (0, -60), centre (x + W/2, -y - H/2)
  EXPECT_EQ(plain->rotation(), 0);

  engine::Node* dressed = layerNode->children()[1].get();
  EXPECT_EQ(dressed->position(), engine::Vec2(320 + 7, 480 - 160 - 9));
  EXPECT_EQ(dressed->rotation(), 30);
  EXPECT_EQ(dressed->scaleX(), 1.5f);
  EXPECT_EQ(dressed->scaleY(), 0.5f);
  EXPECT_EQ(dressed->color(), engine::Color3B(128, 20, 30));
  EXPECT_EQ(dressed->opacity(), 128);
  ASSERT_EQ(dressed->children().size(), 2u);
  // Code 1: turned 270 degrees, the shown size 10 x 20 swapped from the 20 x 10 module.
  auto* turned = dynamic_cast<engine::ImageNode*>(dressed->children()[0].get());
  EXPECT_EQ(turned->rotation(), 270);
  EXPECT_FALSE(turned->isFlippedX());
  // The centre uses the swapped size: x is 5 + 10/2 = 10 and y is 10 - 20/2 = 0. The unswapped 20
  // x 10 would give (15, 5).
  EXPECT_EQ(turned->position(), engine::Vec2(5 + 5, 10 - 10));
  // Code 4: mirrored, not turned.
  auto* mirrored = dynamic_cast<engine::ImageNode*>(dressed->children()[1].get());
  EXPECT_TRUE(mirrored->isFlippedX());
  EXPECT_EQ(mirrored->rotation(), 0);
  EXPECT_TRUE(mirrored->isCascadeColorEnabled());
}

TEST_F(MapManagerTest, PartsWithoutATextureAreLeftOut) {
  source.layers = {buildLayer({{0, 0, 0}}), groundLayer(100, 15, 0)};
  missing = {"house", "tiles"};
  MapManager& map = build();
  engine::Node* layerNode = map.getBackRoot()->children()[0].get();
  // The placement keeps its node even though its only part has no texture.
  ASSERT_EQ(layerNode->children().size(), 1u);
  EXPECT_TRUE(layerNode->children()[0]->children().empty());
  frame();
  EXPECT_TRUE(recorder().draws().empty());
}

TEST_F(MapManagerTest, FixedLayerStaysOnScreenWhileTheCameraScrolls) {
  content::MapLayerSource fixed = buildLayer({});
  fixed.properties = {{1, 1}};
  content::MapLayerSource ground = groundLayer(100, 15, 0);
  ground.properties = {{1, 1}};
  source.height = 20;  // so the ground layer does not start at 0
  // The grid is filled again because it needs as many rows as the new height.
  ground.tiles = content::filledGrid(100, 20, 0);
  source.layers = {fixed, ground};
  MapManager& map = build();
  EXPECT_EQ(map.layerTaskCount(), 2u);
  engine::Node* layerNode = map.getBackRoot()->children()[0].get();
  engine::Node* groundNode = map.getBackRoot()->children()[1].get();
  for (float offset : {0.0f, 250.0f, 1333.0f}) {
    CameraManager::getInstance().offsetX = offset;
    CameraManager::getInstance().offsetY = offset / 10;
    // The task must cancel the root's shift: at offset (250, 25) the root stands at (-250, 25), so
    // the layer has to sit 250 right and 25 down of its starting place.
    map.doLogic();
    for (auto [node, expected] : {std::pair{layerNode, engine::Vec2(0, 0)}, {groundNode, engine::Vec2(0, 480 - 640)}}) {
      const engine::Vec2 origin = screenOrigin(node);
      EXPECT_NEAR(origin.x, expected.x, 1e-3);
      EXPECT_NEAR(origin.y, expected.y, 1e-3);
    }
  }
}

TEST_F(MapManagerTest, ParallaxLayersScrollByTheirShareOfTheMap) {
  const float span = 3200 - 854;  // W'
  struct Case {
    int extent;
    float screenShare;  // how far the layer moves on screen per pixel the map moves
  };
  // A positive extent is the distance the layer moves while the map scrolls its whole span of
  // 2346: extent 1173 moves it 200 pixels at offset 400. A negative one adds to the map's own
  // movement: -100 gives 2446 over the span, about 417 at offset 400.
  for (const Case c :
       {Case{static_cast<int>(span), 1.0f}, Case{static_cast<int>(span / 2), 0.5f}, Case{-100, 1.0f + 100 / span}}) {
    SCOPED_TRACE(c.extent);
    content::MapLayerSource layer = buildLayer({});
    layer.properties = {{2, c.extent}};
    source.layers = {layer};
    MapManager& map = build();
    engine::Node* layerNode = map.getBackRoot()->children()[0].get();
    CameraManager::getInstance().offsetX = 400;
    map.doLogic();
    EXPECT_NEAR(screenOrigin(layerNode).x, -400 * c.screenShare, 0.01);
    // The scene holds the roots too, so both it and the manager must let go before the next case
    // builds its own.
    scene->removeAllChildren();
    map.clear();
  }
}

TEST_F(MapManagerTest, ParallaxOnAMapOneScreenWideOrHighStaysFinite) {
  // 61 x 14 by 15 x 32 is 854 x 480 pixels: both spans are 0, and either property used to divide by one.
  source.width = 61;
  source.tileWidth = 14;
  content::MapLayerSource wide = buildLayer({});
  wide.properties = {{2, 300}};
  content::MapLayerSource high = buildLayer({});
  // Property 3 is the vertical counterpart of property 2.
  high.properties = {{3, 100}};
  source.layers = {wide, high};
  MapManager& map = build();
  ASSERT_EQ(map.layerTaskCount(), 2u);
  CameraManager::getInstance().offsetX = 30;
  CameraManager::getInstance().offsetY = 20;
  map.doLogic();
  // These are positions under the root, so the camera's shift is not in them; a NaN or infinite
  // result would fail the comparison.
  for (const auto& node : map.getBackRoot()->children()) EXPECT_EQ(node->position(), engine::Vec2(0, 0));
}

TEST_F(MapManagerTest, ClearLetsGoOfTheRootsAndStopsTheTasks) {
  content::MapLayerSource layer = buildLayer({});
  layer.properties = {{1, 1}};
  source.layers = {layer};
  MapManager& map = load();
  // The roots are deliberately not added to the scene, as build() would do: the scene would keep
  // them alive after clear.
  map.createMapLayer();
  engine::WeakRef<kx::SceneNode> back(map.getBackRoot());
  engine::WeakRef<engine::Node> layerNode(map.getBackRoot()->children()[0].get());
  map.clear();
  EXPECT_EQ(back.get(), nullptr);  // nothing else held it
  EXPECT_EQ(layerNode.get(), nullptr);
  EXPECT_EQ(map.layerTaskCount(), 0u);
  // With the nodes gone, a leftover task would have nothing valid to move.
  map.doLogic();
  EXPECT_TRUE(map.loaded);  // the data stays
}

TEST_F(MapManagerTest, SizesAndPhysicsLookups) {
  MapManager& map = MapManager::getInstance();
  EXPECT_EQ(map.getMapWidthByPixel(), 0);
  EXPECT_EQ(map.getPhyDataValueByTile(0, 0), 0);
  EXPECT_EQ(map.getPhyDataValueByScenePosition({10, 10}), 0);

  source.physics = content::filledGrid(100, 15, 0);
  // The source grid is indexed row first, the lookup column first: this cell is read back as (2,
  // 3).
  source.physics[3][2] = 5;
  source.physics[0][0] = 1;
  source.physics[14][99] = -2;
  // The fixture loads into the same singleton, so the reference taken above sees the new data.
  load();
  EXPECT_EQ(map.getTileWidth(), 32);
  EXPECT_EQ(map.getTileHeight(), 32);
  EXPECT_EQ(map.getMapWidthByTile(), 100);
  EXPECT_EQ(map.getMapHeightByTile(), 15);
  EXPECT_EQ(map.getMapWidthByPixel(), 3200);
  EXPECT_EQ(map.getMapHeightByPixel(), 480);
  EXPECT_EQ(map.getPhyDataValueByTile(2, 3), 5);
  EXPECT_EQ(map.getPhyDataValueByTile(99, 14), -2);
  // The grid is stored column by column in one vector, so an unchecked row 15 of column 0 would
  // read column 1.
  for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {100, 0}, {0, 15}}) {
    EXPECT_EQ(map.getPhyDataValueByTile(column, row), 0);
  }
  // Scene y is divided without flipping: 95.9 / 32 truncates to column 2 and 96 / 32 is row 3.
  EXPECT_EQ(map.getPhyDataValueByScenePosition({64 + 31.9f, 96}), 5);
  EXPECT_EQ(map.getPhyDataValueByScenePosition({-10, 5}), 1);  // -0.3 truncates to column 0
  EXPECT_EQ(map.getPhyDataValueByScenePosition({3200, 0}), 0);
  // A float this large does not fit an int, and converting it is undefined, so the range has to be
  // checked first.
  EXPECT_EQ(map.getPhyDataValueByScenePosition({1e30f, 1e30f}), 0);
  // Comparisons with NaN are false, so a check that only looks for values outside the range would
  // let it through.
  EXPECT_EQ(map.getPhyDataValueByScenePosition({NAN, 0}), 0);
}

TEST_F(MapManagerTest, InitWithFileLoadsTheNamedItemFilesAndTheirPictures) {
  source.layers = {groundLayer(100, 15, 0)};
  dir.write("MAP/level.map", content::writeMap(source));
  dir.write("MAP/gr.mitem", content::writeMapItems(items));
  dir.write("MAP/bi.bitem", content::writeBuildItems(builds));
  engine::Image picture;
  picture.width = picture.height = 64;
  picture.rgba.assign(64 * 64 * 4, 255);
  dir.write("vfs/tiles.png", picture.encodePng());
  // No file is written for "rocks": a missing picture is logged and has no texture, but the map
  // still counts as loaded.
  dir.write("vfs/house.png", picture.encodePng());

  engine::LogCapture log;
  MapManager& map = MapManager::getInstance();
  // Unlike the fixture's load(), which calls the MapData version and fills in textures itself,
  // this one call has to find the item files by the names in the map.
  map.initWithFile("MAP/level.map");
  EXPECT_TRUE(map.loaded);
  EXPECT_EQ(map.mapItemTiles.size(), 3u);
  EXPECT_EQ(map.buildItems.size(), 2u);
  ASSERT_NE(map.textureOf("tiles"), nullptr);
  EXPECT_EQ(map.textureOf("tiles")->width(), 64);
  EXPECT_NE(map.textureOf("house"), nullptr);
  EXPECT_EQ(map.textureOf("rocks"), nullptr);
  EXPECT_TRUE(log.contains("moqLog:Image Cant Find - vfs/rocks.png"));
}

}  // namespace
