/*
 * Serializes map, map-item and build-item sources into the bytes of their files. Each public
 * writer fills one OutputStream from front to back and ends with take, so the order of the calls
 * is the file layout. The helpers in the unnamed namespace cover grids, module tables and picture
 * lists. A source that breaks a limit tested here throws a ContentError before any bytes are
 * returned.
 */
#include "tools/content/formats/MapWriter.h"

#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

namespace {

// The wide form holds the 16-bit ground tiles, the narrow one the 8-bit physics values. Only the
// narrow form may be empty; a ground layer without rows fails the row count test below.
void writeGrid(OutputStream& out, const std::vector<std::vector<int>>& rows, const MapSource& map, bool wide,
               const std::string& what) {
  if (rows.empty() && !wide) {
    // The file stores no length for a grid, so all width x height cells must be written: a 3 by 2
    // map gets six zero bytes.
    for (int i = 0; i < map.width * map.height; ++i) out.WriteInt8(0);
    return;
  }
  if (rows.size() != static_cast<size_t>(map.height)) {
    throw ContentError(what + ": " + std::to_string(rows.size()) + " rows for a map " + std::to_string(map.height) +
                       " tiles high");
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    // A short or long row would shift everything after it, as nothing in the file marks where a
    // row ends.
    if (rows[row].size() != static_cast<size_t>(map.width)) {
      throw ContentError(what + " row " + std::to_string(row) + ": " + std::to_string(rows[row].size()) +
                         " values for a map " + std::to_string(map.width) + " tiles wide");
    }
    for (int value : rows[row]) wide ? out.WriteJInt16(value) : out.WriteInt8(value);
  }
}

void writeModules(OutputStream& out, const std::vector<MapModuleSource>& modules) {
  out.WriteCount16(modules.size());
  for (const MapModuleSource& module : modules) {
    out.WriteInt8(module.picture);
    out.WriteJInt16(module.x);
    out.WriteJInt16(module.y);
    out.WriteJInt16(module.width);
    out.WriteJInt16(module.height);
  }
}

void writePictures(OutputStream& out, const std::vector<std::string>& pictures) {
  // The count is a signed byte, so 128 could not be stored as a positive number.
  if (pictures.size() > 127) throw ContentError("at most 127 pictures fit an item file");
  out.WriteInt8(static_cast<int>(pictures.size()));
  for (const std::string& picture : pictures) out.WriteStringUTF8(picture);
}

}  // namespace

engine::Bytes writeMap(const MapSource& map) {
  if (map.width <= 0 || map.height <= 0) throw ContentError("the map size must be positive");
  OutputStream out;
  out.WriteStringUTF8(map.mapItems);
  out.WriteStringUTF8(map.buildItems);
  out.WriteJInt16(map.width);
  out.WriteJInt16(map.height);
  out.WriteInt8(map.tileWidth);
  out.WriteInt8(map.tileHeight);
  out.WriteCount16(map.layers.size());
  for (size_t i = 0; i < map.layers.size(); ++i) {
    const MapLayerSource& layer = map.layers[i];
    const std::string what = "layer " + std::to_string(i);
    out.WriteInt8(layer.type);
    // For a type other than 0 or 1 the type byte is all that is written, whatever else the layer
    // holds.
    if (layer.type == 0) {
      writeGrid(out, layer.tiles, map, true, what + " tiles");
      out.WriteCount16(layer.properties.size());
      for (const auto& [key, value] : layer.properties) {
        out.WriteJUInt16(key);
        out.WriteJInt16(value);
      }
    } else if (layer.type == 1) {
      // This counts 16-bit values, not placements: two placements give 6. The row goes first,
      // although the struct declares the column first.
      out.WriteCount32(layer.placements.size() * 3);
      for (const MapLayerSource::Placement& placement : layer.placements) {
        out.WriteJInt16(placement.row);
        out.WriteJInt16(placement.column);
        out.WriteJInt16(placement.build);
      }
      out.WriteCount32(layer.extras.size());
      for (const MapLayerSource::Extra& extra : layer.extras) {
        if (extra.column < INT16_MIN || extra.column > INT16_MAX || extra.row < 0 || extra.row > UINT16_MAX) {
          throw ContentError(what + ": extras at column " + std::to_string(extra.column) + ", row " +
                             std::to_string(extra.row) + " have no key");
        }
        // Column 2, row 5 gives 131077, and column -1, row 0 gives -65536. With the ranges tested
        // above, the keys run exactly from the smallest to the largest 32-bit signed value, and no
        // two positions share one.
        out.WriteJInt32(int64_t{extra.column} * 65536 + extra.row);
        for (int value : {extra.rotation, extra.scaleX, extra.scaleY, extra.red, extra.green, extra.blue, extra.opacity,
                          extra.offsetX, extra.offsetY}) {
          out.WriteJInt16(value);
        }
      }
      out.WriteCount16(layer.properties.size());
      for (const auto& [key, value] : layer.properties) {
        // Keys are signed here, unlike in the ground branch, so that a key of -1 can be written.
        out.WriteJInt16(key);
        out.WriteJInt16(value);
      }
    }
  }
  writeGrid(out, map.physics, map, false, "physics");
  out.WriteJInt16(map.trailer);
  return out.take();
}

engine::Bytes writeMapItems(const MapItemSource& items) {
  OutputStream out;
  writePictures(out, items.pictures);
  writeModules(out, items.modules);
  out.WriteCount16(items.tiles.size());
  for (const auto& [module, code] : items.tiles) {
    out.WriteJInt16(module);
    out.WriteInt8(code);
  }
  return out.take();
}

engine::Bytes writeBuildItems(const BuildItemSource& items) {
  if (items.builds.size() > 127) throw ContentError("at most 127 builds fit a build-item file");
  OutputStream out;
  out.WriteInt8(static_cast<int>(items.builds.size()));
  // The builds are written in two passes: first their ignored lists, then, after the pictures and
  // modules, their children. Both passes must keep the same build order, because the file ties the
  // two halves together by position alone.
  for (const BuildSource& build : items.builds) {
    if (build.ignored.size() > 127) throw ContentError("at most 127 values fit a build's unused list");
    out.WriteInt8(static_cast<int>(build.ignored.size()));
    for (int value : build.ignored) out.WriteInt8(value);
  }
  writePictures(out, items.pictures);
  writeModules(out, items.modules);
  out.WriteInt8(items.ignoredByte);
  out.WriteJInt16(items.ignoredValue);
  for (const BuildSource& build : items.builds) {
    if (build.children.size() > 127) throw ContentError("at most 127 parts fit a build");
    out.WriteInt8(static_cast<int>(build.children.size()));
    for (const BuildChildSource& child : build.children) {
      // The module index is an unsigned byte, so a child can reach modules 0..255 even if the
      // table is longer.
      out.WriteUInt8(child.module);
      out.WriteJInt16(child.x);
      out.WriteJInt16(child.y);
      out.WriteInt8(child.code);
    }
  }
  return out.take();
}

// Height is the outer dimension, so the result is indexed by row and then column, as writeGrid
// expects.
std::vector<std::vector<int>> filledGrid(int width, int height, int value) {
  return std::vector<std::vector<int>>(static_cast<size_t>(height),
                                       std::vector<int>(static_cast<size_t>(width), value));
}

}  // namespace content
