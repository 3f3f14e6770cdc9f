// The three map formats of the content tool: JSON to bytes and back, what a dump refuses, where build
// errors point, and what check reports.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/ContentFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/formats/MapWriter.h"

namespace {

using testing_support::bytes;
using testing_support::TempDir;

// Three layers of different kinds: a tile grid, a type 9 layer that carries nothing but its
// number, and a layer of placements. Two extras share the cell 7, 3, so keeping one extra per cell
// would lose data on the way back.
constexpr const char* kMapJson = R"({
  "format": "map", "mapItems": "gr", "buildItems": "bi", "width": 3, "height": 2,
  "tileWidth": 32, "tileHeight": 16,
  "layers": [
    {"type": 0, "tiles": [[0, 1, -1], [2, 2, 2]], "properties": {"65535": 7, "2": 300}},
    {"type": 9},
    {"type": 1, "placements": [{"column": 7, "row": 3, "build": 2}],
     "extras": [{"column": 7, "row": 3, "red": 384, "offsetX": -5},
                {"column": 7, "row": 3, "rotation": 45}],
     "properties": {"-1": 9, "4": 1}}
  ],
  "physics": [[1, 1, 1], [0, -1, 2]],
  "trailer": 4660
})";

// Builds, dumps and builds again, and compares bytes rather than JSON, since a dump may write a
// name where the source has a number. The path picks the format, because the sources passed here
// carry no "format" member.
void expectRoundTrip(const std::string& path, const std::string& json) {
  const engine::Bytes built = content::buildSource(path, json);
  const std::string dumped = content::dumpBinary(path, built);
  EXPECT_EQ(content::buildSource(path, dumped), built) << dumped;
}

TEST(MapFormat, BuildsTheFileLayoutAndDumpsItBack) {
  const engine::Bytes built = content::buildSource("MAP/level.map", kMapJson);
  // Numbers are big-endian. Each item name follows a 16-bit length, width 3 and height 2 take 16
  // bits, the tile size one byte per side (0x20, 0x10), and the layer count 16 bits. The last
  // seven bytes open layer 0: type 0, then the first row 0, 1, -1 as 16-bit values. No count
  // stands before the grid, as its size follows from width and height.
  const std::vector<uint8_t> head = bytes({0x00, 0x02, 'g',  'r',  0x00, 0x02, 'b',  'i',  0x00, 0x03, 0x00, 0x02,
                                           0x20, 0x10, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF});
  // Has to end the test on failure: std::equal below takes no end for built and would read 23
  // bytes from it regardless, and built.end() - 8 needs at least eight.
  ASSERT_GT(built.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), built.begin()));
  // The end: physics row by row, then the trailer.
  const std::vector<uint8_t> tail = bytes({0x01, 0x01, 0x01, 0x00, 0xFF, 0x02, 0x12, 0x34});
  // A physics cell is one signed byte, so -1 is FF, and 4660 is 0x1234.
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), built.end() - 8));
  // The extras key: 7 x 65536 + 3, then rotation 0, scale 100 x 100, red 0x0180.
  const std::vector<uint8_t> extra =
      bytes({0x00, 0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x01, 0x80, 0x00, 0xFF});
  // The source sets just red and offsetX for this extra, so the match also fixes what is written
  // for members left out: rotation 0, both scales 100 (0x64) and 255 for the value after red.
  EXPECT_NE(std::search(built.begin(), built.end(), extra.begin(), extra.end()), built.end());

  const std::string dumped = content::dumpBinary("MAP/level.map", built);
  // Compared as text, since parsing would hide what matters here: one grid row to a line.
  EXPECT_NE(dumped.find("\"tiles\": [\n        [0, 1, -1],\n        [2, 2, 2]\n      ]"), std::string::npos) << dumped;
  EXPECT_EQ(content::buildSource("MAP/level.map", dumped), built);
}

