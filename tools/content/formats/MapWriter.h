// Writers of the three map files ("MAP/*.map", "MAP/*.mitem", "MAP/*.bitem"). The sources keep
// everything a file can hold, the parts the game drops included (layers of unknown kinds, build
// property keys of -1, repeated extras, the high bytes of colours, the unused fields), so that a dump
// builds back to the same bytes. Values a field cannot hold are refused with a ContentError.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct MapLayerSource {
  struct Placement {
    int column = 0;
    int row = 0;
    int build = 0;
  };
  // Stored under the key column x 65536 + row; the colours and the opacity are 16-bit in the file.
  struct Extra {
    int column = 0;
    int row = 0;
    int rotation = 0;
    int scaleX = 100;
    int scaleY = 100;
    int red = 255;
    int green = 255;
    int blue = 255;
    int opacity = 255;
    int offsetX = 0;
    int offsetY = 0;
  };

  int type = 0;  // 0 ground, 1 build, anything else a layer with no data
  // Ground: rows from the top, each from column 0; every row as long as the map is wide.
  std::vector<std::vector<int>> tiles;
  // Build layers.
  std::vector<Placement> placements;
  std::vector<Extra> extras;
  // (key, value) in file order; ground keys are unsigned 16-bit, build keys signed.
  std::vector<std::pair<int, int>> properties;
};

struct MapSource {
  std::string mapItems;
  std::string buildItems;
  int width = 0;
  int height = 0;
  int tileWidth = 32;
  int tileHeight = 32;
  std::vector<MapLayerSource> layers;
  // Rows from the top; an empty grid writes zeros.
  std::vector<std::vector<int>> physics;
  int trailer = 0;
};

struct MapModuleSource {
  int picture = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct MapItemSource {
  std::vector<std::string> pictures;
  std::vector<MapModuleSource> modules;
  std::vector<std::pair<int, int>> tiles;  // (module, transform code)
};

struct BuildChildSource {
  int module = 0;
  int x = 0;
  int y = 0;
  int code = 0;
};

struct BuildSource {
  std::vector<int> ignored;  // the per-build list at the head of the file, unused by the game
  std::vector<BuildChildSource> children;
};

struct BuildItemSource {
  std::vector<BuildSource> builds;
  std::vector<std::string> pictures;
  std::vector<MapModuleSource> modules;
  int ignoredByte = 0;
  int ignoredValue = 0;
};

engine::Bytes writeMap(const MapSource& map);
engine::Bytes writeMapItems(const MapItemSource& items);
engine::Bytes writeBuildItems(const BuildItemSource& items);

// A layer that fills the whole map with one tile value, and a grid of one value (fixtures, tools).
std::vector<std::vector<int>> filledGrid(int width, int height, int value);

}  // namespace content
