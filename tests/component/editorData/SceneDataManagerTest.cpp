/*
 * Checks how SceneDataManager loads a level's classes and actors, either by file name or by a
 * scene id that SceneCommonDataManager turns into a name. Levels are written with
 * content::writeSceneFile, or byte by byte in one test, stored as Scene/<name>.sc and then queried
 * by index. Loading by id needs the scene table loaded first. Each load replaces the level before
 * it, and a missing or broken file leaves no objects behind.
 */
#include "component/editorData/SceneDataManager.h"

#include <gtest/gtest.h>

#include "component/editorData/SceneCommonDataManager.h"
#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tools/content/formats/SceneConfigWriter.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

using content::SceneFileSource;
using kx::SceneDataManager;
using testing_support::bytes;

// counting(3, 5) gives 5, 6, 7. Started from 0, each value equals its own index, so a read from
// the wrong place shows in the result.
std::vector<int16_t> counting(int count, int from) {
  std::vector<int16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(int16_t(from + i));
  return values;
}

SceneFileSource sampleLevel() {
  SceneFileSource level;
  level.name = "level01";
  // 70000 doesn't fit in 16 bits, so it shows that the header value is read from all four of its
  // bytes.
  level.value = 70000;
  level.classes = {{12, 1, 2, "knight"}, {-3, -1, 0, "crate"}};
  level.actors.push_back({{"a", "b", "c"}, 5, counting(20, 0), 3});  // base info i holds i
  // The second actor differs in length, with two base values against twenty, and its negative data
  // type checks that the byte is read as signed.
  level.actors.push_back({{}, 0, {0, 1}, -2});
  return level;
}

class SceneDataManagerTest : public ManagerTest<SceneDataManager> {
 protected:
  // The scene table lives in a shared instance that the test by scene id fills. GoogleTest makes a
  // new fixture for each test, so resetting here keeps one test's scenes out of the next.
  ~SceneDataManagerTest() override { kx::SceneCommonDataManager::resetInstance(); }
  void putLevel(const std::string& name, const SceneFileSource& level) {
    put("Scene/" + name + ".sc", content::writeSceneFile(level));
  }
};

TEST_F(SceneDataManagerTest, ReadsClassesAndActors) {
  putLevel("level01", sampleLevel());
  manager().initWithSceneFile("level01");
  const SceneDataManager& scene = manager();
  EXPECT_EQ(scene.getObjectCount(), 2);
  EXPECT_EQ(scene.getObjectClassName(0), "knight");
  EXPECT_EQ(scene.getObjectClassAIID(0), 12);
  EXPECT_EQ(scene.getObjectClassAIType(1), -1);
  EXPECT_EQ(scene.getObjectClassFlag(0), 2);
  EXPECT_EQ(scene.getObjectBaseInfo(0, 7), 7);
  EXPECT_EQ(scene.getObjectBaseInfo(1, 1), 1);
  // Extra information is read from the base information at base plus index. Entry i holds i, so
  // the expected 17 means that kExInfoBase is 14.
  EXPECT_EQ(scene.getObjectExInfo(0, SceneDataManager::kExInfoBase, 3), 17);
  EXPECT_EQ(scene.getObjectDataTypeByActorID(0), 3);
  EXPECT_EQ(scene.getObjectDataTypeByActorID(1), -2);
  EXPECT_EQ(scene.getHeader().value, 70000);
  EXPECT_EQ(scene.getActorData(0)->droppedStrings[2], "c");
  EXPECT_EQ(scene.getActorData(0)->droppedValue, 5);
}

TEST_F(SceneDataManagerTest, OutOfRangeAnswersAreNeutral) {
  putLevel("level01", sampleLevel());
  manager().initWithSceneFile("level01");
  const SceneDataManager& scene = manager();
  for (int index : {-1, 2}) {
    EXPECT_EQ(scene.getObjectClassName(index), "");
    EXPECT_EQ(scene.getObjectClassAIID(index), -1);
    EXPECT_EQ(scene.getObjectClassAIType(index), -1);
    EXPECT_EQ(scene.getObjectClassFlag(index), 0);
    EXPECT_EQ(scene.getObjectDataTypeByActorID(index), -1);
    EXPECT_EQ(scene.getObjectBaseInfo(index, 0), 0);
  }
  EXPECT_EQ(scene.getObjectBaseInfo(0, -1), 0);
  EXPECT_EQ(scene.getObjectBaseInfo(0, 20), 0);
  // 14 + 6 = 20 is one past the twenty values.
  EXPECT_EQ(scene.getObjectExInfo(0, 14, 6), 0);
  // Only the sum is checked: base 14 with index -1 reads base information 13.
  EXPECT_EQ(scene.getObjectExInfo(0, 14, -1), 13);
  // The sum 2147483647 + 1 doesn't fit in an int32_t, and the answer must still be the neutral 0.
  EXPECT_EQ(scene.getObjectExInfo(0, INT32_MAX, 1), 0);
}

