// The JSON form of a placed object's base information in a scene file, by name:
//
//   {"class": 0, "flags": ["visible"], "action": 2, "x": 300, "y": 400, "activation": [200, 340, 400, 460],
//    "dataIndex": 3, "exInfo": [5, 1]}
//
// "class" is the level class index (base info 1), "flags" the placement flags (2: names "obstacle",
// "visible", "fixed" and numbers for other bits), "action" the first action (6), "x" and "y" the position
// (7, 8), "activation" the corners x1, y1, x2, y2 of the activation rectangle (9..12), "dataIndex" the
// row in the hero or enemy table (13), "exInfo" the extended values from 14 on. "info0", "info3",
// "info4" and "info5" hold the values at those indices. Missing members are 0. The plain list
// ("baseInfo": [...], with "extended" from index 14) is still read, and a dump writes it for a list
// shorter than the 14 named values, which the named form cannot reproduce.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/Json.h"

namespace content {

// Reads the named members (or the plain list) of an actor object.
std::vector<int16_t> placementFromJson(const JsonIn& actor);
void placementToJson(const std::vector<int16_t>& baseInfo, JsonOut& actor);

}  // namespace content
