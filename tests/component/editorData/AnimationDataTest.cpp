/*
 * Checks the loader that turns an animation file into lists of images, clips, frames, parts,
 * actions and entries, and the lookups that follow indices from one list to the next. Input comes
 * either from a byte table written by hand or from the tool's writer, sometimes with bytes altered
 * afterwards, and passes through an input stream into the data object. An action and a sequence
 * number select an entry, the entry names a frame, and the frame names its boxes. The last two
 * tests load through search paths and shared managers, so they set up that global state first and
 * reset it at the end.
 */
#include "component/editorData/AnimationData.h"

#include <gtest/gtest.h>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/ActorWriter.h"
#include "tools/content/formats/SceneConfigWriter.h"

using kx::AnimationData;
using testing_support::bytes;

namespace {

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> pieces) {
  std::vector<uint8_t> out;
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// The stream gets its own copy, so one byte table can serve several tests. The braces matter: with
// parentheses the line would declare a function named in instead of a stream.
bool load(AnimationData& data, const engine::Bytes& file) {
  kx::InputStream in{engine::Bytes(file)};
  return data.initWithStream(in);
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. After a failed load the calling test therefore carries on with data that holds
// nothing.
AnimationData loaded(const content::ActorFile& file) {
  AnimationData data;
  EXPECT_TRUE(load(data, content::ActorWriter::write(file)));
  return data;
}

// Everything but the duration and the frame keeps its default, which must not count as key data:
// the key frame test uses a bare entry as its negative case.
content::ActorFile::Entry entry(int duration, int frame = 0) {
  content::ActorFile::Entry e;
  e.duration = duration;
  e.frame = frame;
  return e;
}

// Every field written out by hand from the file layout, so that a fault shared by the tool's writer and
// the loader cannot hide.
const std::vector<uint8_t> kHandWritten = join({
    bytes({0x07}),                                                  // header
    bytes({0x02}),                                                  // 2 images
    bytes({0x00, 0x05, 'a', '.', 'p', 'n', 'g', 0x01}),             // "a.png", 1 suit
    bytes({0x00, 0x05, 'a', '_', 'r', 'e', 'd'}),                   //   "a_red"
    bytes({0x00, 0x01, 'b', 0x00}),                                 // "b", no suits
    bytes({0x00, 0x01}),                                            // 1 clip
    bytes({0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}),  // image 1, (1, 2, 3, 4)
    bytes({0x00, 0x01, 0x55, 0x11, 0x11, 0x22, 0x22}),              // skipped: A = 1, one byte, A + 1 shorts
    bytes({0x00, 0x01, 0x01, 0x02, 0x03, 0x04}),                    // skipped: B = 1, one int
    bytes({0x00, 0x01}),                                            // 1 frame
    bytes({0x00, 0x00}),                                            //   boxes 0, 0
    bytes({0x01}),                                                  //   1 part
    bytes({0x00, 0x00, 0x00, 0x01}),                                //   first parts 0, total 1
    bytes({0x00, 0x01}),                                            // 1 part
    bytes({0x06, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x14,                //   code 6, clip 0, x 10, y 20
           0x00, 0x63, 0x00, 0x64, 0x00, 0x00, 0x00, 0x65}),        // unused 99, 100, style 0, unused 101
    bytes({0x00, 0x01}),                                            // 1 action
    bytes({0xFF}),                                                  //   unused byte
    bytes({0x02}),                                                  //   length 2
    bytes({0x00, 0x00, 0x00, 0x02}),                                //   first entries 0, total 2
    bytes({0x00, 0x02}),                                            // 2 entries
    bytes({0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00}),        // entry 0: base 0, 5, 0, 0
    bytes({0x03, 0x00, 0x00, 0x00, 0x07}),                          //   duration 3, frame 0, sound 7
    bytes({0x00, 0x00, 0x00, 0x00}),                                //   unused
    bytes({0x00, 0x01, 0x00, 0x0A, 0x00, 0x00}),                    //   1 custom: id 10 = 0
    bytes({0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x3C}),  // 1 zone: 2 = (10, 20, 30, 60)
    bytes({0, 0, 0, 0, 0, 0, 0, 0}),                                                  // entry 1: no base values
    bytes({0x00, 0x00, 0x00, 0xFF, 0xFF}),                                            //   duration 0, frame 0, no sound
    bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),                          //   unused, no custom, no zones
    bytes({0x00, 0x01, 0x00, 0x01}),                                                  // 1 collision box, 1 attack box
    bytes({0x00, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x3C}),                          // (10, 20) to (30, 60)
    bytes({0xFF, 0xFB, 0xFF, 0xFA, 0x00, 0x05, 0x00, 0x06}),                          // (-5, -6) to (5, 6)
    bytes({0x00, 0x01, 1, 2, 3, 4, 5}),                                               // 1 record
    bytes({0x00, 0x01}),                                                              // 1 style
    bytes({0x00, 0x2D, 0x00, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00, 0x32}),              // 45 degrees, 150, 50
    bytes({0x80, 0xFF, 0x00, 0x00}),                                                  // opacity 128, red
});

TEST(AnimationData, ReadsAHandWrittenFile) {
  AnimationData data;
  ASSERT_TRUE(load(data, kHandWritten));
  EXPECT_EQ(data.getHeader(), 7);

  ASSERT_EQ(data.getImageCount(), 2);
  EXPECT_EQ(data.getImage(0)->fileName, "a.png");
  EXPECT_EQ(data.getImage(0)->suits, std::vector<std::string>{"a_red"});
  EXPECT_TRUE(data.getImage(1)->suits.empty());
  // Image 0 has one suit, so suit 0 is valid there, while image 1 has none and even suit 0 is
  // refused.
  EXPECT_TRUE(data.isSuitIDVaild(0, 0));
  EXPECT_FALSE(data.isSuitIDVaild(1, 0));

  ASSERT_EQ(data.getClipCount(), 1);
  EXPECT_EQ(data.getClip(0)->imageIndex, 1);
  EXPECT_EQ(data.getClip(0)->rect, engine::Rect(1, 2, 3, 4));

  ASSERT_EQ(data.getFrameCount(), 1);
  EXPECT_EQ(data.getFrame(0)->partCount, 1);
  EXPECT_EQ(data.getPartSlotCount(), 1);
  ASSERT_EQ(data.getPartCount(), 1);
  const AnimationData::Part& part = *data.getPart(0);
  EXPECT_EQ(part.code, 6);
  EXPECT_EQ(part.x, 10);
  EXPECT_EQ(part.y, -20);  // stored pointing upward
  EXPECT_EQ(part.style, 0);
  EXPECT_EQ(part.unused, (std::array<int, 3>{99, 100, 101}));

  ASSERT_EQ(data.getActionCount(), 1);
  // The byte 0xFF is read as signed and gives -1. The sound of entry 1 works the same way with two
  // bytes: 0xFFFF becomes -1, meaning no sound.
  EXPECT_EQ(data.getAction(0)->unused, -1);
  EXPECT_EQ(data.getSequenceCount(0), 2);
  EXPECT_EQ(data.getSequenceEntry(0, 0)->duration, 3);
  EXPECT_EQ(data.getSequenceEntry(0, 0)->soundID, 7);
  EXPECT_EQ(data.getSequenceEntry(0, 1)->soundID, -1);

  EXPECT_TRUE(data.isKeyFrame(0, 0));
  // The four base values are stored as 0, 5, 0, 0, and the hit pause is the second of them.
  EXPECT_EQ(data.getKeyFrameBaseData(0, 0, kx::KeyFrameBaseHitPause), 5);
  EXPECT_TRUE(data.isKeyFrameBaseDataExist(0, 0, kx::KeyFrameBaseHitPause));
  // A base value of 0 counts as absent, since base values have fixed places and no other way to be
  // left out. Custom values differ: id 10 is stored with the value 0 and still exists, because its
  // presence is what counts.
  EXPECT_FALSE(data.isKeyFrameBaseDataExist(0, 0, kx::KeyFrameBaseHurtLevel));
  EXPECT_TRUE(data.isKeyFrameCustomDataExist(0, 0, 10));
  EXPECT_EQ(data.getKeyFrameCustomData(0, 0, 10), 0);
  // A zone keeps (x, y, width, height) as stored; a box turns (left, top, right, bottom) into a rectangle.
  EXPECT_EQ(data.getKeyFrameCustomZoneData(0, 0, 2), engine::Rect(10, 20, 30, 60));
  // Width and height are differences of the corners: 30 - 10 = 20 and 60 - 20 = 40.
  EXPECT_EQ(data.getCollisionBox(0, 0), engine::Rect(10, 20, 20, 40));
  // Entry 1 carries no key data of its own, but it shows frame 0 as entry 0 does, and boxes belong
  // to the frame. The corners (-5, -6) and (5, 6) give 10 by 12.
  EXPECT_EQ(data.getAttackBox(0, 1), engine::Rect(-5, -6, 10, 12));
  EXPECT_FALSE(data.isKeyFrame(0, 1));

  EXPECT_EQ(data.getRecords().size(), 1u);
  // Styles come last in the file, so correct values here also show that the blocks before them
  // were passed over at their exact length. The two skipped blocks take 2 + 1 + 4 = 7 bytes and 2
  // + 4 = 6 bytes.
  ASSERT_EQ(data.getStyleCount(), 1);
  const AnimationData::Style& style = *data.getStyle(0);
  EXPECT_EQ(style.rotation, 45);
  // Scales are stored as whole percentages, so 150 becomes 1.5 and 50 becomes 0.5.
  EXPECT_FLOAT_EQ(style.scaleX, 1.5f);
  EXPECT_FLOAT_EQ(style.scaleY, 0.5f);
  EXPECT_EQ(style.opacity, 128);
  EXPECT_EQ(style.color, engine::Color3B(255, 0, 0));
}

// An entry is a key frame when it holds a non-zero base value, a custom value or a zone. A sound
// is played without making the entry one.
TEST(AnimationData, KeyFrameFlagFollowsStoredData) {
  struct Case {
    const char* name;
    content::ActorFile::Entry entry;
    bool keyFrame;
  };
  content::ActorFile::Entry base = entry(1), custom0 = entry(1), zone = entry(1), sound = entry(1);
  // A negative number in the last base place catches a test for values above zero, or one that
  // looks at the first places alone.
  base.base[3] = -2;
  custom0.custom = {{4, 0}};
  zone.zones = {{0, 1, 2, 3, 4}};
  sound.sound = 12;
  const std::vector<Case> cases = {
      {"nothing", entry(1), false}, {"negative base", base, true}, {"custom value 0", custom0, true},
      {"zone", zone, true},         {"sound only", sound, false},
  };
  for (const Case& c : cases) {
    content::ActorFile file;
    file.addAction({c.entry});
    const AnimationData data = loaded(file);
    EXPECT_EQ(data.isKeyFrame(0, 0), c.keyFrame) << c.name;
  }
}

TEST(AnimationData, FirstOfTwoEqualIdsWins) {
  content::ActorFile::Entry e = entry(1);
  e.custom = {{3, 11}, {3, 22}};
  e.zones = {{5, 1, 1, 1, 1}, {5, 2, 2, 2, 2}};
  content::ActorFile file;
  // The entry with the doubled ids is put second, so a lookup that ignored the entry and went by
  // id alone would wrongly find 11 for entry 0 as well.
  file.addAction({entry(1), e});
  const AnimationData data = loaded(file);
  EXPECT_EQ(data.getKeyFrameCustomData(0, 1, 3), 11);
  EXPECT_EQ(data.getKeyFrameCustomZoneData(0, 1, 5), engine::Rect(1, 1, 1, 1));
  // The same ids on another entry are separate keys.
  EXPECT_FALSE(data.isKeyFrameCustomDataExist(0, 0, 3));
  EXPECT_EQ(data.getKeyFrameCustomZoneData(0, 0, 5), engine::Rect(-1, -1, -1, -1));
}

// A file whose indices point outside their lists: every lookup answers neutrally instead of reading
// past a list.
TEST(AnimationData, IndicesOutsideTheListsGiveNeutralAnswers) {
  content::ActorFile file;
  file.addCollisionBox(0, 0, 10, 10);
  file.addAttackBox(0, 0, 5, 5);
  file.addFrame({}, 0, 0);  // frame 0: both boxes exist
  // Both lists hold a single box, so index 1 is the first one past the end and 7 is far beyond it.
  file.addFrame({}, 1, 7);  // frame 1: box indices past both lists
  content::ActorFile::Entry key = entry(1, 0);
  key.custom = {{1, 9}};
  key.base[0] = 4;
  key.zones = {{1, 1, 2, 3, 4}};
  file.addAction({key, entry(1, 1), entry(1, 5), entry(1, -1)});  // action 0: frames 0, 1, 5, -1
  file.addAction({entry(1)});
  // Sequence 0 is within this action's length of 1, but it leads to entry -3, so checking the
  // sequence against the length is not enough.
  file.actions[1].firstEntry = -3;  // action 1 starts before the entry list
  file.addAction({});
  file.actions[2] = {0, 3, 3};  // action 2: entries 3, 4, 5, of which only 3 exists
  const AnimationData data = loaded(file);

  const engine::Rect zero;
  EXPECT_EQ(data.getCollisionBox(0, 0), engine::Rect(0, 0, 10, 10));
  struct Case {
    int action, sequence;
    bool entryExists;
  };
  // Valid actions are 0 to 2, and action 0 has sequences 0 to 3, so the first four cases miss by
  // one on either side. Action 2 at sequence 2 leads to entry 3 + 2 = 5, past the five entries
  // written: four for action 0 and one for action 1.
  for (const Case c : {Case{-1, 0, false}, Case{3, 0, false}, Case{0, -1, false}, Case{0, 4, false}, Case{1, 0, false},
                       Case{2, 2, false}, Case{2, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " sequence " << c.sequence);
    EXPECT_EQ(data.getSequenceEntry(c.action, c.sequence) != nullptr, c.entryExists);
    if (c.entryExists) continue;
    // The neutral frame id is 0, which is also a real frame, so a caller cannot tell a missing
    // entry from this result.
    EXPECT_EQ(data.getFrameID(c.action, c.sequence), 0);
    EXPECT_FALSE(data.isKeyFrame(c.action, c.sequence));
    EXPECT_EQ(data.getKeyFrameBaseData(c.action, c.sequence, kx::KeyFrameBaseHurtLevel), 0);
    EXPECT_FALSE(data.isKeyFrameCustomDataExist(c.action, c.sequence, 1));
    EXPECT_EQ(data.getKeyFrameCustomData(c.action, c.sequence, 1), 0);
    EXPECT_EQ(data.getKeyFrameCustomZoneData(c.action, c.sequence, 1), engine::Rect(-1, -1, -1, -1));
    // Frame 0 has a real box of 10 by 10. A box lookup that relied on the neutral frame id 0 would
    // return it, so the missing entry itself has to lead to the empty rectangle.
    EXPECT_EQ(data.getCollisionBox(c.action, c.sequence), zero);
    EXPECT_EQ(data.getAttackBox(c.action, c.sequence), zero);
  }
  // Box indices past their lists, and frame ids outside the frames.
  for (int sequence : {1, 2, 3}) {
    // Sequence 1 shows frame 1, whose box indices are 1 and 7. Sequences 2 and 3 name frames 5 and
    // -1, while just two frames exist.
    EXPECT_EQ(data.getCollisionBox(0, sequence), zero) << sequence;
    EXPECT_EQ(data.getAttackBox(0, sequence), zero) << sequence;
  }
  // This entry exists, so its frame id is handed back as stored, even though no such frame does.
  // Callers must check the range before using it.
  EXPECT_EQ(data.getFrameID(0, 3), -1);
  EXPECT_EQ(data.getSequenceCount(-1), 0);
  EXPECT_EQ(data.getSequenceCount(3), 0);
  // Base values have places 0 to 3, so 4 is the first place outside.
  EXPECT_EQ(data.getKeyFrameBaseData(0, 0, kx::KeyFrameBaseType(4)), 0);
  // Custom id 1 holds 9 on this entry. An id cut down to 16 bits would turn 65537 into 1 and
  // return that 9.
  EXPECT_EQ(data.getKeyFrameCustomData(0, 0, 65536 + 1), 0);
}

TEST(AnimationData, SuitIdsAreValidOnlyInsideTheImagesSuits) {
  content::ActorFile file;
  file.addImage("a.png", {"a1", "a2"});
  file.addImage("b.png");
  const AnimationData data = loaded(file);
  struct Case {
    int image, suit;
    bool valid;
  };
  // Suit 2 equals the number of suits of image 0 and is the first invalid one. Images -1 and 2 lie
  // just outside the two images.
  for (const Case c : {Case{0, 0, true}, Case{0, 1, true}, Case{0, 2, false}, Case{0, -1, false}, Case{1, 0, false},
                       Case{-1, 0, false}, Case{2, 0, false}}) {
    EXPECT_EQ(data.isSuitIDVaild(c.image, c.suit), c.valid) << c.image << "/" << c.suit;
  }
}

TEST(AnimationData, EveryCutShortFileIsRejectedWhole) {
  AnimationData data;
  ASSERT_TRUE(load(data, kHandWritten));
  // Tries each length from 0 up to one byte short of the whole, so the data ends once inside or
  // right before each field.
  for (size_t size = 0; size < kHandWritten.size(); ++size) {
    AnimationData cut;
    EXPECT_FALSE(load(cut, engine::Bytes(kHandWritten.begin(), kHandWritten.begin() + long(size)))) << size;
    // The sum is zero just when all three lists are empty, so lists read before the cut must not
    // be left behind in the object.
    EXPECT_EQ(cut.getImageCount() + cut.getActionCount() + cut.getEntryCount(), 0) << size;
  }
  // A failed read leaves loaded data as it was; trailing bytes after a whole file are ignored.
  EXPECT_FALSE(load(data, bytes({0x00, 0x05})));
  EXPECT_EQ(data.getImageCount(), 2);
  engine::Bytes longer = kHandWritten;
  longer.push_back(0xAB);
  AnimationData withTail;
  EXPECT_TRUE(load(withTail, longer));
}

TEST(AnimationData, CountsLargerThanTheFileFailBeforeAnythingIsSized) {
  // 255 images announced in a 4-byte file; 32767 entries announced after an otherwise empty file.
  AnimationData data;
  EXPECT_FALSE(load(data, bytes({0x00, 0xFF, 0x00, 0x00})));
  content::ActorFile file;
  engine::Bytes bytes = content::ActorWriter::write(file);
  // The entry count sits after header, image count, clip count, the skipped block, the frames, the parts,
  // and the actions (with their one total value).
  const size_t entryCountAt = 1 + 1 + 2 + (2 + 2) + 2 + (2 + 2) + 2 + (2 + 2);
  // The sum comes to 20. With no frames and no actions, both of those lists still store one value
  // after their count, which is why they take four bytes and the part list two.
  ASSERT_EQ(bytes[entryCountAt], 0);
  // The two bytes make 0x7FFF, the largest positive 16-bit count. A higher first byte would make
  // the count negative, and a negative count reads as an empty list instead of failing.
  bytes[entryCountAt] = 0x7F;
  bytes[entryCountAt + 1] = 0xFF;
  EXPECT_FALSE(load(data, bytes));
}

TEST(AnimationData, NegativeCountsReadAsEmptyLists) {
  content::ActorFile file;
  file.addAction({entry(4)});
  engine::Bytes bytes = content::ActorWriter::write(file);
  // The frame count (after header, images, clips and the skipped block) becomes -1: no frames, and its
  // list of first parts then holds no values at all.
  const size_t frameCountAt = 1 + 1 + 2 + (2 + 2) + 2;
  // The position comes to 10, and the file has no frames, so the low byte of the count is still 0
  // before it is overwritten.
  ASSERT_EQ(bytes[frameCountAt + 1], 0);
  bytes[frameCountAt] = 0xFF;
  bytes[frameCountAt + 1] = 0xFF;
  // The list of first parts holds one value more than there are frames: one for a count of 0, none
  // for -1. That value, bytes 12 and 13, has to go, or it would be read as the part count and
  // shift all that follows.
  bytes.erase(bytes.begin() + long(frameCountAt) + 2, bytes.begin() + long(frameCountAt) + 4);
  AnimationData data;
  ASSERT_TRUE(load(data, bytes));
  EXPECT_EQ(data.getFrameCount(), 0);
  // The entries lie behind the altered frame count, so the right duration shows that reading
  // stayed in step.
  EXPECT_EQ(data.getSequenceEntry(0, 0)->duration, 4);
}

TEST(AnimationData, CreateWithFileNameLogsOnlyBrokenFiles) {
  testing_support::TempDir dir;
  engine::Assets::shared().setSearchPaths({dir.str()});
  content::ActorFile file;
  file.addImage("hero.png");
  dir.write("ANIMATION/hero.actor", content::ActorWriter::write(file));
  // The bytes announce three images and then stop, so the file is found but cannot be read.
  dir.write("ANIMATION/broken.actor", bytes({0x00, 0x03}));
  engine::LogCapture log;

  const auto hero = AnimationData::createWithFileName("ANIMATION/hero.actor");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->getImage(0)->fileName, "hero.png");
  EXPECT_FALSE(AnimationData::createWithFileName("ANIMATION/missing.actor"));
  // Has to come before the broken file is loaded: up to here one load succeeded and one found no
  // file, and neither may write to the log.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(AnimationData::createWithFileName("ANIMATION/broken.actor"));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0], "LoadFile :ANIMATION/broken.actor Failed!");
  engine::Assets::shared().reset();
}

TEST(AnimationData, TheCacheSharesLoadedDataAndRetriesFailedLoads) {
  testing_support::TempDir dir;
  engine::Assets::shared().setSearchPaths({dir.str()});
  // The managers are shared by the whole process, so data kept by an earlier test is dropped
  // before this one counts on an empty cache.
  kx::EditorDataManager::resetInstance();
  kx::SceneCommonDataManager::resetInstance();
  content::SceneConfigSource scenes;
  scenes.classes = {{0, 0, 0, 0, "hero"}, {0, 0, 0, 0, "later"}};
  dir.write("Scene/scene.config", content::writeSceneConfig(scenes));
  // Gives the class ids their names, 0 for the first and 1 for the second, and must run before a
  // lookup by id. The relative path is found through the search path set above.
  kx::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
  // A file with all lists empty is still a valid animation, which is enough here because the test
  // compares pointers and not contents.
  dir.write("ANIMATION/hero.actor", content::ActorWriter::write(content::ActorFile{}));
  kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();

  const std::shared_ptr<AnimationData> hero = manager.getAnimationDataBy("hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->getFileName(), "hero");
  // The id is turned into its name first, so asking by id and by name gives the same shared object
  // and not a second copy.
  EXPECT_EQ(manager.getAnimationDataBy(0), hero);
  EXPECT_EQ(manager.getAnimationDataBy("hero"), hero);

  // The name is known but its file is not written yet. The same call succeeds below once the file
  // is there, so a failed load must not be remembered.
  EXPECT_FALSE(manager.getAnimationDataBy(1));
  EXPECT_FALSE(manager.getAnimationDataBy(7));  // no such class
  dir.write("ANIMATION/later.actor", content::ActorWriter::write(content::ActorFile{}));
  EXPECT_TRUE(manager.getAnimationDataBy(1));

  kx::EditorDataManager::resetInstance();
  kx::SceneCommonDataManager::resetInstance();
  engine::Assets::shared().reset();
}

}  // namespace
