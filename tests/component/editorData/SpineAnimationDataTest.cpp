/*
 * Checks how an animation's skeleton files and its companion file become one data object. The
 * tests write files into a temporary content directory, sometimes by hand and sometimes cut short,
 * and load them by name. A skeleton that cannot be read gives no object, while a bad companion
 * file still gives the skeleton, without actions or sounds. The last test goes through the
 * manager, which hands out the same object again once a load has succeeded.
 */
#include "component/editorData/SpineAnimationData.h"

#include <gtest/gtest.h>

#include <locale>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/spSoundTimeline.h"
#include "engine/core/Log.h"
#include "tests/component/editorData/SpineFixture.h"

namespace {

using kx::SpineAnimationData;

class SpineAnimationDataTest : public ::testing::Test, public ani_test::AnimationContent {};

// The sound timelines a skeleton animation carries, in order.
std::vector<const kx::spSoundTimeline*> soundTimelines(const SpineAnimationData& data, const char* animation) {
  // The pointers found belong to the data's skeleton, so the data must outlive the returned list.
  // The animation has to exist, since the result of findAnimation is used without a check.
  std::vector<const kx::spSoundTimeline*> found;
  for (const auto& timeline : data.getSkeletonData()->findAnimation(animation)->timelines()) {
    // An animation's list mixes bone timelines with sound timelines, and this type check is what
    // makes the cast below valid.
    if (timeline->type() == kx::spSoundTimeline::kType)
      found.push_back(static_cast<const kx::spSoundTimeline*>(timeline.get()));
  }
  return found;
}

TEST_F(SpineAnimationDataTest, ReadsACompanionFileWrittenByHand) {
  spine_test::addDancer(*this);
  // Replaces the companion file that addDancer has just written, so it has to come after that
  // call. Numbers are 16 bits, high byte first and signed for boxes, so 0xFF 0xEC is -20. Times
  // are stored as text with a length in front.
  dir().write("ANIMATION/dancer.sp",
              testing_support::bytes({0x00, 0x01,                                         // one sound timeline
                                      0x00, 0x04, 'i',  'd',  'l',  'e',  0x00, 0x02,     // idle, two frames
                                      0x00, 0x03, '0',  '.',  '9',  0x00, 0x01,           // 0.9 s: sound 1
                                      0x00, 0x03, '0',  '.',  '1',  0x00, 0x00,           // 0.1 s: sound 0
                                      0x00, 0x02,                                         // two actions
                                      0x00, 0x04, 'i',  'd',  'l',  'e',                  // action 0: idle
                                      0,    0,    0,    0,    0,    0,    0,    0,        // attack box
                                      0xFF, 0xEC, 0x00, 0x00, 0x00, 0x14, 0x00, 0x5A,     // collision -20, 0, 20, 90
                                      0x00, 0x04, 'w',  'a',  'v',  'e',                  // action 1: wave
                                      0x00, 0x0A, 0x00, 0x14, 0x00, 0x32, 0x00, 0x3C,     // attack 10, 20, 50, 60
                                      0xFF, 0xF6, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x28}));  // collision -10, 0, 10, 40
  const std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName("dancer");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->getFileName(), "dancer");
  ASSERT_EQ(data->getActionCount(), 2);
  EXPECT_EQ(data->getActionNameByIndex(0), "idle");
  EXPECT_EQ(data->getActionNameByIndex(1), "wave");
  EXPECT_EQ(data->getActionIndexByName("wave"), 1);
  // The attack box comes first; boxes are kept as (x1, y1, x2 - x1, y2 - y1).
  EXPECT_EQ(data->getCollisionBox(0, 0), engine::Rect(-20, 0, 40, 90));
  EXPECT_EQ(data->getAttackBox(0, 0), engine::Rect(0, 0, 0, 0));
  // The file stores a single attack box for each action, and the second argument, 7 here, does not
  // keep it from being found. The corners (10, 20) and (50, 60) give a size of 40 by 40.
  EXPECT_EQ(data->getAttackBox(1, 7), engine::Rect(10, 20, 40, 40));
  EXPECT_EQ(data->getCollisionBox(1, 0), engine::Rect(-10, 0, 20, 40));
  // The timeline joins idle's own, with its frames in time order.
  const std::vector<const kx::spSoundTimeline*> sounds = soundTimelines(*data, "idle");
  ASSERT_EQ(sounds.size(), 1u);
  ASSERT_EQ(sounds[0]->frames().size(), 2u);
  EXPECT_FLOAT_EQ(sounds[0]->frames()[0].time, 0.1f);
  EXPECT_EQ(sounds[0]->frames()[0].soundId, 0);
  EXPECT_FLOAT_EQ(sounds[0]->frames()[1].time, 0.9f);
  EXPECT_TRUE(soundTimelines(*data, "wave").empty());
  // The sounds added to "idle" leave its length at the 1 s of its bone keys.
  EXPECT_FLOAT_EQ(data->getSkeletonData()->findAnimation("idle")->duration(), 1.0f);
}

