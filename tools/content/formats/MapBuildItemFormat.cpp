/*
 * Converts build items between bytes and JSON through a BuildItemSource, and checks a file by
 * loading it into kx::MapData. Both directions fill that struct completely before any output,
 * since the file splits each build: its unused values come at the start and its parts at the end,
 * with the pictures and modules between. dump() therefore walks the builds twice, while the JSON
 * keeps each build in one object. check() reports parts whose module cannot be found.
 */
#include "tools/content/formats/MapBuildItemFormat.h"

#include "component/map/MapData.h"
#include "tools/content/formats/FieldNames.h"
#include "tools/content/formats/MapJson.h"
#include "tools/content/formats/MapPictureCheck.h"

namespace content {

void MapBuildItemFormat::dump(const engine::Bytes& bytes, JsonOut out) const {
  DumpReader in(bytes);
  BuildItemSource items;
  // This count serves both passes over the builds; the second has no count of its own, so the
  // vector must have its final size here. With 2 builds the file holds two unused lists, the
  // shared data, then two part lists.
  items.builds.resize(static_cast<size_t>(count8(in, "build")));
  for (BuildSource& build : items.builds) {
    const int count = count8(in, "unused list value");
    for (int i = 0; i < count; ++i) build.ignored.push_back(in.int8());
  }
  items.pictures = dumpPictures(in);
  items.modules = dumpModules(in);
  items.ignoredByte = in.int8();
  items.ignoredValue = in.int16();
  for (BuildSource& build : items.builds) {
    const int count = count8(in, "part");
    for (int i = 0; i < count; ++i) {
      BuildChildSource child;
      // The module index is an unsigned byte, so a part can name modules 0 to 255; build() reads
      // it with the same range.
      child.module = in.uint8();
      child.x = in.int16();
      child.y = in.int16();
      child.code = in.int8();
      build.children.push_back(child);
    }
  }

  JsonOut pictures = out.array("pictures");
  for (const std::string& picture : items.pictures) pictures.push(picture);
  writeModules(out.array("modules"), items.modules);
  out.add("ignoredByte", items.ignoredByte).add("ignoredValue", items.ignoredValue);
  JsonOut list = out.array("builds");
  for (const BuildSource& build : items.builds) {
    JsonOut json = list.pushObject();
    JsonOut ignored = json.array("ignored");
    for (int value : build.ignored) ignored.push(value);
    JsonOut children = json.array("children");
    for (const BuildChildSource& child : build.children) {
      JsonOut part = children.pushObject();
      part.add("module", child.module).add("x", child.x).add("y", child.y);
      transformCodeNames().add(part, "code", child.code);
    }
  }
  in.finish(out);
}

engine::Bytes MapBuildItemFormat::build(const JsonIn& in) const {
  BuildItemSource items;
  items.pictures = readPictures(in["pictures"]);
  items.modules = readModules(in["modules"]);
  items.ignoredByte = static_cast<int>(in.integerOr("ignoredByte", 0, INT8_MIN, INT8_MAX));
  items.ignoredValue = static_cast<int>(in.integerOr("ignoredValue", 0, INT16_MIN, INT16_MAX));
  const JsonIn builds = in["builds"];
  for (size_t b = 0; b < builds.size(); ++b) {
    const JsonIn json = builds.at(b);
    BuildSource& build = items.builds.emplace_back();
    if (auto ignored = json.find("ignored")) {
      for (size_t i = 0; i < ignored->size(); ++i) build.ignored.push_back(ignored->at(i).int8());
    }
    const JsonIn children = json["children"];
    for (size_t c = 0; c < children.size(); ++c) {
      const JsonIn child = children.at(c);
      // A part without a code gets 0; module, x and y are given no fallback.
      build.children.push_back({child["module"].uint8(), child["x"].int16(), child["y"].int16(),
                                transformCodeNames().readOr(child, "code", 0, INT8_MIN, INT8_MAX)});
    }
  }
  return withTrailingBytes(writeBuildItems(items), in);
}

void MapBuildItemFormat::check(const std::string&, const std::string& relativePath, CheckReport& report) const {
  kx::MapData map;
  kx::InputStream in(relativePath);
  // The stream is tested before it is read, and a failure ends the check, because the lookups
  // below need the loaded modules.
  if (!in.valid() || !map.readBuildItemFile(in)) {
    report.problem(relativePath, "the game cannot load these build items");
    return;
  }
  checkPictures(map.buildItemPictures, map.buildItemModules, relativePath, report);
  for (size_t b = 0; b < map.buildItems.size(); ++b) {
    const std::vector<kx::BIChildData>& children = map.buildItems[b].children;
    for (size_t c = 0; c < children.size(); ++c) {
      // Reported by position in the JSON: the first part of the second build is
      // $.builds[1].children[0].module.
      if (!map.buildModule(children[c].moduleIndex)) {
        report.problem(relativePath, "$.builds[" + std::to_string(b) + "].children[" + std::to_string(c) +
                                         "].module: names no module " + std::to_string(children[c].moduleIndex));
      }
    }
  }
}

RUCKWERK_CONTENT_FORMAT(MapBuildItemFormat);

}  // namespace content
