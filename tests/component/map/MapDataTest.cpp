#include "component/map/MapData.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/MapWriter.h"

namespace {

using kx::MapData;
using kx::MulitLayerData;
using testing_support::bytes;
using testing_support::TempDir;

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A 3 x 2 map of 32-pixel tiles, written byte by byte from the file layout: a ground layer, a layer of
// an unknown kind, a build layer with two placements and one extras record, the physics grid.
std::vector<uint8_t> handWrittenMap() {
  return join({
      bytes({0x00, 0x02, 'g', 'r', 0x00, 0x02, 'b', 'i'}),  // item file names
      bytes({0x00, 0x03, 0x00, 0x02, 0x20, 0x20}),          // W 3, H 2, TW 32, TH 32
      bytes({0x00, 0x03}),                                  // three layers
      // Ground: row 0 = 0, 1, -1; row 1 = 2, 2, 5; properties 0xFFFF -> 7 and 4 -> 1.
      bytes({0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x00, 0x02, 0x00, 0x05}),
      bytes({0x00, 0x02, 0xFF, 0xFF, 0x00, 0x07, 0x00, 0x04, 0x00, 0x01}),
      bytes({0x02}),  // an unknown layer kind: nothing follows
      // Build: N = 6 -> (row 3, column 7, build 2) and (row 0, column 1, build 0).
      bytes({0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0x00, 0x07, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}),
      // One extras record under 7 x 65536 + 3: rotation 90, scale 150 x 50, colours 0x0180, 0x10, 0x20,
      // opacity 0x7F, offsets -5 and 6.
      bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x03, 0x00, 0x5A, 0x00, 0x96, 0x00,
             0x32, 0x01, 0x80, 0x00, 0x10, 0x00, 0x20, 0x00, 0x7F, 0xFF, 0xFB, 0x00, 0x06}),
      // Properties: -1 -> 9 (skipped) and 2 -> 300.
      bytes({0x00, 0x02, 0xFF, 0xFF, 0x00, 0x09, 0x00, 0x02, 0x01, 0x2C}),
      bytes({0x01, 0x01, 0x01, 0x00, 0xFF, 0x02}),  // physics, row by row
      bytes({0x12, 0x34}),                          // the unused trailer
  });
}

class MapDataTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Assets::shared().setSearchPaths({dir.str()}); }
  void TearDown() override { engine::Assets::shared().reset(); }

  // Writes the three files and loads them the way the map manager does.
  void load(const std::vector<uint8_t>& mapBytes, const content::MapItemSource& items = {},
            const content::BuildItemSource& builds = {}) {
    dir.write("MAP/level.map", mapBytes);
    dir.write("MAP/gr.mitem", content::writeMapItems(items));
    dir.write("MAP/bi.bitem", content::writeBuildItems(builds));
    map.initWithFile("MAP/level.map");
    map.initMapItemDataWithFile("MAP/gr.mitem");
    map.initBuildItemDataWithFile("MAP/bi.bitem");
  }

  TempDir dir;
  MapData map;
};

TEST_F(MapDataTest, ReadsTheFileLayoutWrittenByHand) {
  load(handWrittenMap());
  ASSERT_TRUE(map.loaded);
  EXPECT_EQ(map.mapItemName, "gr");
  EXPECT_EQ(map.buildItemName, "bi");
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.height, 2);
  EXPECT_EQ(map.widthInPixels, 96);
  EXPECT_EQ(map.heightInPixels, 64);
  EXPECT_EQ(map.layerCount, 3);
  ASSERT_EQ(map.layers.size(), 2u);

  const MulitLayerData& ground = map.layers[0];
  EXPECT_EQ(ground.index, 0);
  EXPECT_EQ(ground.type, MulitLayerData::Ground);
  // Row first in the file, (column, row) in memory.
  EXPECT_EQ(ground.tile(0, 0), 0);
  EXPECT_EQ(ground.tile(1, 0), 1);
  EXPECT_EQ(ground.tile(2, 0), -1);
  EXPECT_EQ(ground.tile(0, 1), 2);
  EXPECT_EQ(ground.tile(2, 1), 5);
  EXPECT_EQ(ground.properties, (std::map<int, int>{{4, 1}, {65535, 7}}));  // ground keys are unsigned
  EXPECT_FALSE(ground.isEmptyGroundLayer());

  const MulitLayerData& build = map.layers[1];
  EXPECT_EQ(build.index, 2);  // the unknown layer still counts
  EXPECT_EQ(build.type, MulitLayerData::Build);
  ASSERT_EQ(build.builds.size(), 2u);
  EXPECT_EQ(build.builds[0].column, 7);
  EXPECT_EQ(build.builds[0].row, 3);
  EXPECT_EQ(build.builds[0].build, 2);
  EXPECT_EQ(build.builds[1].column, 1);
  EXPECT_EQ(build.properties, (std::map<int, int>{{2, 300}}));  // the -1 key is skipped
  ASSERT_EQ(build.buildExtras.size(), 1u);
  const kx::BuildExData& extra = build.buildExtras.at(MulitLayerData::placementKey(7, 3));
  EXPECT_EQ(extra.rotation, 90);
  EXPECT_EQ(extra.scaleX, 150);
  EXPECT_EQ(extra.scaleY, 50);
  EXPECT_EQ(extra.red, 128);  // the low byte of 0x0180
  EXPECT_EQ(extra.green, 0x10);
  EXPECT_EQ(extra.blue, 0x20);
  EXPECT_EQ(extra.opacity, 0x7F);
  EXPECT_EQ(extra.offsetX, -5);
  EXPECT_EQ(extra.offsetY, 6);

  // Physics row by row in the file: row 0 = 1, 1, 1; row 1 = 0, -1, 2.
  EXPECT_EQ(map.physics, (std::vector<int8_t>{1, 0, 1, -1, 1, 2}));
}

