#include "component/map/MapGroundLayer.h"

#include <gtest/gtest.h>

#include "tests/component/map/MapFixture.h"

namespace {

using kx::MapGroundLayer;
using kx::MapManager;

class MapGroundLayerTest : public map_fixture::MapFixture {
 protected:
  // The first layer of the loaded map as a node under the scene at the map's place.
  engine::RefPtr<MapGroundLayer> layerNode(int textureWidth = 64, int textureHeight = 64) {
    MapManager& map = load(textureWidth, textureHeight);
    engine::RefPtr<MapGroundLayer> node = MapGroundLayer::create();
    node->init(map.layers.at(0), map);
    node->setPosition(0, 480.0f - static_cast<float>(map.heightInPixels));
    scene->addChild(node);
    return node;
  }
};

TEST_F(MapGroundLayerTest, CollectsPicturesAndTheRangeToDraw) {
  // Rows from the top: tile 2 (picture 1) first in row 1, tile 0 (picture 0) in row 2.
  source.width = 6;
  source.height = 4;
  content::MapLayerSource layer = groundLayer(6, 4, -1);
  layer.tiles[1][4] = 2;
  layer.tiles[2][1] = 0;
  layer.tiles[3][5] = 99;  // no such entry: not drawn, not in the range
  source.layers = {layer};
  engine::RefPtr<MapGroundLayer> node = layerNode();
  EXPECT_EQ(node->usedPictures(), (std::vector<int>{1, 0}));
  // Two pictures: the whole map.
  EXPECT_EQ(node->firstColumn(), 0);
  EXPECT_EQ(node->lastColumn(), 5);
  EXPECT_EQ(node->firstRow(), 0);
  EXPECT_EQ(node->lastRow(), 3);
  EXPECT_EQ(node->contentSize(), engine::Size(192, 128));
  EXPECT_EQ(node->tileToNode(0, 0), engine::Vec2(0, 96));  // row 0 on top
  EXPECT_EQ(node->tileToNode(5, 3), engine::Vec2(160, 0));

  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 2u);  // one batch per picture
  for (const auto& draw : draws) {
    EXPECT_EQ(draw.command.blend, engine::BlendFunc::nonPremultiplied());
    EXPECT_EQ(draw.command.program, engine::programs::kPositionTextureColor);
    EXPECT_EQ(draw.command.vertices.size(), 4u);
  }
  // Picture 1's tile at column 4, row 1: node point (128, 64), the node at y = 480 - 128.
  EXPECT_EQ(engine::RecordingRenderer::bounds(draws[0].command), engine::Rect(128, 352 + 64, 32, 32));

  // With one picture the range is the bounding box of the tiles.
  source.layers[0].tiles[1][4] = -1;
  source.layers[0].tiles[3][3] = 1;
  scene->removeAllChildren();
  node = layerNode();
  EXPECT_EQ(node->usedPictures(), (std::vector<int>{0}));
  EXPECT_EQ(node->firstColumn(), 1);
  EXPECT_EQ(node->lastColumn(), 3);
  EXPECT_EQ(node->firstRow(), 2);
  EXPECT_EQ(node->lastRow(), 3);
}

TEST_F(MapGroundLayerTest, TextureCoordinatesAreInsetAndOrientedByTheCode) {
  // Module (32, 0, 32, 32) of a 64 x 64 texture: u from 65/128 to 127/128, v from 1/128 to 63/128.
  const float u0 = 65.0f / 128, u1 = 127.0f / 128, v0 = 1.0f / 128, v1 = 63.0f / 128;
  struct Case {
    int code;
    engine::Vec2 bottomLeft, bottomRight, topLeft;
  };
  // As flip flags applied diagonal first, then horizontal, then vertical.
  const Case cases[] = {
      {0, {u0, v1}, {u1, v1}, {u0, v0}},  // as it is
      {4, {u1, v1}, {u0, v1}, {u1, v0}},  // horizontal
      {5, {u0, v0}, {u1, v0}, {u0, v1}},  // vertical
      {2, {u1, v0}, {u0, v0}, {u1, v1}},  // both: half a turn
      {6, {u1, v0}, {u1, v1}, {u0, v0}},  // diagonal: a transpose
      {7, {u0, v1}, {u0, v0}, {u1, v1}},  // all three: the other transpose
      {1, {u0, v0}, {u0, v1}, {u1, v0}},  // a quarter turn anticlockwise, as the sprite code 1
      {3, {u1, v1}, {u1, v0}, {u0, v1}},  // a quarter turn clockwise, as the sprite code 3
      {9, {u0, v1}, {u1, v1}, {u0, v0}},  // unknown codes draw as 0
  };
  source.width = source.height = 1;
  source.layers = {groundLayer(1, 1, 0)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    items.tiles = {{1, c.code}};
    scene->removeAllChildren();
    layerNode();
    const auto& draws = frame();
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0].command.vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].uv, c.bottomLeft);
    EXPECT_EQ(v[1].uv, c.bottomRight);
    EXPECT_EQ(v[2].uv, c.topLeft);
    EXPECT_EQ(v[0].position, engine::Vec2(0, 448));
    EXPECT_EQ(v[3].position, engine::Vec2(32, 480));
  }
}

TEST_F(MapGroundLayerTest, DrawsOnlyTheColumnsOnScreen) {
  source.width = 2000;
  source.layers = {groundLayer(2000, 15, 0)};
  source.layers[0].tiles[7][1500] = 1;  // a second picture
  items.tiles = {{0, 0}, {2, 0}};
  engine::RefPtr<MapGroundLayer> node = layerNode();
  std::vector<size_t> drawn;
  for (float scroll : {0.0f, 16.0f, 31000.0f, 63146.0f}) {
    node->setPosition(-scroll, 0);
    frame();
    drawn.push_back(node->lastDrawnQuads());
    for (const auto& draw : recorder().draws()) {
      const engine::Rect box = engine::RecordingRenderer::bounds(draw.command);
      EXPECT_GT(box.maxX(), 0);
      EXPECT_LT(box.minX(), 854);
    }
  }
  // 27 columns of 15 tiles at a column boundary, 28 in between; the last view ends at the map's edge.
  EXPECT_EQ(drawn, (std::vector<size_t>{27 * 15, 28 * 15, 28 * 15, 27 * 15}));
  // Column 1500 with its one tile of the other picture is on screen at 47000.
  node->setPosition(-47990, 0);
  const auto& draws = frame();
  EXPECT_EQ(draws.size(), 2u);
  // Zoomed out to a quarter, four times the columns show.
  node->setPosition(0, 0);
  node->setScale(0.25f);
  frame();
  EXPECT_EQ(node->lastDrawnQuads(), 107u * 15);
}

TEST_F(MapGroundLayerTest, MissingPicturesAndTintsOfTheLayer) {
  source.width = 2;
  source.height = 1;
  source.layers = {groundLayer(2, 1, 0)};
  source.layers[0].tiles[0][1] = 2;
  missing = {"rocks"};
  engine::RefPtr<MapGroundLayer> node = layerNode();
  node->setColor({255, 0, 0});
  node->setOpacity(100);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);  // the tile of the missing picture is not drawn
  EXPECT_EQ(draws[0].command.vertices[0].color, engine::Color4B(255, 0, 0, 100));
}

}  // namespace
