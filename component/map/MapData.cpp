/*
 * Reads a map and its two item files from binary streams into lists that are looked up by index.
 * Each reader empties its own group of fields first, checks counts before using them, and empties
 * the group again if the stream failed, so no half-read group remains. The order matters:
 * initWithFile clears everything and so comes first, and only the build item reader can set
 * `loaded`, provided a map was read before it. initUsedTexture works from the picture names, so it
 * follows the item files.
 */
#include "component/map/MapData.h"

#include <algorithm>

#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"

namespace kx {

namespace {

// Bytes of the smallest record of each list, for the count checks.
constexpr uint32_t kStringBytes = 2;
constexpr uint32_t kModuleBytes = 9;
constexpr uint32_t kTileEntryBytes = 3;
constexpr uint32_t kPropertyBytes = 4;
// A four-byte key and nine shorts, 22 bytes; a build child below is two single bytes and two
// shorts.
constexpr uint32_t kExtraBytes = 4 + 9 * 2;
constexpr uint32_t kChildBytes = 6;

std::vector<std::string> readPictureNames(InputStream& in) {
  const int count = in.ReadInt8();
  std::vector<std::string> names;
  // A refused count gives an empty list here; the callers judge the whole file by in.failed() at
  // its end.
  if (!in.checkCount(count, kStringBytes)) return names;
  // Names vary in length, so the count check cannot vouch for all of them and the loop also stops
  // once the stream has failed.
  for (int i = 0; i < count && !in.failed(); ++i) names.push_back(in.ReadStringUTF8());
  return names;
}

// A module record (Int8 picture index; JInt16 x, y, width, height) as both item files store it.
ModuleData readModuleData(InputStream& in) {
  ModuleData module;
  module.imageIndex = in.ReadInt8();
  module.x = in.ReadJInt16();
  module.y = in.ReadJInt16();
  module.width = in.ReadJInt16();
  module.height = in.ReadJInt16();
  module.rect = engine::Rect(static_cast<float>(module.x), static_cast<float>(module.y),
                             static_cast<float>(module.width), static_cast<float>(module.height));
  return module;
}

std::vector<ModuleData> readModules(InputStream& in) {
  const int count = in.ReadJInt16();
  std::vector<ModuleData> modules;
  if (!in.checkCount(count, kModuleBytes)) return modules;
  for (int i = 0; i < count && !in.failed(); ++i) modules.push_back(readModuleData(in));
  return modules;
}

// Keeps the low eight bits, so -56 becomes 200 and 256 becomes 0.
uint8_t lowByte(int value) {
  return static_cast<uint8_t>(value & 0xFF);
}

template <class T>
const T* at(const std::vector<T>& list, int index) {
  // The sign is tested before the cast, so an index of -1 gives null. The pointer refers into the
  // list and is good only until that list is refilled or cleared.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

bool MulitLayerData::isEmptyGroundLayer() const {
  // Tile 0 is a real tile; only negative values are empty. A layer without tiles counts as empty
  // too.
  return std::none_of(tiles.begin(), tiles.end(), [](int16_t tile) { return tile >= 0; });
}

namespace {

// Reads the file at path with `read`; a file that is missing, empty or refused is logged with why.
template <class Read>
void readWhole(const std::string& path, Read read) {
  InputStream in(path);
  if (!hasContent(in, path)) return;
  if (!read(in)) logLoadFileMalformed(path, in);
}

}  // namespace

void MapData::initWithFile(const std::string& path) {
  // Done before the file is opened, so a missing map leaves the object empty rather than holding
  // the previous map.
  clear();
  readWhole(path, [this](InputStream& in) { return readMapFile(in); });
}

void MapData::initMapItemDataWithFile(const std::string& path) {
  // The lists are cleared inside readMapItemFile, so a file turned away by hasContent leaves the
  // earlier ones in place.
  readWhole(path, [this](InputStream& in) { return readMapItemFile(in); });
}

void MapData::initBuildItemDataWithFile(const std::string& path) {
  readWhole(path, [this](InputStream& in) { return readBuildItemFile(in); });
}

void MapData::initUsedTexture() {
  for (const std::vector<std::string>* names : {&mapItemPictures, &buildItemPictures}) {
    for (const std::string& name : *names) {
      if (textures.count(name)) continue;
      const std::string path = picturePath(name);
      engine::RefPtr<engine::Texture> texture = engine::TextureStore::shared().get(path);
      if (!texture) engine::log("moqLog:Image Cant Find - %s", path.c_str());
      // A texture that was not found is stored as null as well, so later calls neither ask for it
      // nor log it again until clear() empties the table.
      textures[name] = texture;
    }
  }
}

engine::RefPtr<engine::Texture> MapData::textureOf(const std::string& name) const {
  const auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second;
}

void MapData::clear() {
  loaded = false;
  textures.clear();
  clearMap();
  clearMapItems();
  clearBuildItems();
}

// Does not touch `loaded`; both callers reset that themselves.
void MapData::clearMap() {
  mapRead_ = false;
  mapItemName.clear();
  buildItemName.clear();
  width = height = tileWidth = tileHeight = widthInPixels = heightInPixels = layerCount = 0;
  layers.clear();
  physics.clear();
}

void MapData::clearMapItems() {
  mapItemPictures.clear();
  mapItemModules.clear();
  mapItemTiles.clear();
}

void MapData::clearBuildItems() {
  buildItemPictures.clear();
  buildItemModules.clear();
  buildItems.clear();
}

bool MapData::readMapFile(InputStream& in) {
  clearMap();
  loaded = false;
  mapItemName = in.ReadStringUTF8();
  buildItemName = in.ReadStringUTF8();
  width = in.ReadJInt16();
  height = in.ReadJInt16();
  tileWidth = in.ReadInt8();
  tileHeight = in.ReadInt8();
  // Both negative would make a positive cell count, a zero tile size divides the physics lookup.
  if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) in.fail();
  widthInPixels = width * tileWidth;
  heightInPixels = height * tileHeight;
  layerCount = in.ReadJInt16();
  if (in.checkCount(layerCount, 1)) {
    for (int i = 0; i < layerCount && !in.failed(); ++i) {
      MulitLayerData layer;
      // The index is the position in the file, not in `layers`. If layer 1 of three has another
      // type, only its type byte is read and `layers` holds indexes 0 and 2.
      layer.index = i;
      layer.type = in.ReadInt8();
      if (layer.type == MulitLayerData::Ground) {
        if (readGroundLayer(in, layer)) layers.push_back(std::move(layer));
      } else if (layer.type == MulitLayerData::Build) {
        if (readBuildLayer(in, layer)) layers.push_back(std::move(layer));
      }
    }
  }
  const int64_t cells = static_cast<int64_t>(width) * height;
  if (in.checkCount(cells, 1)) {
    physics.assign(static_cast<size_t>(cells), 0);
    // Stored column by column like the ground tiles. In a map 3 wide and 2 high, the second value
    // of the file (row 0, column 1) goes to index 1 * 2 + 0 = 2.
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        physics[static_cast<size_t>(column) * height + row] = static_cast<int8_t>(in.ReadInt8());
      }
    }
  }
  in.ReadJInt16();  // unused by the game
  // Layers already read are discarded too when a later part fails.
  if (in.failed()) {
    clearMap();
    return false;
  }
  // Kept apart from `loaded`, which has to wait for the build items.
  mapRead_ = true;
  return true;
}

