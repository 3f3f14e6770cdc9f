/*
 * Converts a map between bytes and JSON through a MapSource, and checks that its tiles and builds
 * exist. dump() has dumpMap() read the whole file before it writes any JSON; build() fills the
 * struct from JSON and passes it to writeMap(). The width and height come before the layers in
 * both directions because they fix the shape of each ground grid and the physics grid. check()
 * loads the map into one kx::MapData, adds the two item files the map names to the same object,
 * and then looks up what the layers use.
 */
#include "tools/content/formats/MapFormat.h"

#include <set>

#include "component/map/MapData.h"
#include "tools/content/formats/FieldNames.h"
#include "tools/content/formats/MapJson.h"
#include "tools/content/formats/ReferenceCheck.h"

namespace content {

namespace {

// Reads the fields strictly in file order; size is the length of the whole file, which the grid
// check compares with the reader's position.
MapSource dumpMap(DumpReader& in, size_t size) {
  MapSource map;
  map.mapItems = in.string();
  map.buildItems = in.string();
  map.width = in.int16();
  map.height = in.int16();
  map.tileWidth = in.int8();
  map.tileHeight = in.int8();
  if (map.width <= 0 || map.height <= 0) in.fail("the map size must be positive");
  if (map.tileWidth <= 0 || map.tileHeight <= 0) in.fail("the tile size must be positive");
  const int64_t cells = int64_t{map.width} * map.height;
  // Reads one grid row by row: two bytes a cell for tiles, one for physics. A 100 by 100 grid thus
  // needs 20000 or 10000 bytes to remain.
  const auto readRows = [&](bool wide) {
    // Checked before the loops: a large grid in a short file would otherwise be read value by value.
    if (cells * (wide ? 2 : 1) > static_cast<int64_t>(size - in.position())) in.fail("the grid does not fit the file");
    std::vector<std::vector<int>> rows = filledGrid(map.width, map.height, 0);
    for (std::vector<int>& row : rows) {
      for (int& value : row) value = wide ? in.int16() : in.int8();
    }
    return rows;
  };
  const int layers = in.count16("layer");
  for (int i = 0; i < layers; ++i) {
    MapLayerSource& layer = map.layers.emplace_back();
    layer.type = in.int8();
    // Kinds other than 0 and 1 have no branch: nothing after their type byte is read, and the next
    // layer starts there.
    if (layer.type == 0) {
      layer.tiles = readRows(true);
      const int count = in.count16("property");
      for (int k = 0; k < count; ++k) {
        // The key is read in its own statement because the order in which call arguments are
        // evaluated is not fixed. Keys are unsigned here and signed in build layers, so the bytes
        // FF FF give 65535 here and -1 there.
        const int key = in.uint16();
        layer.properties.emplace_back(key, in.int16());
      }
    } else if (layer.type == 1) {
      const int32_t values = in.count32("placement value");
      // The count is of single numbers, three to a placement: 6 means two placements, 7 is
      // refused.
      if (values % 3 != 0)
        in.fail("layer " + std::to_string(i) + " holds " + std::to_string(values) + " values, not whole placements");
      for (int32_t p = 0; p < values / 3; ++p) {
        MapLayerSource::Placement placement;
        placement.row = in.int16();
        placement.column = in.int16();
        placement.build = in.int16();
        layer.placements.push_back(placement);
      }
      const int32_t extras = in.count32("extras");
      for (int32_t e = 0; e < extras; ++e) {
        MapLayerSource::Extra extra;
        const int32_t key = in.int32();
        // The key packs the column into the upper 16 bits, with its sign, and the row into the
        // lower 16, unsigned: 65538 is column 1, row 2, and -65535 is column -1, row 1.
        extra.column = key >> 16;
        extra.row = key & 0xFFFF;
        // The order of this list is the order of the values in the file; moving an entry would
        // swap fields silently.
        for (int* field : {&extra.rotation, &extra.scaleX, &extra.scaleY, &extra.red, &extra.green, &extra.blue,
                           &extra.opacity, &extra.offsetX, &extra.offsetY}) {
          *field = in.int16();
        }
        layer.extras.push_back(extra);
      }
      const int count = in.count16("property");
      for (int k = 0; k < count; ++k) {
        const int key = in.int16();
        layer.properties.emplace_back(key, in.int16());
      }
    }
  }
  map.physics = readRows(false);
  map.trailer = in.int16();
  return map;
}

}  // namespace

void MapFormat::dump(const engine::Bytes& bytes, JsonOut out) const {
  DumpReader in(bytes);
  const MapSource map = dumpMap(in, bytes.size());
  out.add("mapItems", map.mapItems)
      .add("buildItems", map.buildItems)
      .add("width", map.width)
      .add("height", map.height)
      .add("tileWidth", map.tileWidth)
      .add("tileHeight", map.tileHeight);
  JsonOut layers = out.array("layers");
  for (const MapLayerSource& layer : map.layers) {
    JsonOut json = layers.pushObject();
    mapLayerKindNames().add(json, "type", layer.type);
    if (layer.type == 0) {
      writeGrid(json.array("tiles"), layer.tiles);
    } else if (layer.type == 1) {
      JsonOut placements = json.array("placements");
      for (const MapLayerSource::Placement& p : layer.placements) {
        placements.pushObject().add("column", p.column).add("row", p.row).add("build", p.build);
      }
      JsonOut extras = json.array("extras");
      for (const MapLayerSource::Extra& e : layer.extras) {
        extras.pushObject()
            .add("column", e.column)
            .add("row", e.row)
            .add("rotation", e.rotation)
            .add("scaleX", e.scaleX)
            .add("scaleY", e.scaleY)
            .add("red", e.red)
            .add("green", e.green)
            .add("blue", e.blue)
            .add("opacity", e.opacity)
            .add("offsetX", e.offsetX)
            .add("offsetY", e.offsetY);
      }
    }
    if (layer.type == 0 || layer.type == 1) writeProperties(json.object("properties"), layer.properties);
  }
  writeGrid(out.array("physics"), map.physics);
  out.add("trailer", map.trailer);
  in.finish(out);
}

engine::Bytes MapFormat::build(const JsonIn& in) const {
  MapSource map;
  map.mapItems = in["mapItems"].string();
  map.buildItems = in["buildItems"].string();
  // Both sizes are needed by readGrid() below, so they are read before the layers; the lower bound
  // of 1 matches what dumpMap() accepts.
  map.width = static_cast<int>(in["width"].integer(1, INT16_MAX));
  map.height = static_cast<int>(in["height"].integer(1, INT16_MAX));
  map.tileWidth = static_cast<int>(in["tileWidth"].integer(1, INT8_MAX));
  map.tileHeight = static_cast<int>(in["tileHeight"].integer(1, INT8_MAX));
  const JsonIn layers = in["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    const JsonIn json = layers.at(i);
    MapLayerSource& layer = map.layers.emplace_back();
    layer.type = mapLayerKindNames().read(json["type"], INT8_MIN, INT8_MAX);
    if (layer.type == 0) {
      layer.tiles = readGrid(json["tiles"], map.width, map.height);
      if (auto properties = json.find("properties")) layer.properties = readProperties(*properties, 0, UINT16_MAX);
    } else if (layer.type == 1) {
      if (auto placements = json.find("placements")) {
        for (size_t p = 0; p < placements->size(); ++p) {
          const JsonIn placement = placements->at(p);
          layer.placements.push_back(
              {placement["column"].int16(), placement["row"].int16(), placement["build"].int16()});
        }
      }
      if (auto extras = json.find("extras")) {
        for (size_t e = 0; e < extras->size(); ++e) {
          const JsonIn extra = extras->at(e);
          MapLayerSource::Extra value;
          value.column = extra["column"].int16();
          value.row = extra["row"].uint16();
          // A member left out takes the fallback, so an extra with only column and row is
          // unrotated, at scale 100, with 255 for each colour and the opacity.
          const auto field = [&](const char* name, int fallback) {
            return static_cast<int>(extra.integerOr(name, fallback, INT16_MIN, INT16_MAX));
          };
          value.rotation = field("rotation", 0);
          value.scaleX = field("scaleX", 100);
          value.scaleY = field("scaleY", 100);
          value.red = field("red", 255);
          value.green = field("green", 255);
          value.blue = field("blue", 255);
          value.opacity = field("opacity", 255);
          value.offsetX = field("offsetX", 0);
          value.offsetY = field("offsetY", 0);
          layer.extras.push_back(value);
        }
      }
      if (auto properties = json.find("properties"))
        layer.properties = readProperties(*properties, INT16_MIN, INT16_MAX);
    }
  }
  if (auto physics = in.find("physics")) {
    map.physics = readGrid(*physics, map.width, map.height);
    for (size_t r = 0; r < map.physics.size(); ++r) {
      for (size_t c = 0; c < map.physics[r].size(); ++c) {
        const int value = map.physics[r][c];
        // readGrid() is shared with the 16-bit tiles, so the byte range is tested here, where the
        // message can point at the cell: 200 in row 1, column 2 fails at physics[1][2].
        if (value < INT8_MIN || value > INT8_MAX) physics->at(r).at(c).fail("a physics value is a signed byte");
      }
    }
  }
  map.trailer = static_cast<int>(in.integerOr("trailer", 0, INT16_MIN, INT16_MAX));
  return withTrailingBytes(writeMap(map), in);
}

void MapFormat::check(const std::string&, const std::string& relativePath, CheckReport& report) const {
  kx::MapData map;
  kx::InputStream in(relativePath);
  if (!in.valid() || !map.readMapFile(in)) {
    report.problem(relativePath, "the game cannot load this map");
    return;
  }
  // The item files are read into the same MapData: the tile and build lookups below need them.
  const auto readsInto = [&map](bool (kx::MapData::*read)(kx::InputStream&)) {
    // read is captured by value because it is a parameter of the outer lambda and is gone when
    // this one runs; map is captured by reference so that the item data lands in it.
    return [&map, read](const engine::Bytes& bytes) {
      kx::InputStream stream(bytes);
      return (map.*read)(stream);
    };
  };
  // The name comes from the loaded map, "demo" giving MAP/demo.mitem. Both results are kept, so a
  // failure here does not stop the build items from being checked.
  const bool items = checkFileReference("MAP/" + map.mapItemName + ".mitem", "map items", relativePath, "$.mapItems",
                                        report, readsInto(&kx::MapData::readMapItemFile));
  const bool builds = checkFileReference("MAP/" + map.buildItemName + ".bitem", "build items", relativePath,
                                         "$.buildItems", report, readsInto(&kx::MapData::readBuildItemFile));
  // Without its item file, no tile or build of a layer could be found: that is one problem, said above.
  for (const kx::MulitLayerData& layer : map.layers) {
    const std::string where = "$.layers[" + std::to_string(layer.index) + "]";
    if (layer.type == kx::MulitLayerData::Ground) {
      if (!items) continue;
      // A set reports each unknown tile once per layer, in ascending order, however many cells use
      // it.
      std::set<int> unknown;
      for (int16_t tile : layer.tiles) {
        // Negative tiles are not looked up, so -1 is no problem.
        if (tile >= 0 && !map.moduleOfTile(tile)) unknown.insert(tile);
      }
      for (int tile : unknown) {
        report.problem(relativePath, where + ".tiles: tile " + std::to_string(tile) + " names no tile entry or module");
      }
    } else if (builds) {
      // Placements are reported one by one, unlike tiles, since each has its own index in the
      // JSON.
      for (size_t p = 0; p < layer.builds.size(); ++p) {
        const kx::BuildPlacement& placement = layer.builds[p];
        if (!map.buildData(placement.build)) {
          report.problem(relativePath, where + ".placements[" + std::to_string(p) + "].build: names no build " +
                                           std::to_string(placement.build));
        }
      }
    }
  }
}

RUCKWERK_CONTENT_FORMAT(MapFormat);

}  // namespace content