TEST_F(SpineAnimationDataTest, ActionsKeepTheirOwnBoxesAndUnknownActionsAnswerNeutrally) {
  spine_test::addDancer(*this);
  const std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName("dancer");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->getActionCount(), 3);
  // Actions 0 and 2 both play idle, each with its own boxes.
  EXPECT_EQ(data->getCollisionBox(0, 0), engine::Rect(-20, 0, 40, 90));
  EXPECT_EQ(data->getCollisionBox(2, 0), engine::Rect(-5, -5, 10, 10));
  EXPECT_EQ(data->getAttackBox(2, 0), engine::Rect(1, 2, 2, 2));
  // Two actions share this name, and the lookup answers with the later one.
  EXPECT_EQ(data->getActionIndexByName("idle"), 2);
  // The valid actions are 0 to 2, so these are one below, one past the end and far beyond. All
  // answer with an empty name or box, so callers need no range check of their own.
  for (int action : {-1, 3, 1000}) {
    EXPECT_EQ(data->getActionNameByIndex(action), "");
    EXPECT_EQ(data->getCollisionBox(action, 0), engine::Rect());
    EXPECT_EQ(data->getAttackBox(action, 0), engine::Rect());
  }
  EXPECT_EQ(data->getActionIndexByName("fly"), -1);
}

TEST_F(SpineAnimationDataTest, TimelinesOfAnimationsTheSkeletonLacksAreDropped) {
  spine_test::addDancer(*this);
  const std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName("dancer");
  ASSERT_TRUE(data);
  EXPECT_EQ(soundTimelines(*data, "idle").size(), 1u);
  EXPECT_EQ(soundTimelines(*data, "wave").size(), 1u);
  // The skeleton has no animation "fly". Its timeline is left out and noted by name while the
  // others still load, and no animation is made up to hold it.
  EXPECT_EQ(data->getDroppedSoundTimelines(), std::vector<std::string>{"fly"});
  EXPECT_EQ(data->getSkeletonData()->animations.size(), 2u);
}

TEST(SpineAnimationDataTimes, DecimalTextIsReadTheSameInEveryLocale) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // A value counts only if the whole text is a finite number: spaces around it are allowed,
  // trailing letters are not, and 1e99 is beyond the range of a float, whose largest value is
  // about 3.4e38.
  const Case cases[] = {{"0.5", 0.5f}, {"1", 1.0f},  {"-2.5e-1", -0.25f}, {" 0.25 ", 0.25f}, {"0,5", {}}, {"", {}},
                        {"half", {}},  {"0.5s", {}}, {"1e99", {}},        {"nan", {}},       {"inf", {}}};
  // A locale whose decimal point is a comma must not change how the text is read.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the new facet and deletes it, so there is no delete here. The
  // former global locale is kept because the setting affects the whole process and has to be put
  // back for later tests.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
  // A failed EXPECT does not leave the function, so the locale below is restored even when a case
  // fails.
  for (const Case& c : cases) EXPECT_EQ(SpineAnimationData::parseTime(c.text), c.value) << c.text;
  std::locale::global(saved);
}