bool MapData::readGroundLayer(InputStream& in, MulitLayerData& layer) const {
  const int64_t cells = static_cast<int64_t>(width) * height;
  if (!in.checkCount(cells, 2)) return false;
  layer.width = width;
  layer.height = height;
  layer.tiles.assign(static_cast<size_t>(cells), -1);
  // The file holds the grid row by row; memory keeps it column by column.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      layer.tiles[static_cast<size_t>(column) * height + row] = static_cast<int16_t>(in.ReadJInt16());
    }
  }
  const int count = in.ReadJInt16();
  if (!in.checkCount(count, kPropertyBytes)) return false;
  for (int i = 0; i < count; ++i) {
    // Keys are unsigned here, so 65535 stays a key of its own, while a build layer reads the same
    // bits as -1 and drops the pair. In both, the last value of a repeated key wins.
    const int key = in.ReadJUInt16();
    layer.properties[key] = in.ReadJInt16();
  }
  return !in.failed();
}

bool MapData::readBuildLayer(InputStream& in, MulitLayerData& layer) const {
  const int32_t values = in.ReadJInt32();
  if (!in.checkCount(values, 2)) return false;
  // Seven values make two placements and leave one over, for which two bytes are skipped below. A
  // negative count makes none.
  const int32_t placements = values > 0 ? values / 3 : 0;
  layer.builds.resize(static_cast<size_t>(placements));
  for (BuildPlacement& placement : layer.builds) {
    placement.row = in.ReadJInt16();
    placement.column = in.ReadJInt16();
    placement.build = in.ReadJInt16();
  }
  // The count is of 16-bit values; a count that is not a whole number of placements still says how
  // many values are there, so the leftovers are read and dropped rather than misaligning the rest.
  if (const int32_t leftover = values > 0 ? values % 3 : 0; leftover != 0) {
    in.Skip(int64_t{leftover} * 2);
    engine::log("map build layer %d: %d values are not a whole number of placements", layer.index, values);
  }
  const int32_t extras = in.ReadJInt32();
  if (!in.checkCount(extras, kExtraBytes)) return false;
  for (int32_t i = 0; i < extras; ++i) {
    BuildExData extra;
    extra.key = in.ReadJInt32();
    extra.rotation = in.ReadJInt16();
    extra.scaleX = in.ReadJInt16();
    extra.scaleY = in.ReadJInt16();
    extra.red = lowByte(in.ReadJInt16());
    extra.green = lowByte(in.ReadJInt16());
    extra.blue = lowByte(in.ReadJInt16());
    extra.opacity = lowByte(in.ReadJInt16());
    extra.offsetX = in.ReadJInt16();
    extra.offsetY = in.ReadJInt16();
    layer.buildExtras.emplace(extra.key, extra);  // the first record of a key wins
  }
  const int count = in.ReadJInt16();
  if (!in.checkCount(count, kPropertyBytes)) return false;
  for (int i = 0; i < count; ++i) {
    const int key = in.ReadJInt16();
    const int value = in.ReadJInt16();
    if (key != -1) layer.properties[key] = value;
  }
  return !in.failed();
}

