/*
 * Converts grids, property lists, picture lists and modules between JSON and the structs the map
 * writers take, and reads pictures and modules out of a binary file for a dump. The JSON readers
 * call fail on the node that is wrong rather than on the whole document. The dump readers take
 * fields in the order in which MapWriter.cpp writes them, so a change of layout has to be made on
 * both sides.
 */
#include "tools/content/formats/MapJson.h"

#include "tools/content/formats/FieldNames.h"

namespace content {

// A negative count must not get past this point: dumpPictures casts the result to size_t, where -1
// would become a huge size.
int count8(DumpReader& in, const char* what) {
  const int count = in.int8();
  if (count < 0) in.fail(std::string(what) + " count is " + std::to_string(count) + " (the game reads it as 0)");
  return count;
}

// A negative height becomes a huge size_t, which the row count cannot match, so it ends in the
// same failure as a wrong count.
std::vector<std::vector<int>> readGrid(const JsonIn& in, int width, int height) {
  if (in.size() != static_cast<size_t>(height)) {
    in.fail(std::to_string(in.size()) + " rows for a map " + std::to_string(height) + " tiles high");
  }
  std::vector<std::vector<int>> rows;
  for (size_t r = 0; r < in.size(); ++r) {
    const JsonIn row = in.at(r);
    if (row.size() != static_cast<size_t>(width)) {
      row.fail(std::to_string(row.size()) + " values for a map " + std::to_string(width) + " tiles wide");
    }
    std::vector<int>& values = rows.emplace_back();
    for (size_t c = 0; c < row.size(); ++c) values.push_back(row.at(c).int16());
  }
  return rows;
}

void writeGrid(JsonOut out, const std::vector<std::vector<int>>& rows) {
  for (const std::vector<int>& row : rows) {
    JsonOut line = out.pushArray();
    for (int value : row) line.push(value);
  }
}

// The caller gives the key range because ground keys are unsigned 16-bit and build keys are
// signed.
std::vector<std::pair<int, int>> readProperties(const JsonIn& in, int minKey, int maxKey) {
  if (!in.isObject()) in.fail("expected an object of key: value");
  std::vector<std::pair<int, int>> properties;
  for (const auto& [key, value] : in.members()) {
    properties.emplace_back(mapLayerPropertyNames().parseKey(key, value, minKey, maxKey), value.int16());
  }
  return properties;
}

void writeProperties(JsonOut out, const std::vector<std::pair<int, int>>& properties) {
  for (const auto& [key, value] : properties) out.add(mapLayerPropertyNames().keyOf(key), value);
}

std::vector<std::string> readPictures(const JsonIn& in) {
  std::vector<std::string> pictures;
  for (size_t i = 0; i < in.size(); ++i) pictures.push_back(in.at(i).string());
  return pictures;
}

std::vector<MapModuleSource> readModules(const JsonIn& in) {
  std::vector<MapModuleSource> modules;
  for (size_t i = 0; i < in.size(); ++i) {
    const JsonIn module = in.at(i);
    modules.push_back({module["picture"].int8(), module["x"].int16(), module["y"].int16(), module["width"].int16(),
                       module["height"].int16()});
  }
  return modules;
}

void writeModules(JsonOut out, const std::vector<MapModuleSource>& modules) {
  for (const MapModuleSource& module : modules) {
    out.pushObject()
        .add("picture", module.picture)
        .add("x", module.x)
        .add("y", module.y)
        .add("width", module.width)
        .add("height", module.height);
  }
}

std::vector<std::string> dumpPictures(DumpReader& in) {
  std::vector<std::string> pictures(static_cast<size_t>(count8(in, "picture")));
  for (std::string& picture : pictures) picture = in.string();
  return pictures;
}

// The module count is 16-bit, unlike the 8-bit picture count. Each module takes nine bytes: one
// for the picture index and two for each of the four numbers.
std::vector<MapModuleSource> dumpModules(DumpReader& in) {
  std::vector<MapModuleSource> modules(static_cast<size_t>(in.count16("module")));
  for (MapModuleSource& module : modules) {
    module.picture = in.int8();
    module.x = in.int16();
    module.y = in.int16();
    module.width = in.int16();
    module.height = in.int16();
  }
  return modules;
}

}  // namespace content
