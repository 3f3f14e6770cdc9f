// Writes a scene file "Scene/<name>.sc": a header the game does not read, the object classes of the
// level (AI id, AI type, flag, class name) and the placed objects ("actors") with their base information
// and data type, then a closing number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct SceneFileSource {
  struct Class {
    int aiId = 0;
    int aiType = 0;
    int flag = 0;
    std::string className;
  };
  struct Actor {
    std::array<std::string, 3> droppedStrings;
    int droppedValue = 0;
    // 1 level class index; 7, 8 position; 9..12 rectangle; 2, 4, 5, 6, 13 properties; 14+ extended.
    std::vector<int16_t> baseInfo;
    int dataType = 0;
  };

  std::string name;
  int32_t value = 0;
  std::array<std::string, 3> strings;
  std::vector<Class> classes;
  std::vector<Actor> actors;
  int closing = 0;
};

engine::Bytes writeSceneFile(const SceneFileSource& data);

}  // namespace content
