/*
 * Parses the scene table and answers queries by class id, file name, animation number and scene
 * id. Loading empties the old tables, reads the sections in file order into locals and stores them
 * only after the failure check; the two class indexes are then derived from the stored classes.
 * The path cache stands apart: it fills on request, and a reload leaves it alone.
 */
#include "component/editorData/SceneCommonDataManager.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"

namespace kx {

namespace {

// Static objects because the getters return references, which must stay valid after the call.
const std::string kCantFind = "__cantFind__";
const std::string kNoName;

}  // namespace

void SceneCommonDataManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

void SceneCommonDataManager::initWithStream(InputStream& in, const std::string& path) {
  header_ = {};
  classes_.clear();
  classIDByAniFileName_.clear();
  classIDByAnimationID_.clear();
  scenes_.clear();
  additiveImages_.clear();
  if (!hasContent(in, path)) return;

  std::array<int, 4> header{};
  for (int& value : header) value = in.ReadJInt16();

  // The class count is the one unsigned count of this file.
  const int classCount = in.ReadJUInt16();
  std::vector<ClassData> classes;
  // A class takes at least 6 bytes: four one-byte fields and the name's two-byte length.
  if (in.checkCount(classCount, 6)) {
    // No clamp to 0, unlike the scene count below: an unsigned count cannot be negative.
    classes.resize(size_t(classCount));
    for (ClassData& data : classes) {
      data.hasAnimationNumber = in.ReadBool();
      data.resType = in.ReadInt8();
      data.unused1 = in.ReadInt8();
      data.unused2 = in.ReadInt8();
      data.aniFileName = in.ReadStringUTF8();
      if (in.failed()) break;
    }
  }

  const int sceneCount = in.ReadJInt16();
  std::vector<SceneData> scenes;
  // Four strings, each with at least its two-byte length, make 8 bytes.
  if (in.checkCount(sceneCount, 8)) {
    scenes.resize(size_t(std::max(sceneCount, 0)));
    for (SceneData& scene : scenes) {
      scene.sceneFileName = in.ReadStringUTF8();
      for (std::string& kept : scene.kept) kept = in.ReadStringUTF8();
      if (in.failed()) break;
    }
  }

  const int pictureCount = in.ReadJInt16();
  std::unordered_set<std::string> additive;
  if (in.checkCount(pictureCount, 3)) {
    for (int i = 0; i < pictureCount && !in.failed(); ++i) {
      std::string name = in.ReadStringUTF8();
      // A name listed more than once is additive when any of its entries says so.
      if (in.ReadBool()) additive.insert(std::move(name));
    }
  }

  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  header_ = header;
  classes_ = std::move(classes);
  scenes_ = std::move(scenes);
  additiveImages_ = std::move(additive);
  for (size_t id = 0; id < classes_.size(); ++id) {
    classIDByAniFileName_.emplace(classes_[id].aniFileName, int(id));  // the first class keeps a shared name
    // The position in this list is the animation number: with classes 0 and 2 flagged and class 1
    // not, the list is {0, 2} and number 1 gives class 2.
    if (classes_[id].hasAnimationNumber) classIDByAnimationID_.push_back(int(id));
  }
}

const std::string& SceneCommonDataManager::getAniFileNameByClassID(int classID) const {
  // The returned name lives in classes_, so the reference must not be kept across a reload.
  const ClassData* data = getClassData(classID);
  return data ? data->aniFileName : kCantFind;
}

int SceneCommonDataManager::getClassIDByAniFileName(const std::string& name) const {
  auto it = classIDByAniFileName_.find(name);
  return it == classIDByAniFileName_.end() ? -1 : it->second;
}

int SceneCommonDataManager::getClassIDByAnimationID(int animationID) const {
  if (animationID < 0 || size_t(animationID) >= classIDByAnimationID_.size()) return -1;
  return classIDByAnimationID_[size_t(animationID)];
}

const std::string& SceneCommonDataManager::getSceneFileNameBySceneID(int sceneID) const {
  if (sceneID < 0 || size_t(sceneID) >= scenes_.size()) return kNoName;
  return scenes_[size_t(sceneID)].sceneFileName;
}

bool SceneCommonDataManager::isImageNeedBlendAdditive(const std::string& name) const {
  return additiveImages_.count(name) != 0;
}

const std::string& SceneCommonDataManager::getClipAnimationTextureFullPath(const std::string& name) {
  auto it = texturePaths_.find(name);
  // The configuration is asked only on a miss. References into an unordered_map survive rehashing,
  // so a path returned earlier stays valid while later names are added.
  if (it == texturePaths_.end())
    it = texturePaths_.emplace(name, GlobleConfig::getInstance().getAnimationImagePath(name)).first;
  return it->second;
}

bool SceneCommonDataManager::isClipAnimationTextureFullPathExist(const std::string& name) const {
  return texturePaths_.count(name) != 0;
}

int SceneCommonDataManager::getHeaderValue(int index) const {
  return index >= 0 && index < int(header_.size()) ? header_[size_t(index)] : 0;
}

const SceneCommonDataManager::ClassData* SceneCommonDataManager::getClassData(int classID) const {
  return classID >= 0 && size_t(classID) < classes_.size() ? &classes_[size_t(classID)] : nullptr;
}

}  // namespace kx
