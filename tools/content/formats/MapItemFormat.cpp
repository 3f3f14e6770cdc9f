/*
 * Converts map items between bytes and JSON through a MapItemSource, and checks a file by loading
 * it into kx::MapData. Pictures come first, then modules, then tile entries, each of which names a
 * module by index. check() needs the modules loaded before it can look those indexes up, so it
 * stops if the load fails.
 */
#include "tools/content/formats/MapItemFormat.h"

#include "component/map/MapData.h"
#include "tools/content/formats/FieldNames.h"
#include "tools/content/formats/MapJson.h"
#include "tools/content/formats/MapPictureCheck.h"

namespace content {

void MapItemFormat::dump(const engine::Bytes& bytes, JsonOut out) const {
  DumpReader in(bytes);
  MapItemSource items;
  items.pictures = dumpPictures(in);
  items.modules = dumpModules(in);
  const int count = in.count16("tile entry");
  for (int i = 0; i < count; ++i) {
    // Read in its own statement so that the module is taken before the code; as two arguments of
    // one call their order would not be fixed.
    const int module = in.int16();
    items.tiles.emplace_back(module, in.int8());
  }

  JsonOut pictures = out.array("pictures");
  for (const std::string& picture : items.pictures) pictures.push(picture);
  writeModules(out.array("modules"), items.modules);
  JsonOut tiles = out.array("tiles");
  for (const auto& [module, code] : items.tiles) {
    JsonOut tile = tiles.pushObject();
    tile.add("module", module);
    transformCodeNames().add(tile, "code", code);
  }
  in.finish(out);
}

engine::Bytes MapItemFormat::build(const JsonIn& in) const {
  MapItemSource items;
  items.pictures = readPictures(in["pictures"]);
  items.modules = readModules(in["modules"]);
  const JsonIn tiles = in["tiles"];
  for (size_t i = 0; i < tiles.size(); ++i) {
    const JsonIn tile = tiles.at(i);
    // A tile without a code gets 0. Whether its module exists is left to check().
    items.tiles.emplace_back(tile["module"].int16(), transformCodeNames().readOr(tile, "code", 0, INT8_MIN, INT8_MAX));
  }
  return withTrailingBytes(writeMapItems(items), in);
}

void MapItemFormat::check(const std::string&, const std::string& relativePath, CheckReport& report) const {
  kx::MapData map;
  kx::InputStream in(relativePath);
  if (!in.valid() || !map.readMapItemFile(in)) {
    report.problem(relativePath, "the game cannot load these map items");
    return;
  }
  checkPictures(map.mapItemPictures, map.mapItemModules, relativePath, report);
  for (size_t i = 0; i < map.mapItemTiles.size(); ++i) {
    // An index is wrong when no module is found; i is the entry's place in the JSON array.
    if (!map.mapModule(map.mapItemTiles[i].moduleIndex)) {
      report.problem(relativePath, "$.tiles[" + std::to_string(i) + "].module: names no module " +
                                       std::to_string(map.mapItemTiles[i].moduleIndex));
    }
  }
}

RUCKWERK_CONTENT_FORMAT(MapItemFormat);

}  // namespace content
