// The map file "MAP/<scene>.map" in the content tool. JSON form (tile grids and the physics grid as rows of numbers,
// top row first):
//   {"format": "map", "mapItems": "demo", "buildItems": "demo", "width": 3, "height": 2,
//    "tileWidth": 32, "tileHeight": 32,
//    "layers": [{"type": "ground", "tiles": [[0, 1, -1], [2, 2, 2]], "properties": {"parallaxX": 300}},
//               {"type": "build", "placements": [{"column": 1, "row": 0, "build": 0}],
//                "extras": [{"column": 1, "row": 0, "rotation": 90, "scaleX": 100, "scaleY": 100,
//                             "red": 255, "green": 255, "blue": 255, "opacity": 255, "offsetX": 0, "offsetY": 0}],
//                "properties": {"front": 1}}],
//    "physics": [[1, 1, 1], [0, 0, 0]], "trailer": 0}
// Layer kinds "ground" (0) and "build" (1); other kinds are numbers and hold no data. Property keys
// "fixed" (1), "parallaxX" and "parallaxY" (2, 3: the parallax extents), "front" (4: in front of the
// objects); other keys are numbers. Omitted members take their usual values (no properties, white
// unscaled extras, a zero physics grid).
#pragma once

#include <string>
#include <vector>

#include "tools/content/Format.h"

namespace content {

class MapFormat : public Format {
 public:
  std::string name() const override { return "map"; }
  std::string description() const override {
    return "the map file: size, tile size, ground and build layers, physics grid";
  }
  std::vector<std::string> patterns() const override { return {"MAP/*.map"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override;
  engine::Bytes build(const JsonIn& in) const override;
  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override;
};

}  // namespace content
