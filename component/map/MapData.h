// A level's scenery as the editor stores it: the map file (size, tile size, ground and build layers, the
// physics grid) and the two item files it names (the ground tiles' pictures and source rectangles, and
// the builds made of picture parts). MapManager turns this into nodes; this class only reads and keeps.
//
// Each file is read whole or not at all. Sizes and counts are checked against the bytes left before
// anything is sized by them, and a map whose size or tile size is not positive is refused: nothing
// drawn from it or looked up in it could be right.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "component/editorData/InputStream.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace kx {

// A source rectangle in one of the item file's pictures, y downward.
struct ModuleData {
  int imageIndex = -1;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  engine::Rect rect;
};

// A ground tile entry: the module it shows and its transform code (0..7).
struct MIData {
  int moduleIndex = -1;
  int code = 0;
};

// One part of a build: a module placed with its top-left corner at (x, y) from the build's origin.
struct BIChildData {
  int moduleIndex = 0;
  int code = 0;
  int x = 0;
  int y = 0;
};

struct BIData {
  std::vector<BIChildData> children;
};

// Per placed build, optional: a turn, a scale, an offset and a tint applied to the whole build.
struct BuildExData {
  int32_t key = 0;
  int rotation = 0;
  int scaleX = 100;
  int scaleY = 100;
  int offsetX = 0;
  int offsetY = 0;
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;
  uint8_t opacity = 255;
};

struct BuildPlacement {
  int column = 0;
  int row = 0;
  int build = 0;
};

struct MulitLayerData {
  enum Type { Ground = 0, Build = 1 };
  enum Property { Fixed = 1, ParallaxX = 2, ParallaxY = 3, Front = 4 };

  int index = 0;
  int type = Ground;
  // Ground layers: W x H tile values, column after column; negative values are empty cells.
  int width = 0;
  int height = 0;
  std::vector<int16_t> tiles;
  // Build layers.
  std::vector<BuildPlacement> builds;
  std::map<int32_t, BuildExData> buildExtras;
  std::map<int, int> properties;

  // Worked out with two's-complement wrap-around, as files store the key: defined for every column and
  // row a file can hold (a column of -32768 does not fit column * 65536 + row in an int).
  static int32_t placementKey(int column, int row) { return int32_t(uint32_t(column) * 65536u + uint32_t(row)); }
  int tile(int column, int row) const { return tiles[static_cast<size_t>(column) * height + row]; }
  bool hasProperty(int key) const { return properties.count(key) != 0; }
  int property(int key) const {
    const auto it = properties.find(key);
    return it == properties.end() ? 0 : it->second;
  }
  bool isEmptyGroundLayer() const;
};

class MapData {
 public:
  // Clears everything, then reads the map file.
  void initWithFile(const std::string& path);
  void initMapItemDataWithFile(const std::string& path);
  // Sets the loaded flag once the file is read completely (and the map file was).
  void initBuildItemDataWithFile(const std::string& path);
  // Loads every picture of both item files through the texture cache; a picture that cannot be
  // loaded is logged and has no texture, so what would be drawn with it is left out.
  void initUsedTexture();
  void clear();

  // The texture loaded for a picture name, or null.
  engine::RefPtr<engine::Texture> textureOf(const std::string& name) const;

  // Where a picture of the item files is loaded from.
  static std::string picturePath(const std::string& name) { return "vfs/" + name + ".png"; }

  // The same reads over a stream (tools, fuzzers). Each leaves its part empty and answers false when
  // the bytes are not a complete file.
  bool readMapFile(InputStream& in);
  bool readMapItemFile(InputStream& in);
  bool readBuildItemFile(InputStream& in);

  // Bounds-checked lookups into the item tables: null for an index the tables do not hold, so a cell,
  // build or part that names one is skipped instead of read out of range.
  const MIData* tileEntry(int tile) const;
  const ModuleData* mapModule(int index) const;
  const BIData* buildData(int index) const;
  const ModuleData* buildModule(int index) const;
  // The map-item module a ground tile value shows, or null.
  const ModuleData* moduleOfTile(int tile) const;

  bool loaded = false;
  std::string mapItemName;
  std::string buildItemName;
  int width = 0;       // W, tiles across
  int height = 0;      // H, tiles down
  int tileWidth = 0;   // TW, pixels
  int tileHeight = 0;  // TH, pixels
  int widthInPixels = 0;
  int heightInPixels = 0;
  int layerCount = 0;  // as stored, unknown kinds included
  std::vector<MulitLayerData> layers;
  // W x H physics values, column after column.
  std::vector<int8_t> physics;

  std::vector<std::string> mapItemPictures;
  std::vector<ModuleData> mapItemModules;
  std::vector<MIData> mapItemTiles;

  std::vector<std::string> buildItemPictures;
  std::vector<ModuleData> buildItemModules;
  std::vector<BIData> buildItems;

  std::map<std::string, engine::RefPtr<engine::Texture>> textures;

 private:
  void clearMap();
  void clearMapItems();
  void clearBuildItems();
  bool readGroundLayer(InputStream& in, MulitLayerData& layer) const;
  bool readBuildLayer(InputStream& in, MulitLayerData& layer) const;

  bool mapRead_ = false;
};

}  // namespace kx