TEST_F(MapDataTest, ReadsItemFilesWrittenByHand) {
  // Two pictures, one module, two tile entries.
  const auto mapItems = join({bytes({0x02, 0x00, 0x01, 'a', 0x00, 0x01, 'b'}),
                              bytes({0x00, 0x01, 0x01, 0x00, 0x10, 0x00, 0x20, 0x00, 0x08, 0x00, 0x04}),
                              bytes({0x00, 0x02, 0x00, 0x00, 0x06, 0x00, 0x03, 0x07})});
  // Two builds with unused lists of 1 and 0 values, one picture, one module, the unused byte and value,
  // then the builds: one part (module 0xFF unsigned, x 4, y -2, code 3) and none.
  const auto buildItems = join({bytes({0x02, 0x01, 0x7F, 0x00}), bytes({0x01, 0x00, 0x01, 'h'}),
                                bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x60}),
                                bytes({0x05, 0x12, 0x34}), bytes({0x01, 0xFF, 0x00, 0x04, 0xFF, 0xFE, 0x03, 0x00})});
  dir.write("MAP/gr.mitem", mapItems);
  dir.write("MAP/bi.bitem", buildItems);
  dir.write("MAP/level.map", handWrittenMap());
  map.initWithFile("MAP/level.map");
  map.initMapItemDataWithFile("MAP/gr.mitem");
  map.initBuildItemDataWithFile("MAP/bi.bitem");
  ASSERT_TRUE(map.loaded);

  EXPECT_EQ(map.mapItemPictures, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(map.mapItemModules.size(), 1u);
  EXPECT_EQ(map.mapItemModules[0].imageIndex, 1);
  EXPECT_EQ(map.mapItemModules[0].rect, engine::Rect(16, 32, 8, 4));
  ASSERT_EQ(map.mapItemTiles.size(), 2u);
  EXPECT_EQ(map.mapItemTiles[1].moduleIndex, 3);
  EXPECT_EQ(map.mapItemTiles[1].code, 7);

  EXPECT_EQ(map.buildItemPictures, (std::vector<std::string>{"h"}));
  ASSERT_EQ(map.buildItems.size(), 2u);
  ASSERT_EQ(map.buildItems[0].children.size(), 1u);
  const kx::BIChildData& child = map.buildItems[0].children[0];
  EXPECT_EQ(child.moduleIndex, 255);
  EXPECT_EQ(child.x, 4);
  EXPECT_EQ(child.y, -2);
  EXPECT_EQ(child.code, 3);
  EXPECT_TRUE(map.buildItems[1].children.empty());

  // Lookups answer nothing for indices the tables do not hold.
  EXPECT_NE(map.tileEntry(1), nullptr);
  EXPECT_EQ(map.tileEntry(2), nullptr);
  EXPECT_EQ(map.tileEntry(-1), nullptr);
  EXPECT_EQ(map.moduleOfTile(0), &map.mapItemModules[0]);
  EXPECT_EQ(map.moduleOfTile(1), nullptr);  // entry 1 names module 3 of 1
  EXPECT_EQ(map.buildModule(child.moduleIndex), nullptr);
  EXPECT_EQ(map.buildData(2), nullptr);
}

content::MapSource smallMap() {
  content::MapSource source;
  source.mapItems = "gr";
  source.buildItems = "bi";
  source.width = 100;
  source.height = 15;
  content::MapLayerSource ground;
  ground.tiles = content::filledGrid(100, 15, -1);
  ground.tiles[14][99] = 0;
  source.layers.push_back(ground);
  return source;
}

