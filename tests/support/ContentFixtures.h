// Small content pieces that a content check accepts whole, for tests that need a good file next to
// the broken one they are about: a picture that decodes, an animation with its picture, a level map
// with its item files and pictures. Each writes below `root` of `dir` the way the game lays content out.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/ActorWriter.h"
#include "tools/content/formats/MapWriter.h"

namespace testing_support {

// A 4 x 4 opaque PNG.
inline std::vector<uint8_t> tinyPng() {
  engine::Image image;
  image.width = 4;
  image.height = 4;
  image.rgba.assign(4 * 4 * 4, 255);
  return image.encodePng();
}

// ANIMATION/<name>.actor with one clip of vfs/<name>.png, and that picture.
inline void writeAnimation(const TempDir& dir, const std::string& root, const std::string& name) {
  content::ActorFile actor;
  actor.addImage(name + ".png");
  actor.addClip(0, 0, 0, 4, 4);
  actor.addFrame({content::ActorFile::Part{}});
  actor.addAction({content::ActorFile::Entry{}});
  dir.write(root + "/ANIMATION/" + name + ".actor", content::ActorWriter::write(actor));
  dir.write(root + "/vfs/" + name + ".png", tinyPng());
}

// MAP/<name>.map of one ground tile and one build, MAP/<name>.mitem and MAP/<name>.bitem, and their
// pictures vfs/<name>_tiles.png and vfs/<name>_builds.png.
inline void writeLevelMap(const TempDir& dir, const std::string& root, const std::string& name) {
  content::MapSource map;
  map.mapItems = name;
  map.buildItems = name;
  map.width = 1;
  map.height = 1;
  content::MapLayerSource ground;
  ground.tiles = {{0}};
  content::MapLayerSource builds;
  builds.type = 1;
  builds.placements = {{0, 0, 0}};
  map.layers = {ground, builds};
  content::MapItemSource items;
  items.pictures = {name + "_tiles"};
  items.modules = {{0, 0, 0, 4, 4}};
  items.tiles = {{0, 0}};
  content::BuildItemSource buildItems;
  buildItems.pictures = {name + "_builds"};
  buildItems.modules = {{0, 0, 0, 4, 4}};
  buildItems.builds = {{{}, {{0, 0, 0, 0}}}};
  dir.write(root + "/MAP/" + name + ".map", content::writeMap(map));
  dir.write(root + "/MAP/" + name + ".mitem", content::writeMapItems(items));
  dir.write(root + "/MAP/" + name + ".bitem", content::writeBuildItems(buildItems));
  dir.write(root + "/vfs/" + name + "_tiles.png", tinyPng());
  dir.write(root + "/vfs/" + name + "_builds.png", tinyPng());
}

}  // namespace testing_support
