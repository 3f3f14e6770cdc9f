/*
 * Loads one level's object classes and placed actors and serves their fields by index, with a
 * fallback for indexes outside the data. Loading runs from scene id to name to path to stream, and
 * each step can also be entered on its own. The stream step empties the old level first, parses
 * into locals and stores them only when no read failed. Entering below the id step leaves the
 * remembered scene id as it was.
 */
#include "component/editorData/SceneDataManager.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "component/editorData/SceneCommonDataManager.h"

namespace kx {

namespace {

const std::string kNoName;

}  // namespace

std::string SceneDataManager::initWithSceneID(int sceneID) {
  sceneID_ = sceneID;
  // The scene table must be loaded before this, or the name comes back empty. An unknown id also
  // gives an empty name, and loading still goes on with it.
  std::string name = SceneCommonDataManager::getInstance().getSceneFileNameBySceneID(sceneID);
  initWithSceneFile(name);
  return name;
}

void SceneDataManager::initWithSceneFile(const std::string& name) {
  const std::string path = GlobleConfig::getInstance().getSceneDataPath(name);
  InputStream in(path);
  initWithSceneStream(in, path);
}

void SceneDataManager::initWithSceneStream(InputStream& in, const std::string& path) {
  header_ = {};
  classes_.clear();
  actors_.clear();
  if (!hasContent(in, path)) return;

  Header header;
  header.name = in.ReadStringUTF8();
  header.value = in.ReadJInt32();
  for (std::string& text : header.strings) text = in.ReadStringUTF8();

  const int classCount = in.ReadJInt16();
  std::vector<ClassData> classes;
  // A class takes at least 6 bytes: a two-byte id, two single bytes and the name's two-byte
  // length.
  if (in.checkCount(classCount, 6)) {
    classes.resize(size_t(std::max(classCount, 0)));
    for (ClassData& data : classes) {
      data.aiId = in.ReadJInt16();
      data.aiType = in.ReadInt8();
      data.flag = in.ReadInt8();
      data.className = in.ReadStringUTF8();
      if (in.failed()) break;
    }
  }

  const int actorCount = in.ReadJInt16();
  std::vector<ActorData> actors;
  // Three string counts, the dropped number, the base-information count and the data type.
  if (in.checkCount(actorCount, 11)) {
    actors.resize(size_t(std::max(actorCount, 0)));
    for (ActorData& actor : actors) {
      for (std::string& text : actor.droppedStrings) text = in.ReadStringUTF8();
      actor.droppedValue = in.ReadJInt16();
      actor.baseInfo = in.ReadArray1Int16();
      actor.dataType = in.ReadInt8();
      if (in.failed()) break;
    }
  }
  // Read before the failure check, so a file cut off just here is rejected too.
  in.ReadJInt16();  // a closing number nothing reads

  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  header_ = std::move(header);
  classes_ = std::move(classes);
  actors_ = std::move(actors);
}

const SceneDataManager::ActorData* SceneDataManager::getActorData(int actorID) const {
  return actorID >= 0 && size_t(actorID) < actors_.size() ? &actors_[size_t(actorID)] : nullptr;
}

int SceneDataManager::getObjectBaseInfo(int actorID, int index) const {
  const ActorData* actor = getActorData(actorID);
  // Each actor's array has its own length, so the index is tested against this actor's.
  if (!actor || index < 0 || size_t(index) >= actor->baseInfo.size()) return 0;
  return actor->baseInfo[size_t(index)];
}

int SceneDataManager::getObjectExInfo(int actorID, int base, int index) const {
  // Added in 64 bits because an int sum could overflow. Base 14 with index 2 reads entry 16, and
  // index -1 reads entry 13.
  const int64_t position = int64_t(base) + index;
  if (position < INT32_MIN || position > INT32_MAX) return 0;
  return getObjectBaseInfo(actorID, int(position));
}

// The pointer leads into classes_ and is good only until the next load.
const SceneDataManager::ClassData* SceneDataManager::classData(int classIndex) const {
  return classIndex >= 0 && size_t(classIndex) < classes_.size() ? &classes_[size_t(classIndex)] : nullptr;
}

const std::string& SceneDataManager::getObjectClassName(int classIndex) const {
  const ClassData* data = classData(classIndex);
  return data ? data->className : kNoName;
}

int SceneDataManager::getObjectClassAIID(int classIndex) const {
  const ClassData* data = classData(classIndex);
  return data ? data->aiId : -1;
}

int SceneDataManager::getObjectClassAIType(int classIndex) const {
  const ClassData* data = classData(classIndex);
  return data ? data->aiType : -1;
}

int SceneDataManager::getObjectClassFlag(int classIndex) const {
  const ClassData* data = classData(classIndex);
  return data ? data->flag : 0;
}

int SceneDataManager::getObjectDataTypeByActorID(int actorID) const {
  const ActorData* actor = getActorData(actorID);
  return actor ? actor->dataType : -1;
}

}  // namespace kx