TEST_F(MapDataTest, SizesAndEmptyGroundLayers) {
  content::MapSource source = smallMap();
  content::MapLayerSource empty;
  empty.tiles = content::filledGrid(100, 15, -1);
  source.layers.push_back(empty);
  load(content::writeMap(source));
  ASSERT_TRUE(map.loaded);
  EXPECT_EQ(map.widthInPixels, 3200);
  EXPECT_EQ(map.heightInPixels, 480);
  ASSERT_EQ(map.layers.size(), 2u);
  EXPECT_EQ(map.layers[0].tile(99, 14), 0);
  EXPECT_FALSE(map.layers[0].isEmptyGroundLayer());
  EXPECT_TRUE(map.layers[1].isEmptyGroundLayer());
}

TEST_F(MapDataTest, RefusesMapsItCannotHoldAndLoadsNothing) {
  const std::vector<uint8_t> good = content::writeMap(smallMap());
  // Offsets in the file: names take 8 bytes, then W (8), H (10), TW (12), TH (13).
  const auto patched = [&](size_t offset, std::vector<uint8_t> value) {
    std::vector<uint8_t> data = good;
    std::copy(value.begin(), value.end(), data.begin() + static_cast<long>(offset));
    return data;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"both sizes negative", patched(8, {0xFF, 0xFE, 0xFF, 0xFD})},
      {"zero width", patched(8, {0x00, 0x00})},
      {"a tile of 128 pixels reads -128", patched(12, {0x80})},
      {"zero tile height", patched(13, {0x00})},
      {"a grid larger than the file", patched(8, {0x7F, 0xFF, 0x7F, 0xFF})},
      {"truncated before the physics grid", std::vector<uint8_t>(good.begin(), good.end() - 100)},
      {"truncated trailer", std::vector<uint8_t>(good.begin(), good.end() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    load(c.bytes);
    EXPECT_FALSE(map.loaded);
    EXPECT_TRUE(map.layers.empty());
    EXPECT_TRUE(map.physics.empty());
    EXPECT_EQ(map.width, 0);
    EXPECT_EQ(map.tileWidth, 0);
    EXPECT_TRUE(log.contains("LoadFile :MAP/level.map Failed!"));
  }
}

TEST_F(MapDataTest, LoadedOnlyWhenEveryFileIsComplete) {
  content::BuildItemSource builds;
  builds.builds.resize(2);
  std::vector<uint8_t> truncatedBuilds = content::writeBuildItems(builds);
  truncatedBuilds.pop_back();
  dir.write("MAP/short.bitem", truncatedBuilds);

  load(content::writeMap(smallMap()));
  EXPECT_TRUE(map.loaded);

  engine::LogCapture log;
  map.initBuildItemDataWithFile("MAP/short.bitem");
  EXPECT_FALSE(map.loaded);
  EXPECT_TRUE(map.buildItems.empty());
  EXPECT_TRUE(log.contains("LoadFile :MAP/short.bitem Failed!"));

  map.initBuildItemDataWithFile("MAP/missing.bitem");
  EXPECT_FALSE(map.loaded);

  // A complete build-item file after a map that failed does not make the level loaded either.
  dir.write("MAP/bad.map", bytes({0x00, 0x00}));
  map.initWithFile("MAP/bad.map");
  map.initBuildItemDataWithFile("MAP/bi.bitem");
  EXPECT_FALSE(map.loaded);

  // A reload clears the old map first.
  map.initWithFile("MAP/level.map");
  EXPECT_FALSE(map.loaded);
  EXPECT_TRUE(map.buildItems.empty());
  EXPECT_EQ(map.layers.size(), 1u);
}

TEST_F(MapDataTest, PlacementCountOfLooseValuesKeepsTheRestAligned) {
  // N = 8: two placements and two loose values, then an extras record and a property that must still
  // be read from the right place.
  const auto data = join({bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x20, 0x20, 0x00, 0x01}),
                          bytes({0x01, 0x00, 0x00, 0x00, 0x08}),
                          bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
                          bytes({0x7A, 0x7A, 0x7A, 0x7A}),  // the loose values
                          bytes({0x00, 0x00, 0x00, 0x02}),
                          // Two records under key 0: the first wins.
                          bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x2D, 0x00, 0x64, 0x00, 0x64, 0x00,
                                 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}),
                          bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x5A, 0x00, 0x64, 0x00, 0x64, 0x00,
                                 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}),
                          bytes({0x00, 0x01, 0x00, 0x04, 0x00, 0x01}), bytes({0x01}), bytes({0x00, 0x00})});
  engine::LogCapture log;
  load(data);
  ASSERT_TRUE(map.loaded);
  ASSERT_EQ(map.layers.size(), 1u);
  const MulitLayerData& layer = map.layers[0];
  EXPECT_EQ(layer.builds.size(), 2u);
  EXPECT_EQ(layer.buildExtras.at(0).rotation, 45);
  EXPECT_EQ(layer.properties, (std::map<int, int>{{4, 1}}));
  EXPECT_EQ(map.physics, (std::vector<int8_t>{1}));
  EXPECT_TRUE(log.contains("map build layer 0: 8 values are not a whole number of placements"));
}

}  // namespace
