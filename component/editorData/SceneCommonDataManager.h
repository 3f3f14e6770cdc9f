// The scene table of "Scene/scene.config", read once at preload: the animation file of every object
// class, the scenes (levels) with their scene-file names, the pictures drawn with additive blending, and a
// cache of full picture paths that the clip player asks for on every frame change.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "component/common/SingletonT.h"

namespace kx {

class InputStream;

class SceneCommonDataManager : public SingletonT<SceneCommonDataManager> {
 public:
  struct ClassData {
    bool hasAnimationNumber = false;
    int resType = 0;  // ActorResType
    int unused1 = 0;  // no reader; kept for people looking at the data
    int unused2 = 0;
    std::string aniFileName;
  };
  struct SceneData {
    std::string sceneFileName;        // also the map name
    std::array<std::string, 3> kept;  // no reader
  };

  // A missing, empty, truncated or malformed file is logged and leaves the tables empty.
  void initWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);

  // "__cantFind__" for an id outside the classes.
  const std::string& getAniFileNameByClassID(int classID) const;
  // The lowest class id with that animation file, or -1.
  int getClassIDByAniFileName(const std::string& name) const;
  // The class of the flagged classes numbered 0, 1, ... in class order, or -1.
  int getClassIDByAnimationID(int animationID) const;
  // "" for an id outside the scenes.
  const std::string& getSceneFileNameBySceneID(int sceneID) const;
  bool isImageNeedBlendAdditive(const std::string& name) const;
  // "vfs/" + name, built on the first request and served from the cache after it.
  const std::string& getClipAnimationTextureFullPath(const std::string& name);
  bool isClipAnimationTextureFullPathExist(const std::string& name) const;

  // Header value 0..3 (value 1 is the dialog portrait's animation number), 0 outside.
  int getHeaderValue(int index) const;
  int getClassCount() const { return int(classes_.size()); }
  int getSceneCount() const { return int(scenes_.size()); }
  // The class record, or null.
  const ClassData* getClassData(int classID) const;

 private:
  friend class SingletonT<SceneCommonDataManager>;
  SceneCommonDataManager() = default;

  std::array<int, 4> header_{};
  std::vector<ClassData> classes_;
  std::unordered_map<std::string, int> classIDByAniFileName_;
  std::vector<int> classIDByAnimationID_;
  std::vector<SceneData> scenes_;
  std::unordered_set<std::string> additiveImages_;
  std::unordered_map<std::string, std::string> texturePaths_;
};

}  // namespace kx