TEST_F(SpineAnimationDataTest, UnreadableTimeIsZeroAndLogged) {
  content::SkeletonCompanionFile companion = spine_test::dancerCompanion();
  companion.soundTimelines = {{"idle", {{"0,5", 1}}}};
  spine_test::addDancer(*this, "dancer", companion);
  engine::LogCapture log;
  const std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName("dancer");
  ASSERT_TRUE(data);
  EXPECT_TRUE(log.contains("LoadFile :ANIMATION/dancer.sp sound time \"0,5\" is not a number; 0 is used"));
  // Only the time falls back to 0: the frame itself is kept, so its sound would play at the start
  // of the animation.
  EXPECT_FLOAT_EQ(soundTimelines(*data, "idle")[0]->frames()[0].time, 0.0f);
}

TEST_F(SpineAnimationDataTest, MissingOrBrokenSkeletonGivesNoDataAndABrokenCompanionNoActions) {
  spine_test::addDancer(*this);
  {
    engine::LogCapture log;
    EXPECT_FALSE(SpineAnimationData::createWithFileName("nobody"));
    // The atlas is the file named in the log when none of them exists.
    EXPECT_TRUE(log.contains("LoadFile :EFFECT/nobody.atlas Failed!"));
  }
  dir().write("EFFECT/broken.atlas", spine_test::kDancerAtlas);
  // The atlas is good and the JSON is well formed, so the load fails only on the parent bone that
  // does not exist, and the message gives its path within the JSON.
  dir().write("EFFECT/broken.json", R"({"bones": [{"name": "root", "parent": "hips"}]})");
  {
    engine::LogCapture log;
    EXPECT_FALSE(SpineAnimationData::createWithFileName("broken"));
    EXPECT_TRUE(log.contains("LoadFile :EFFECT/broken.json $.bones[0].parent: no bone named \"hips\""));
  }
  // A companion file cut inside its second action: loaded whole or not at all.
  std::vector<uint8_t> bytes = content::writeSkeletonCompanion(spine_test::dancerCompanion());
  // The last action takes 22 bytes: 2 for the length of its name, 4 for "idle" and 16 for its two
  // boxes. Dropping 20 leaves only the length, while everything before it is complete.
  bytes.resize(bytes.size() - 20);
  dir().write("ANIMATION/dancer.sp", bytes);
  engine::LogCapture log;
  const std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName("dancer");
  ASSERT_TRUE(data);
  // The actions read before the cut are not kept, and neither are the sound timelines, although
  // they stand earlier in the file.
  EXPECT_EQ(data->getActionCount(), 0);
  EXPECT_TRUE(soundTimelines(*data, "idle").empty());
  EXPECT_TRUE(log.contains("LoadFile :ANIMATION/dancer.sp Failed!"));
}

TEST_F(SpineAnimationDataTest, ManagerKeepsWhatLoadedAndTriesAgainAfterAFailure) {
  setScenes({"dancer", "later"});
  spine_test::addDancer(*this);
  kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();
  const std::shared_ptr<SpineAnimationData> first = manager.getSpineAnimationDataBy(0);
  ASSERT_TRUE(first);
  // Lookups by class id and by name lead to one shared object, so the files are not turned into a
  // second copy.
  EXPECT_EQ(manager.getSpineAnimationDataBy(0), first);
  EXPECT_EQ(manager.getSpineAnimationDataBy("dancer"), first);

  // Class 1 has no files yet. The failure must not be remembered, or the same request would still
  // fail once the files are written below.
  EXPECT_FALSE(manager.getSpineAnimationDataBy(1));
  spine_test::addDancer(*this, "later");
  const std::shared_ptr<SpineAnimationData> later = manager.getSpineAnimationDataBy(1);
  ASSERT_TRUE(later);
  EXPECT_NE(later, first);
}

}  // namespace
