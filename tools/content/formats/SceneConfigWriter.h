// Writes "Scene/scene.config": four header numbers, the object classes (flag, resource type, two
// further bytes, animation file name), the scenes (scene-file name and three more strings) and the
// pictures with their additive flag.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct SceneConfigSource {
  struct Class {
    int hasAnimationNumber = 0;  // a Bool byte: 1 is true, every other byte false
    int resType = 0;
    int unused1 = 0;
    int unused2 = 0;
    std::string aniFileName;
  };
  struct Scene {
    std::string sceneFileName;
    std::array<std::string, 3> kept;
  };
  struct Picture {
    std::string name;
    int additive = 0;  // a Bool byte
  };

  std::array<int, 4> header{};
  std::vector<Class> classes;  // at most 65535: the class count is unsigned
  std::vector<Scene> scenes;
  std::vector<Picture> pictures;
};

engine::Bytes writeSceneConfig(const SceneConfigSource& data);

}  // namespace content
