// Writes "Scene/flyer.bin": a leading table of triples the game skips, then the flyer sets, each a list
// of units. A unit is value 0, then its animation name, then values 1 to 16.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct FlyerSource {
  struct Unit {
    std::string name;
    std::array<int, 17> values{};
  };
  std::vector<std::vector<std::array<int, 3>>> leadingTable;
  std::vector<std::vector<Unit>> sets;
};

engine::Bytes writeFlyer(const FlyerSource& data);

}  // namespace content
