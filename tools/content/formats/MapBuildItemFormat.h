// The build-item file "MAP/<name>.bitem" in the content tool. JSON form:
//   {"format": "build-items", "pictures": ["house"],
//    "modules": [{"picture": 0, "x": 0, "y": 0, "width": 64, "height": 96}],
//    "builds": [{"children": [{"module": 0, "x": 0, "y": -96, "code": 0}]}]}
// A part's (x, y) is its top-left corner from the build's origin, y downward. "ignored" (per build),
// "ignoredByte" and "ignoredValue" hold fields the game reads past; they default to nothing and 0.
#pragma once

#include <string>
#include <vector>

#include "tools/content/Format.h"

namespace content {

class MapBuildItemFormat : public Format {
 public:
  std::string name() const override { return "build-items"; }
  std::string description() const override {
    return "build items: build pictures, source rectangles and the parts of every build";
  }
  std::vector<std::string> patterns() const override { return {"MAP/*.bitem"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override;
  engine::Bytes build(const JsonIn& in) const override;
  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override;
};

}  // namespace content
