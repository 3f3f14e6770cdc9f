/*
 * Takes the actor animation format through the content tool from both ends. Binaries made by
 * ActorWriter are dumped to JSON and built back, and hand-written JSON is built and then read with
 * the game's own AnimationData. The dump must keep a value that does not follow from the rest and
 * leave out one that does, so the round-trip test and the source test hold it from opposite sides.
 * Damaged input has to end in a ContentError or in a report line that says where the trouble is.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "component/editorData/AnimationData.h"
#include "component/editorData/InputStream.h"
#include "tests/support/ContentFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Format.h"
#include "tools/content/formats/ActorWriter.h"

namespace {

using content::ActorFile;
using content::ActorWriter;

// An animation in which every field the game skips holds something, and the index lists do not simply
// follow one another, so that a dump that dropped or recomputed anything would not build back.
ActorFile oddFile() {
  ActorFile file;
  file.header = -3;
  file.addImage("hero.png", {"hero_red", "hero_blue"});
  file.addClip(0, 1, 2, 30, 40);
  file.skippedBytes = {5, -6};
  // Two bytes go with three shorts because a source must hold exactly one more short than bytes;
  // the error test below breaks that rule with one of each.
  file.skippedShorts = {300, -2, 7};
  file.skippedInts = {-100000};
  ActorFile::Part part;
  part.code = 5;
  part.x = -12;
  part.y = 34;
  part.style = 0;
  part.unused = {1, 2, 3};
  file.addFrame({part, part}, 1, 2);
  file.addFrame({part});
  // Frame 0 holds parts 0 and 1, so a running count would start this frame at 2. The override has
  // to come after addFrame(), which sets up the frame.
  file.frames[1].firstPart = 1;  // overlaps the first frame
  // Three parts were added, so 9 cannot be worked out from the list and must be carried through
  // the JSON. The 77 in entryEnd does the same against two entries.
  file.partEnd = 9;
  ActorFile::Entry entry;
  entry.base = {1, 0, -2, 0};
  entry.duration = 255;
  entry.sound = 14;
  entry.unused = {-7, 8};
  // With id 10 listed twice, a dump keyed by id would keep just one of the two values and fail the
  // byte comparison.
  entry.custom = {{10, 0}, {10, 5}};
  entry.zones = {{3, -1, -2, 30, 40}};
  file.addAction({entry, ActorFile::Entry{}});
  file.actions[0].unused = -1;
  file.addAction({});
  file.actions[1].firstEntry = -4;
  file.entryEnd = 77;
  file.addCollisionBox(-20, 0, 20, 90);
  file.addAttackBox(0, 10, 40, 50);
  file.records = {{1, 2, 3, 4, 255}};
  file.addStyle(-90, 150, 50, 0x80FF0000u);
  return file;
}

// What the format's check reports for each file, as "file: reason" lines.
std::vector<std::string> checkAll(const std::string& root, const std::vector<std::string>& files) {
  // The files share one report, so each line needs the file name in front. The names are relative
  // to root, the content folder.
  const content::Format* format = content::FormatRegistry::instance().byName("actor");
  content::CheckReport report;
  for (const std::string& file : files) format->check(root, file, report);
  std::vector<std::string> lines;
  for (const auto& problem : report.problems()) lines.push_back(problem.file + ": " + problem.reason);
  return lines;
}

TEST(ActorFormat, DumpBuildsBackToTheSameBytes) {
  engine::Bytes withTail = ActorWriter::write(oddFile());
  withTail.insert(withTail.end(), {0xDE, 0xAD});  // the game ignores what follows a whole file
  for (const engine::Bytes& original : {ActorWriter::write(oddFile()), ActorWriter::write(ActorFile{}), withTail}) {
    const std::string json = content::dumpBinary("ANIMATION/hero.actor", original);
    EXPECT_EQ(content::buildSource("ANIMATION/hero.actor", json), original) << json;
  }
}

TEST(ActorFormat, SourcesLeaveOutWhatFollowsFromTheRest) {
  // No frame gives firstPart and no action gives firstEntry: both come from adding up the counts
  // before them. Frame 0 takes one part, so frame 1 starts at part 1; action 0 takes two entries,
  // so action 1 starts at entry 2.
  const char* source = R"({
    "format": "actor",
    "images": [{"file": "hero.png"}],
    "clips": [{"image": 0, "x": 0, "y": 0, "width": 16, "height": 8}],
    "frames": [{"collisionBox": 0, "attackBox": 0, "partCount": 1},
               {"collisionBox": 0, "attackBox": 0, "partCount": 2}],
    "parts": [{"clip": 0, "x": 1, "y": 2}, {"clip": 0, "x": 3, "y": 4, "code": 1}, {"clip": 0, "x": 5, "y": 6}],
    "actions": [{"length": 2}, {"length": 1}],
    "entries": [{"duration": 2, "frame": 0, "custom": [{"id": 10, "value": 3}]},
                {"duration": 2, "frame": 1, "sound": 4},
                {"duration": 1, "frame": 1, "base": [0, 6, 0, 0]}],
    "collisionBoxes": [{"left": 10, "top": 20, "right": 30, "bottom": 60}],
    "attackBoxes": [{"left": 0, "top": 0, "right": 1, "bottom": 1}],
    "styles": [{"argb": "#80ff0000", "scaleX": 150}]
  })";
  const engine::Bytes bytes = content::buildSource("ANIMATION/hero.actor", source);
  // The stream gets a copy of its own, because bytes is dumped again at the end of the test.
  kx::InputStream in{engine::Bytes(bytes)};
  kx::AnimationData data;
  ASSERT_TRUE(data.initWithStream(in));
  EXPECT_EQ(data.getFrame(1)->firstPart, 1);
  // The source gives this part y 6, so the sign of y flips on the way from the JSON to the loaded
  // part.
  EXPECT_EQ(data.getPart(2)->y, -6);
  EXPECT_EQ(data.getAction(1)->firstEntry, 2);
  EXPECT_EQ(data.getSequenceEntry(0, 1)->soundID, 4);
  // Entry 0 has no sound member, which must read as -1 and not as sound 0.
  EXPECT_EQ(data.getSequenceEntry(0, 0)->soundID, -1);
  EXPECT_EQ(data.getKeyFrameCustomData(0, 0, 10), 3);
  EXPECT_EQ(data.getKeyFrameBaseData(1, 0, kx::KeyFrameBaseHitPause), 6);
  // The source gives edges and the game a position with a size: 30 - 10 is the width 20, and 60 -
  // 20 is the height 40.
  EXPECT_EQ(data.getCollisionBox(0, 1), engine::Rect(10, 20, 20, 40));
  // The top byte of the colour is the opacity, and 0x80 is 128. Scales are percentages, so 150
  // becomes 1.5, and the scaleY left out of the source becomes 1.
  EXPECT_EQ(data.getStyle(0)->opacity, 128);
  EXPECT_FLOAT_EQ(data.getStyle(0)->scaleX, 1.5f);
  EXPECT_FLOAT_EQ(data.getStyle(0)->scaleY, 1.0f);
  // The dump leaves the same members out again.
  const std::string dumped = content::dumpBinary("ANIMATION/hero.actor", bytes);
  EXPECT_EQ(dumped.find("firstPart"), std::string::npos) << dumped;
  EXPECT_EQ(dumped.find("skipped"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("\"argb\": \"#80FF0000\""), std::string::npos) << dumped;
}

TEST(ActorFormat, ErrorsNameTheJsonPathOrTheByte) {
  struct Case {
    const char* source;
    const char* message;
  };
  // None of these sources has a format member, so the path passed to buildSource() has to select
  // the format.
  for (const Case& c : {
           Case{R"({"entries": [{"duration": 300, "frame": 0}]})", "$.entries[0].duration: 300 is out of range"},
           Case{R"({"styles": [{"argb": "red"}]})", "$.styles[0].argb: expected a colour"},
           Case{R"({"skipped": {"bytes": [1], "shorts": [1]}})", "$.skipped: needs exactly one more short"},
           Case{R"({"parts": [{"clip": 0, "x": 0, "y": 0, "unused": [1]}]})", "$.parts[0].unused: expected 3 values"},
           Case{R"({"frames": [{"collisionBox": 0, "attackBox": 0}]})", "$.frames[0]: missing member \"partCount\""},
           Case{R"({"entries": [{"duration": 1, "frame": 0, "sounds": 4}]})",
                "$.entries[0]: unknown member \"sounds\""},
       }) {
    try {
      content::buildSource("ANIMATION/a.actor", c.source);
      ADD_FAILURE() << "built " << c.source;
    } catch (const content::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  engine::Bytes bytes = ActorWriter::write(oddFile());
  EXPECT_THROW(content::dumpBinary("ANIMATION/a.actor", engine::Bytes(bytes.begin(), bytes.end() - 1)),
               content::ContentError);
  // The image count is a big-endian short in bytes 0 and 1, so this turns 00 01 into 00 03.
  bytes[1] = 3;  // three images where there is one
  EXPECT_THROW(content::dumpBinary("ANIMATION/a.actor", bytes), content::ContentError);

  // The game reads a negative string length as "", which the document would write back as length 0.
  ActorFile nameless;
  nameless.addImage("");
  engine::Bytes negative = ActorWriter::write(nameless);
  // Bytes 2 and 3 hold the length of the image name. This turns 00 00 into 80 00, which is -32768
  // as a signed short. The error says byte 4 because reading stands there once the length is
  // taken.
  negative[2] = 0x80;
  try {
    content::dumpBinary("ANIMATION/a.actor", negative);
    ADD_FAILURE() << "dumped a string of negative length";
  } catch (const content::ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("byte 4: string byte count is -32768"), std::string::npos) << error.what();
  }
}

TEST(ActorFormat, CheckReportsMissingPicturesAndIndicesPointingNowhere) {
  testing_support::TempDir dir;
  ActorFile good;
  good.addImage("hero.png", {"hero_red"});
  good.addClip(0, 0, 0, 4, 4);
  ActorFile::Part part;
  good.addFrame({part});
  good.addAction({ActorFile::Entry{}});
  // Pictures are looked up in vfs below the content root. A suit is named without its extension,
  // so hero_red leads to hero_red.png.
  dir.write("content/vfs/hero.png", testing_support::tinyPng());
  dir.write("content/vfs/hero_red.png", testing_support::tinyPng());
  dir.write("content/ANIMATION/good.actor", ActorWriter::write(good));

  ActorFile bad;
  bad.addImage("gone.png", {"gone_suit"});
  // The one image has index 0, so 1 is already out of range. The part below goes wrong in the same
  // way, with clip 2 of one clip, style 0 of no styles and a transform code one above the highest.
  bad.addClip(1, 0, 0, 4, 4);
  ActorFile::Part badPart;
  badPart.clip = 2;
  badPart.style = 0;
  badPart.code = 8;
  bad.addFrame({badPart}, 0, 0);
  // Two parts are claimed here while the part list holds one.
  bad.frames[0].partCount = 2;
  bad.addAttackBox(0, 0, 1, 1);
  bad.frames[0].attackBox = 1;
  ActorFile::Entry entry;
  entry.frame = 1;
  bad.addAction({entry});
  bad.actions[0].length = 2;
  dir.write("content/ANIMATION/bad.actor", ActorWriter::write(bad));
  // Announces one image and ends there. The check gives two lines for it, the loader's failure and
  // the truncation.
  dir.write("content/ANIMATION/cut.actor", testing_support::bytes({0x00, 0x01}));

  // The matcher also fails on additional lines, so good.actor must produce none. The order of the
  // lines is left open.
  const std::vector<std::string> problems =
      checkAll(dir.str() + "/content", {"ANIMATION/good.actor", "ANIMATION/bad.actor", "ANIMATION/cut.actor"});
  // Without collision boxes at all, box 0 means "none" and is not a problem.
  EXPECT_THAT(problems, testing::UnorderedElementsAre(
                            "ANIMATION/bad.actor: $.images[0].file: the picture vfs/gone.png is missing",
                            "ANIMATION/bad.actor: $.images[0].suits[0]: the picture vfs/gone_suit.png is missing",
                            "ANIMATION/bad.actor: clip 0: image index out of range",
                            "ANIMATION/bad.actor: frame 0: attack box index out of range",
                            "ANIMATION/bad.actor: frame 0: parts run past the part list",
                            "ANIMATION/bad.actor: part 0: clip index out of range",
                            "ANIMATION/bad.actor: part 0: style index out of range",
                            "ANIMATION/bad.actor: part 0: transform code above 7",
                            "ANIMATION/bad.actor: action 0: entries run outside the entry list",
                            "ANIMATION/bad.actor: entry 0: frame id out of range",
                            "ANIMATION/cut.actor: LoadFile :ANIMATION/cut.actor Failed!",
                            testing::StartsWith("ANIMATION/cut.actor: LoadFile :ANIMATION/cut.actor truncated")));
}

}  // namespace
