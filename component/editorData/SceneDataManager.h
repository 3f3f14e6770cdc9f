// The scene file of the level in hand ("Scene/%s.sc"), replaced at every stage load: the object classes
// of the level and every placed object ("actor") with its base information, from which the object
// registry creates the level's objects.
//
// Base information by index: 1 the level class index; 7, 8 the position (x, y); 9..12 a rectangle
// (x1, y1, x2, y2); 2, 4, 5, 6 and 13 further properties; from 14 on the extended values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"

namespace kx {

class InputStream;

class SceneDataManager : public SingletonT<SceneDataManager> {
 public:
  static constexpr int kExInfoBase = 14;

  struct ClassData {
    int aiId = -1;
    int aiType = -1;
    int flag = 0;
    std::string className;
  };
  struct ActorData {
    std::vector<int16_t> baseInfo;
    int dataType = 0;
    // Read and dropped by the game; kept for people looking at the data.
    std::array<std::string, 3> droppedStrings;
    int droppedValue = 0;
  };
  // The header of a scene file; nothing reads it.
  struct Header {
    std::string name;
    int32_t value = 0;
    std::array<std::string, 3> strings;
  };

  // Remembers the id, reads the scene file named by the scene table and returns that name.
  std::string initWithSceneID(int sceneID);
  // Empties the level's tables, then reads "Scene/<name>.sc". A missing or broken file is logged and
  // leaves the tables empty: the level has no placed objects.
  void initWithSceneFile(const std::string& name);
  // The same from a stream already open; `path` names it in the log.
  void initWithSceneStream(InputStream& in, const std::string& path);

  int getSceneID() const { return sceneID_; }
  int getObjectCount() const { return int(actors_.size()); }
  int getObjectClassCount() const { return int(classes_.size()); }

  // 0 when the actor or the index is out of range.
  int getObjectBaseInfo(int actorID, int index) const;
  // The base information at base + index; only the sum is checked.
  int getObjectExInfo(int actorID, int base, int index) const;

  // Out of range: "", -1 (no creator, so no object is made), -1, 0 and -1.
  const std::string& getObjectClassName(int classIndex) const;
  int getObjectClassAIID(int classIndex) const;
  int getObjectClassAIType(int classIndex) const;
  int getObjectClassFlag(int classIndex) const;
  int getObjectDataTypeByActorID(int actorID) const;

  const Header& getHeader() const { return header_; }
  const ActorData* getActorData(int actorID) const;

 private:
  friend class SingletonT<SceneDataManager>;
  SceneDataManager() = default;

  const ClassData* classData(int classIndex) const;

  int sceneID_ = -1;
  Header header_;
  std::vector<ClassData> classes_;
  std::vector<ActorData> actors_;
};

}  // namespace kx