TEST(MapFormat, ItemFilesAndTrailingBytesRoundTrip) {
  // Bytes after a complete file are read past by the game; the dump keeps them.
  engine::Bytes trailing = content::buildSource("MAP/level.map", kMapJson);
  // Lands behind the trailer, where the layout has ended, so it can come back only through the
  // "trailingBytes" hex string.
  trailing.push_back(0xAB);
  const std::string dumped = content::dumpBinary("MAP/level.map", trailing);
  EXPECT_NE(dumped.find("\"trailingBytes\": \"ab\""), std::string::npos);
  EXPECT_EQ(content::buildSource("MAP/level.map", dumped), trailing);

  // The second tile leaves out its code and names module 3 although one module is listed. A build
  // accepts that; comparing indices with the tables is left to check.
  expectRoundTrip("MAP/gr.mitem", R"({"pictures": ["ground", "rock"],
      "modules": [{"picture": 1, "x": 16, "y": 32, "width": 8, "height": 4}],
      "tiles": [{"module": 0, "code": 6}, {"module": 3}]})");
  // Module 255 is the largest a byte holds, y is negative and the second build has no parts. The
  // ignored members count as well, since losing them would change the rebuilt bytes.
  expectRoundTrip("MAP/bi.bitem", R"({"pictures": ["house"], "ignoredByte": 5, "ignoredValue": -2,
      "modules": [{"picture": 0, "x": 0, "y": 0, "width": 64, "height": 96}],
      "builds": [{"ignored": [1, -1], "children": [{"module": 255, "x": 4, "y": -2, "code": 3}]},
                 {"children": []}]})");
  // A round trip cannot show a layout that is wrong in both directions, so this pins the bytes. 01
  // is the build count and 01 7F a list of one ignored value, 127. After six zero bytes, 01 is the
  // part count, and 01, 00 02, FF FD, 04 are module 1, x 2, y -3 and code 4.
  EXPECT_EQ(content::buildSource("MAP/bi.bitem", R"({"pictures": [], "modules": [],
      "builds": [{"ignored": [127], "children": [{"module": 1, "x": 2, "y": -3, "code": 4}]}]})"),
            bytes({0x01, 0x01, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x02, 0xFF, 0xFD, 0x04}));
}

