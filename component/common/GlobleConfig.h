// The global configuration record: frame rate, design size and the path templates of the content
// files. Other subsystems read the fields directly.
#pragma once

#include <cstdint>
#include <string>

#include "component/common/SingletonT.h"
#include "engine/core/Geometry.h"

namespace kx {

class GlobleConfig : public SingletonT<GlobleConfig> {
 public:
  int32_t fps = 60;
  engine::Size designSize{854.0f, 480.0f};
  engine::Size halfDesignSize{427.0f, 240.0f};
  std::string imagePathFormat = "vfs/%s";
  std::string actorPathFormat = "ANIMATION/%s.actor";
  std::string skeletonPathFormat = "ANIMATION/%s.sp";
  std::string sceneDataPathFormat = "Scene/%s.sc";
  float aniTickScale = 1.0f;

  // Accepts 1 to 60 frames per second and sets the engine's animation interval to match; any other
  // value is ignored.
  void setFPS(int fps);

  // The template with the name in place of its "%s", of any length.
  std::string getAnimationImagePath(std::string name) const { return fillName(imagePathFormat, name); }
  std::string getAnimationDataPath(std::string name) const { return fillName(actorPathFormat, name); }
  std::string getSpineAnimationDataPath(std::string name) const { return fillName(skeletonPathFormat, name); }
  std::string getSceneDataPath(std::string name) const { return fillName(sceneDataPathFormat, name); }

 private:
  friend class SingletonT<GlobleConfig>;
  GlobleConfig() = default;

  // Text substitution, not printf: the name is data and never read as a format.
  static std::string fillName(const std::string& format, const std::string& name);
};

}  // namespace kx