bool MapData::readMapItemFile(InputStream& in) {
  clearMapItems();
  mapItemPictures = readPictureNames(in);
  mapItemModules = readModules(in);
  const int count = in.ReadJInt16();
  if (in.checkCount(count, kTileEntryBytes)) {
    // Entries have a fixed size, so the count check covers the whole list and the loop needs no
    // failure test.
    for (int i = 0; i < count; ++i) {
      MIData entry;
      entry.moduleIndex = in.ReadJInt16();
      entry.code = in.ReadInt8();
      mapItemTiles.push_back(entry);
    }
  }
  if (in.failed()) {
    clearMapItems();
    return false;
  }
  return true;
}

bool MapData::readBuildItemFile(InputStream& in) {
  clearBuildItems();
  loaded = false;
  // This one count governs two lists: the length-prefixed blocks skipped right below, and the
  // build records after the pictures and modules.
  const int buildCount = in.ReadInt8();
  if (in.checkCount(buildCount, 1)) {
    for (int i = 0; i < buildCount && !in.failed(); ++i) {
      const int ignored = in.ReadInt8();
      if (in.checkCount(ignored, 1)) in.Skip(ignored);
    }
  }
  buildItemPictures = readPictureNames(in);
  buildItemModules = readModules(in);
  in.ReadInt8();  // unused by the game
  in.ReadJInt16();
  if (in.checkCount(buildCount, 1)) {
    for (int i = 0; i < buildCount && !in.failed(); ++i) {
      BIData build;
      const int children = in.ReadInt8();
      if (in.checkCount(children, kChildBytes)) {
        for (int c = 0; c < children; ++c) {
          BIChildData child;
          // Read unsigned, so indexes 128 to 255 stay positive; buildModule returns null for a
          // negative one.
          child.moduleIndex = in.ReadUInt8();
          child.x = in.ReadJInt16();
          child.y = in.ReadJInt16();
          child.code = in.ReadInt8();
          build.children.push_back(child);
        }
      }
      // A build without children is kept as well, so that the builds after it keep their file
      // position as their index.
      buildItems.push_back(std::move(build));
    }
  }
  if (in.failed()) {
    clearBuildItems();
    return false;
  }
  // Build items read before any map leave this false, and a map read afterwards resets it, so the
  // build items must be read again after each map.
  loaded = mapRead_;
  return true;
}

const MIData* MapData::tileEntry(int tile) const {
  return at(mapItemTiles, tile);
}
const ModuleData* MapData::mapModule(int index) const {
  return at(mapItemModules, index);
}
const BIData* MapData::buildData(int index) const {
  return at(buildItems, index);
}
const ModuleData* MapData::buildModule(int index) const {
  return at(buildItemModules, index);
}

const ModuleData* MapData::moduleOfTile(int tile) const {
  const MIData* entry = tileEntry(tile);
  // Goes through two tables: tile 5 whose entry has moduleIndex 2 gives mapItemModules[2]. An
  // empty cell (-1) or an index outside either table gives null.
  return entry ? mapModule(entry->moduleIndex) : nullptr;
}

}  // namespace kx
