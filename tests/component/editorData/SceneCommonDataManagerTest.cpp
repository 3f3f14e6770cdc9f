/*
 * Checks the class, scene and picture tables that SceneCommonDataManager reads from a scene
 * config, and its cache of texture paths, which works with no file loaded. A sample goes through
 * content::writeSceneConfig, load stores it and has the manager read it, and the queries follow.
 * One test builds the bytes by hand to pin the layout without the writer. A refused file must
 * leave the tables empty, not half filled.
 */
#include "component/editorData/SceneCommonDataManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tools/content/formats/SceneConfigWriter.h"

namespace {

using content::SceneConfigSource;
using kx::SceneCommonDataManager;
using testing_support::bytes;

SceneConfigSource sampleTable() {
  SceneConfigSource table;
  table.header = {9, 2, -1, 0};
  // Each class is its animation flag, its resType, two more one-byte numbers and its name. "hero"
  // occurs twice to show which id a shared name gives.
  table.classes = {{1, 3, 0, 0, "hero"}, {0, 1, -5, 6, "crate"}, {1, 0, 0, 0, "boss"}, {2, 0, 0, 0, "hero"}};
  table.scenes = {{"level01", {"a", "b", "c"}}, {"hub", {}}};
  // Blending needs a flag of exactly 1, so odd.png with 2 gets none; twice.png, listed with 0 and
  // then with 1, does get it.
  table.pictures = {{"glow.png", 1}, {"plain.png", 0}, {"twice.png", 0}, {"twice.png", 1}, {"odd.png", 2}};
  return table;
}

class SceneCommonDataManagerTest : public ManagerTest<SceneCommonDataManager> {
 protected:
  void load(const engine::Bytes& file) { manager().initWithFile(put("Scene/scene.config", file)); }
};

TEST_F(SceneCommonDataManagerTest, AnswersClassesScenesAndPictures) {
  load(content::writeSceneConfig(sampleTable()));
  const SceneCommonDataManager& table = manager();
  EXPECT_EQ(table.getHeaderValue(1), 2);
  EXPECT_EQ(table.getAniFileNameByClassID(1), "crate");
  EXPECT_EQ(table.getClassData(1)->resType, 1);
  EXPECT_EQ(table.getClassData(1)->unused1, -5);
  // A name used by two classes maps to the lower id.
  EXPECT_EQ(table.getClassIDByAniFileName("hero"), 0);
  EXPECT_EQ(table.getClassIDByAniFileName("boss"), 2);
  // Flags true, false, true, 2 (false): animation numbers 0 and 1 go to classes 0 and 2.
  EXPECT_EQ(table.getClassIDByAnimationID(0), 0);
  EXPECT_EQ(table.getClassIDByAnimationID(1), 2);
  EXPECT_EQ(table.getSceneFileNameBySceneID(1), "hub");
  EXPECT_TRUE(table.isImageNeedBlendAdditive("glow.png"));
  EXPECT_FALSE(table.isImageNeedBlendAdditive("plain.png"));
  EXPECT_TRUE(table.isImageNeedBlendAdditive("twice.png"));
  EXPECT_FALSE(table.isImageNeedBlendAdditive("odd.png"));
}

TEST_F(SceneCommonDataManagerTest, OutOfRangeAnswersAreNeutral) {
  load(content::writeSceneConfig(sampleTable()));
  const SceneCommonDataManager& table = manager();
  for (int id : {-1, 4}) {
    EXPECT_EQ(table.getAniFileNameByClassID(id), "__cantFind__");
    EXPECT_EQ(table.getClassData(id), nullptr);
  }
  EXPECT_EQ(table.getClassIDByAniFileName("nobody"), -1);
  // Only two classes carry the flag, so animation number 2 is one past the last.
  EXPECT_EQ(table.getClassIDByAnimationID(2), -1);
  EXPECT_EQ(table.getClassIDByAnimationID(-1), -1);
  EXPECT_EQ(table.getSceneFileNameBySceneID(-1), "");
  EXPECT_EQ(table.getSceneFileNameBySceneID(2), "");
  EXPECT_EQ(table.getHeaderValue(4), 0);
  EXPECT_FALSE(table.isImageNeedBlendAdditive("unknown.png"));
}

TEST_F(SceneCommonDataManagerTest, PicturePathsAreBuiltOnceAndCached) {
  SceneCommonDataManager& table = manager();
  EXPECT_FALSE(table.isClipAnimationTextureFullPathExist("a%s.png"));
  // The name holds %s, which must reach the path unchanged and not be taken as a format. The
  // reference is kept to check that a second call returns the same string object.
  const std::string& path = table.getClipAnimationTextureFullPath("a%s.png");
  EXPECT_EQ(path, "vfs/a%s.png");
  EXPECT_TRUE(table.isClipAnimationTextureFullPathExist("a%s.png"));
  EXPECT_EQ(&table.getClipAnimationTextureFullPath("a%s.png"), &path);
}

TEST_F(SceneCommonDataManagerTest, ReadsBytesWrittenByHandWithAnUnsignedClassCount) {
  engine::Bytes file = bytes({0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,  // header
                              0x80, 0x00});                                    // 32768 classes: unsigned
  // Seven bytes a class: flag 1, resType 5, two zero bytes, then a two-byte length and one letter.
  // A signed 16-bit count would turn 0x8000 into -32768. As every class has the flag, animation
  // number 32767 belongs to class 32767.
  for (int i = 0; i < 32768; ++i) file.insert(file.end(), {0x01, 0x05, 0x00, 0x00, 0x00, 0x01, 'c'});
  // The scene is its name and three empty strings, each of them just a two-byte length of 0.
  file.insert(file.end(), {0x00, 0x01, 0x00, 0x02, 'l', '1', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // one scene
                           0x00, 0x01, 0x00, 0x01, 'p', 0x01});                                   // one picture
  load(file);
  const SceneCommonDataManager& table = manager();
  EXPECT_EQ(table.getHeaderValue(3), 4);
  EXPECT_EQ(table.getClassCount(), 32768);
  EXPECT_EQ(table.getClassData(32767)->resType, 5);
  EXPECT_EQ(table.getClassIDByAnimationID(32767), 32767);
  EXPECT_EQ(table.getSceneFileNameBySceneID(0), "l1");
  EXPECT_TRUE(table.isImageNeedBlendAdditive("p"));
}

TEST_F(SceneCommonDataManagerTest, MissingEmptyAndTruncatedFilesLeaveTheTablesEmpty) {
  const engine::Bytes good = content::writeSceneConfig(sampleTable());
  // The list starts out with one empty file, so the loop can begin at size 1.
  std::vector<engine::Bytes> files = {{}};
  for (size_t size = 1; size < good.size(); ++size) files.emplace_back(good.begin(), good.begin() + long(size));
  for (const engine::Bytes& file : files) {
    SCOPED_TRACE(file.size());
    // The good table goes in before every bad file, so the empty answers prove that the old data
    // went. A file cut in its last picture must also give no classes, though they stand intact
    // before the cut.
    load(good);
    engine::LogCapture log;
    load(file);
    EXPECT_TRUE(log.contains("LoadFile :Scene/scene.config Failed!"));
    EXPECT_EQ(manager().getClassCount(), 0);
    EXPECT_EQ(manager().getSceneFileNameBySceneID(0), "");
    EXPECT_EQ(manager().getClassIDByAnimationID(0), -1);
    EXPECT_FALSE(manager().isImageNeedBlendAdditive("glow.png"));
  }
  manager().initWithFile("Scene/missing.config");
  EXPECT_EQ(manager().getAniFileNameByClassID(0), "__cantFind__");
}

}  // namespace