TEST_F(SceneDataManagerTest, LoadingBySceneIdGoesThroughTheSceneTable) {
  content::SceneConfigSource table;
  table.scenes = {{"hub", {}}, {"level01", {}}};
  // This must come before initWithSceneID, which looks the name up in this table: id 1 gives
  // "level01", and so Scene/level01.sc.
  kx::SceneCommonDataManager::getInstance().initWithFile(put("Scene/scene.config", content::writeSceneConfig(table)));
  putLevel("level01", sampleLevel());
  EXPECT_EQ(manager().initWithSceneID(1), "level01");
  EXPECT_EQ(manager().getSceneID(), 1);
  EXPECT_EQ(manager().getObjectCount(), 2);
  // Scene 0 has no file: the tables of level01 go.
  EXPECT_EQ(manager().initWithSceneID(0), "hub");
  // The id and the returned name follow the request even when no level could be loaded, so neither
  // tells whether the load worked; the object count does.
  EXPECT_EQ(manager().getSceneID(), 0);
  EXPECT_EQ(manager().getObjectCount(), 0);
  EXPECT_EQ(manager().initWithSceneID(5), "");
}

TEST_F(SceneDataManagerTest, ASecondSceneReplacesTheFirstAndABrokenOneLeavesNothing) {
  putLevel("level01", sampleLevel());
  SceneFileSource other;
  // This level has one class and no actors. Objects are counted by actors, so the count is 0 while
  // class 0 still has a name.
  other.classes = {{1, 0, 0, "slime"}};
  putLevel("level02", other);
  const engine::Bytes good = content::writeSceneFile(sampleLevel());
  std::vector<std::pair<std::string, engine::Bytes>> broken = {{"empty", {}}};
  for (size_t size = 1; size < good.size(); ++size) {
    broken.push_back({"first " + std::to_string(size), engine::Bytes(good.begin(), good.begin() + long(size))});
  }
  manager().initWithSceneFile("level01");
  manager().initWithSceneFile("level02");
  EXPECT_EQ(manager().getObjectCount(), 0);
  EXPECT_EQ(manager().getObjectClassName(0), "slime");
  // level01 had a class 1, "crate", so an empty name here shows that the tables were replaced and
  // not merged.
  EXPECT_EQ(manager().getObjectClassName(1), "");

  for (const auto& [what, file] : broken) {
    SCOPED_TRACE(what);
    // Without this reload the tables would already be empty from the pass before, and the zero
    // counts below would prove nothing about clearing.
    manager().initWithSceneFile("level01");
    put("Scene/broken.sc", file);
    engine::LogCapture log;
    manager().initWithSceneFile("broken");
    EXPECT_TRUE(log.contains("LoadFile :Scene/broken.sc Failed!"));
    EXPECT_EQ(manager().getObjectCount(), 0);
    EXPECT_EQ(manager().getObjectClassCount(), 0);
  }
  // Loaded again for the same reason: a missing file has to clear a level that is really there.
  manager().initWithSceneFile("level01");
  manager().initWithSceneFile("missing");
  EXPECT_EQ(manager().getObjectCount(), 0);
}

TEST_F(SceneDataManagerTest, ReadsBytesWrittenByHand) {
  // Numbers are big-endian. The AI type is one signed byte, so FE is -2, while base information
  // takes two bytes each, so FF FF is -1. The dropped part is three empty strings of two zero
  // bytes each and then the value 0x1234.
  put("Scene/hand.sc", bytes({
                           0x00, 0x01, 'n',  0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
                           0x00, 0x01, 0x00, 0x09, 0xFE, 0x03, 0x00, 0x02, 'o',  'k',  // class (9, -2, 3, "ok")
                           0x00, 0x01,                                                 // one actor
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34,             //   dropped
                           0x00, 0x02, 0x00, 0x00, 0xFF, 0xFF,                         //   base info (0, -1)
                           0x04,                                                       //   data type
                           0x00, 0x00,                                                 // closing number
                       }));
  manager().initWithSceneFile("hand");
  EXPECT_EQ(manager().getHeader().value, 7);
  EXPECT_EQ(manager().getObjectClassAIID(0), 9);
  EXPECT_EQ(manager().getObjectClassAIType(0), -2);
  EXPECT_EQ(manager().getObjectClassFlag(0), 3);
  EXPECT_EQ(manager().getObjectClassName(0), "ok");
  EXPECT_EQ(manager().getObjectBaseInfo(0, 1), -1);
  EXPECT_EQ(manager().getObjectDataTypeByActorID(0), 4);
  EXPECT_EQ(manager().getActorData(0)->droppedValue, 0x1234);
}

}  // namespace