TEST(MapFormat, DumpRefusesWhatWouldNotBuildBackTheSame) {
  content::MapSource map;
  map.width = 1;
  map.height = 1;
  content::MapLayerSource build;
  build.type = 1;
  map.layers.push_back(build);
  engine::Bytes loose = content::writeMap(map);
  // N is a 32-bit count at bytes 13 to 16, behind two empty names (4 bytes), the map size (4), the
  // tile size (2), the layer count (2) and the type (1). A placement is three values, column, row
  // and build, so 4 cannot be divided into placements.
  loose[16] = 4;  // N = 4 values: not whole placements

  struct Case {
    const char* path;
    engine::Bytes bytes;
    const char* error;
  };
  // The reported byte is where reading stopped, not where the bad field starts: width -2 and
  // height -3 are refused at byte 10, after the tile size. Their product is 6, so testing the
  // product alone would let them through. Tile width 0x80 is -128 as a signed byte, and 32767 x
  // 32767 tiles are asked of a file that ends at byte 13.
  const std::vector<Case> cases = {
      {"MAP/a.map", loose, "byte 17: layer 0 holds 4 values, not whole placements"},
      {"MAP/a.map", bytes({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0xFD, 0x20, 0x20}),
       "byte 10: the map size must be positive"},
      {"MAP/a.map", bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x80, 0x20}),
       "byte 10: the tile size must be positive"},
      {"MAP/a.map", bytes({0x00, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0x7F, 0xFF, 0x20, 0x20, 0x00, 0x01, 0x00}),
       "byte 13: the grid does not fit the file"},
      {"MAP/a.map", bytes({0x00, 0x00, 0x00}),
       "the file ends early: byte 2 of 3 is not enough for what the layout needs there"},
      {"MAP/a.mitem", bytes({0xFF}), "byte 1: picture count is -1 (the game reads it as 0)"},
      {"MAP/a.bitem", bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}),
       "byte 9: part count is -1 (the game reads it as 0)"},
  };
  for (const Case& c : cases) {
    try {
      content::dumpBinary(c.path, c.bytes);
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "dumped " << c.error;
    } catch (const content::ContentError& error) {
      // The whole message is compared, so a change of wording or offset has to be made in the
      // table too.
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(MapFormat, BuildErrorsNameTheJsonPath) {
  struct Case {
    const char* path;
    const char* json;
    const char* error;
  };
  // Several values sit one step past a limit: tile width 128 against 127, module 256 against 255.
  // A physics value of 200 fits a byte but not a signed one. The members a layer accepts depend on
  // its type, so "placements" is unknown in a ground layer though a build layer takes it.
  const std::vector<Case> cases = {
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 2, "height": 1, "tileWidth": 32, "tileHeight": 32,
           "layers": [{"type": 0, "tiles": [[0]]}]})",
       "$.layers[0].tiles[0]: 1 values for a map 2 tiles wide"},
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 1, "height": 1, "tileWidth": 128, "tileHeight": 32,
           "layers": []})",
       "$.tileWidth: 128 is out of range 1..127"},
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
           "layers": [{"type": 0, "tiles": [[0]], "properties": {"x": 1}}]})",
       "$.layers[0].properties.x: the key must be a layer property (fixed, parallaxX, parallaxY, front) or a number "
       "from 0 to 65535"},
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
           "layers": [{"type": "grund", "tiles": [[0]]}]})",
       "$.layers[0].type: unknown layer kind \"grund\" (expected ground, build or a number)"},
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
           "layers": [{"type": "ground", "tiles": [[0]], "placements": []}]})",
       "$.layers[0]: unknown member \"placements\" (expected type, tiles, properties)"},
      {"MAP/a.mitem", R"({"pictures": [], "modules": [], "tiles": [{"module": 0, "code": "flip"}]})",
       "$.tiles[0].code: unknown transform code \"flip\" (expected none, rotate270, rotate180, rotate90, mirror, "
       "mirrorRotate180, mirrorRotate90, mirrorRotate270 or a number)"},
      {"MAP/a.mitem", R"({"pictures": [], "modules": [], "tiles": [], "tile": []})",
       "$: unknown member \"tile\" (expected format, pictures, modules, tiles, trailingBytes)"},
      {"MAP/a.bitem", R"({"pictures": [], "modules": [], "builds": [{"children": [], "parts": []}]})",
       "$.builds[0]: unknown member \"parts\" (expected ignored, children)"},
      {"MAP/a.map",
       R"({"mapItems": "", "buildItems": "", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
           "layers": [], "physics": [[200]]})",
       "$.physics[0][0]: a physics value is a signed byte"},
      {"MAP/a.bitem", R"({"pictures": [], "modules": [], "builds": [{"children": [{"module": 256, "x": 0, "y": 0}]}]})",
       "$.builds[0].children[0].module: 256 is out of range 0..255"},
  };
  for (const Case& c : cases) {
    try {
      content::buildSource(c.path, c.json);
      ADD_FAILURE() << "built " << c.error;
    } catch (const content::ContentError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(MapFormat, CheckReportsMissingOrUndecodablePicturesAndIndicesOutOfRange) {
  TempDir dir;
  content::MapSource map;
  map.mapItems = "gr";
  map.buildItems = "bi";
  map.width = 2;
  map.height = 1;
  content::MapLayerSource ground;
  // Tile 0 resolves, while 5 lies beyond both the two tile entries and the two modules set up
  // below.
  ground.tiles = {{0, 5}};
  content::MapLayerSource builds;
  builds.type = 1;
  builds.placements = {{1, 0, 0}, {0, 0, 3}};
  map.layers = {ground, builds};

  content::MapItemSource items;
  items.pictures = {"ground", "lost"};
  // The values are picture, x, y, width and height, so the second module asks for picture 4 of
  // two.
  items.modules = {{0, 0, 0, 32, 32}, {4, 0, 0, 32, 32}};
  items.tiles = {{0, 0}, {2, 0}};
  content::BuildItemSource buildItems;
  buildItems.pictures = {"house"};
  buildItems.modules = {{0, 0, 0, 8, 8}};
  // One build with an empty ignored list and two parts; the second part names module 1, but module
  // 0 is the only one.
  buildItems.builds = {{{}, {{0, 0, 0, 0}, {1, 0, 0, 0}}}};

  dir.write("MAP/level.map", content::writeMap(map));
  dir.write("MAP/gr.mitem", content::writeMapItems(items));
  dir.write("MAP/bi.bitem", content::writeBuildItems(buildItems));
  dir.write("vfs/ground.png", testing_support::tinyPng());
  // This file exists, but a single zero byte is no image signature. That gives a different message
  // from "lost", for which no file is written.
  dir.write("vfs/house.png", bytes({0}));

  std::ostringstream out, err;
  EXPECT_EQ(content::runContentTool({"check", dir.str()}, out, err), 1);
  // The exact comparison fixes the order too: files by name, not as written above, and pictures
  // before modules before tiles. It also shows that the good entries add no line.
  EXPECT_EQ(err.str(),
            "MAP/bi.bitem: $.pictures[0]: the picture vfs/house.png is neither PNG nor JPEG\n"
            "MAP/bi.bitem: $.builds[0].children[1].module: names no module 1\n"
            "MAP/gr.mitem: $.pictures[1]: the picture vfs/lost.png is missing\n"
            "MAP/gr.mitem: $.modules[1].picture: names no picture 4\n"
            "MAP/gr.mitem: $.tiles[1].module: names no module 2\n"
            "MAP/level.map: $.layers[0].tiles: tile 5 names no tile entry or module\n"
            "MAP/level.map: $.layers[1].placements[1].build: names no build 3\n");
}

}  // namespace
