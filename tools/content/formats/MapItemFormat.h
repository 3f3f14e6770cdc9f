// The map-item file "MAP/<name>.mitem" in the content tool. JSON form:
//   {"format": "map-items", "pictures": ["ground"],
//    "modules": [{"picture": 0, "x": 0, "y": 0, "width": 32, "height": 32}],
//    "tiles": [{"module": 0, "code": 0}]}
// A ground tile value t shows tile entry t; codes 0..7 mirror and turn it.
#pragma once

#include <string>
#include <vector>

#include "tools/content/Format.h"

namespace content {

class MapItemFormat : public Format {
 public:
  std::string name() const override { return "map-items"; }
  std::string description() const override {
    return "map items: ground tile pictures, source rectangles and tile entries";
  }
  std::vector<std::string> patterns() const override { return {"MAP/*.mitem"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override;
  engine::Bytes build(const JsonIn& in) const override;
  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override;
};

}  // namespace content
