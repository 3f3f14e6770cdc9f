// fuzz: -max_len=65536
// Loads fuzz input as a level's three map files through MapManager, the way a level starts: the map
// file, then the map-item and build-item files it names, then the layers. A failed load leaves the
// manager answering 0 everywhere, and a map file that does not read leaves no layers; a loaded map answers every
// physics question from its own grid (and 0 off it, for any position, also NaN or infinite), and every ground layer
// covers only cells of the map and pictures of the item file.
//
// Input: two 16-bit big-endian lengths, then the map file, the map-item file and the build-item file.
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "component/map/MapGroundLayer.h"
#include "component/map/MapManager.h"
#include "engine/core/Assets.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/Scratch.h"

namespace {

const std::string& folder() {
  static const std::string path = fuzz::scratchFolder("map");
  return path;
}

void put(const std::string& relative, const uint8_t* data, size_t size) {
  std::ofstream out(folder() + "/" + relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Item files are written only under names that stay inside the folder.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

void checkEmpty(const kx::MapManager& map) {
  if (map.getTileWidth() || map.getTileHeight() || map.getMapWidthByTile() || map.getMapHeightByTile() ||
      map.getMapWidthByPixel() || map.getMapHeightByPixel())
    std::abort();
  for (int c = -1; c <= 2; ++c)
    for (int r = -1; r <= 2; ++r)
      if (map.getPhyDataValueByTile(c, r) != 0) std::abort();
  if (map.getPhyDataValueByScenePosition({16, 16}) != 0) std::abort();
}

void checkPhysics(const kx::MapManager& map) {
  const int w = map.getMapWidthByTile(), h = map.getMapHeightByTile();
  if (map.physics.size() != size_t(w) * size_t(h)) std::abort();
  for (int c = -1; c <= w && c < 256; ++c) {
    for (int r = -1; r <= h && r < 256; ++r) {
      const bool inside = c >= 0 && r >= 0 && c < w && r < h;
      const int value = map.getPhyDataValueByTile(c, r);
      if (value != (inside ? map.physics[size_t(c) * size_t(h) + size_t(r)] : 0)) std::abort();
      // Positions truncate toward zero, so the cells left of and above the map are met beyond -1.
      const auto middleOf = [](int cell, int size) { return (float(cell) + (cell < 0 ? -0.5f : 0.5f)) * float(size); };
      const engine::Vec2 middle{middleOf(c, map.getTileWidth()), middleOf(r, map.getTileHeight())};
      if (map.getPhyDataValueByScenePosition(middle) != value) std::abort();
    }
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (const engine::Vec2 far :
       {engine::Vec2{std::nanf(""), 0}, engine::Vec2{0, std::nanf("")}, engine::Vec2{kInf, 0},
        engine::Vec2{-kInf, -kInf}, engine::Vec2{3e38f, 3e38f}, engine::Vec2{float(map.getMapWidthByPixel()), 0}})
    if (map.getPhyDataValueByScenePosition(far) != 0) std::abort();
}

void checkGroundLayers(const kx::MapManager& map) {
  for (const kx::MulitLayerData& layer : map.layers) {
    if (layer.type != kx::MulitLayerData::Ground || layer.isEmptyGroundLayer()) continue;
    const auto node = kx::MapGroundLayer::create();
    node->init(layer, map);
    for (int picture : node->usedPictures())
      if (picture < 0 || size_t(picture) >= map.mapItemPictures.size()) std::abort();
    if (node->lastColumn() >= node->firstColumn() && (node->firstColumn() < 0 || node->lastColumn() >= map.width ||
                                                      node->firstRow() < 0 || node->lastRow() >= map.height))
      std::abort();
    const engine::Vec2 corner = node->tileToNode(0, 0);
    if (corner.x != 0 || corner.y != float((map.height - 1) * map.tileHeight)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (size < 4) return 0;
  size_t mapSize = size_t(data[0]) << 8 | data[1], itemSize = size_t(data[2]) << 8 | data[3];
  const uint8_t* rest = data + 4;
  size_t left = size - 4;
  mapSize = std::min(mapSize, left);
  itemSize = std::min(itemSize, left - mapSize);
  const size_t buildSize = left - mapSize - itemSize;

  engine::Assets::shared().setSearchPaths({folder()});
  bool mapRead = false;
  {
    // The item files go where the map file says they are.
    kx::MapData names;
    kx::InputStream in(engine::Bytes(rest, rest + mapSize));
    mapRead = names.readMapFile(in);
    std::filesystem::remove_all(folder() + "/MAP");
    std::filesystem::create_directories(folder() + "/MAP");
    put("MAP/fuzz.map", rest, mapSize);
    if (plainName(names.mapItemName)) put("MAP/" + names.mapItemName + ".mitem", rest + mapSize, itemSize);
    if (plainName(names.buildItemName))
      put("MAP/" + names.buildItemName + ".bitem", rest + mapSize + itemSize, buildSize);
  }

  kx::MapManager& map = kx::MapManager::getInstance();
  map.initWithFile("MAP/fuzz.map");
  if (!mapRead && (!map.layers.empty() || !map.physics.empty() || !map.mapItemName.empty())) std::abort();
  if (!map.loaded) {
    checkEmpty(map);
  } else {
    checkPhysics(map);
    checkGroundLayers(map);
  }
  map.createMapLayer();
  map.doLogic();
  map.clear();
  return 0;
}
