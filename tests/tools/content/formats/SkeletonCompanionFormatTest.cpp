/*
 * Builds, dumps and checks the .sp companion that goes with a skeleton: its sound timelines, then
 * its actions with two boxes each. The first tests go from JSON or a SkeletonCompanionFile to
 * bytes, then through a dump and back, since a dump is worth having only if it rebuilds the same
 * bytes. The refusal test covers input for which that cannot hold, and compares whole messages.
 * The last test writes folders to disk and runs the tool's check command, which matches animation
 * names against the skeleton.
 */
#include "tools/content/formats/SkeletonCompanionWriter.h"

#include <gtest/gtest.h>

#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"

namespace {

using testing_support::bytes;

// Sources in the refusal test have no "format" member, so this path is what tells buildSource and
// dumpBinary which layout to use.
constexpr const char* kPath = "ANIMATION/hero.sp";

TEST(SkeletonCompanionFormat, BuildsTheFileLayoutAndDumpsItBackByteForByte) {
  // One time is a JSON number and the other is text, and "idle" leaves out its frames, which must
  // build as a count of zero.
  const char* json = R"({"format": "skeleton",
    "soundTimelines": [{"animation": "run", "frames": [{"time": 0.25, "sound": 3}, {"time": "0.50", "sound": -1}]},
                       {"animation": "idle"}],
    "actions": [{"animation": "run", "attackBox": {"x1": 1, "y1": 2, "x2": 3, "y2": 4},
                 "collisionBox": {"x1": -20, "y1": 0, "x2": 20, "y2": 90}}]})";
  const engine::Bytes built = content::buildSource(kPath, json);
  // Counts and numbers are 16-bit with the high byte first, and a text is its length followed by
  // its characters. Negative values are two's complement, so x1 of -20 becomes 0xFFEC.
  const engine::Bytes expected = bytes({0x00, 0x02,                                        // two timelines
                                        0x00, 0x03, 'r',  'u',  'n',  0x00, 0x02,          // run, two frames
                                        0x00, 0x04, '0',  '.',  '2',  '5',  0x00, 0x03,    // "0.25", sound 3
                                        0x00, 0x04, '0',  '.',  '5',  '0',  0xFF, 0xFF,    // "0.50", sound -1
                                        0x00, 0x04, 'i',  'd',  'l',  'e',  0x00, 0x00,    // idle, no frames
                                        0x00, 0x01,                                        // one action
                                        0x00, 0x03, 'r',  'u',  'n',                       // run
                                        0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,    // attack box first
                                        0xFF, 0xEC, 0x00, 0x00, 0x00, 0x14, 0x00, 0x5A});  // collision box
  EXPECT_EQ(built, expected);

  const std::string dumped = content::dumpBinary(kPath, built);
  // A time that is the shortest text of its number dumps as the number; other text stays text.
  EXPECT_NE(dumped.find("\"time\": 0.25"), std::string::npos) << dumped;
  // Read as a number, "0.50" would be written back as "0.5", three characters instead of four, so
  // the dump has to keep the quotes.
  EXPECT_NE(dumped.find("\"time\": \"0.50\""), std::string::npos) << dumped;
  EXPECT_EQ(content::buildSource(kPath, dumped), built);

  // A byte after the last action belongs to no field, yet the dump must carry it for the rebuild
  // to match.
  engine::Bytes withTail = built;
  withTail.push_back(0xAB);
  EXPECT_EQ(content::buildSource(kPath, content::dumpBinary(kPath, withTail)), withTail);
}

TEST(SkeletonCompanionFormat, TimesOfEveryShapeBuildBackTheSame) {
  // The list mixes plain numbers, an exponent, a comma decimal, a word and an empty text. The file
  // stores time as text, so none of these may be normalised or rejected.
  for (const char* time : {"0", "1", "0.1", "1e-07", "2.5", "-0.5", "0,5", "soon", ""}) {
    content::SkeletonCompanionFile file;
    // The struct is filled directly so that the text reaches the bytes exactly as listed, without
    // passing through the JSON reader first.
    file.soundTimelines = {{"a", {{time, 1}}}};
    const engine::Bytes built = content::writeSkeletonCompanion(file);
    EXPECT_EQ(content::buildSource(kPath, content::dumpBinary(kPath, built)), built) << time;
  }
}

TEST(SkeletonCompanionFormat, RefusesBytesAndSourcesThatCannotBuildBackTheSame) {
  // Returns an empty string when the dump succeeds, so wrongly accepted bytes fail the comparisons
  // below.
  const auto dumpError = [](const std::vector<uint8_t>& data) {
    try {
      content::dumpBinary(kPath, data);
    } catch (const content::ContentError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(dumpError({}), "the file ends early: byte 0 of 0 is not enough for what the layout needs there");
  // One timeline named "a" uses bytes 0 to 4, so its frame count would have to start at byte 5,
  // where the data ends.
  EXPECT_EQ(dumpError({0x00, 0x01, 0x00, 0x01, 'a'}),
            "the file ends early: byte 5 of 5 is not enough for what the layout needs there");
  // Counts are signed, so 0xFFFF is -1. Dumping it as an empty list would rebuild as 0 and change
  // the bytes. The position in the message is the one just after the count.
  EXPECT_EQ(dumpError({0xFF, 0xFF}), "byte 2: sound timeline count is -1 (the game reads it as 0)");
  EXPECT_EQ(dumpError({0x00, 0x00, 0xFF, 0xFE}), "byte 4: action count is -2 (the game reads it as 0)");

  struct Case {
    const char* json;
    const char* error;
  };
  // In the first case both boxes are incomplete, and the error names the attack box, which comes
  // first in the layout. In the last one "animation" is missing too, but the unknown member is
  // what gets reported.
  const Case cases[] = {
      {R"({"actions": [{"animation": "a", "attackBox": {"x1": 0, "y1": 0, "x2": 0}, "collisionBox": {}}]})",
       R"($.actions[0].attackBox: missing member "y2")"},
      {R"({"actions": [{"animation": "a", "attackBox": {"x1": 0, "y1": 0, "x2": 0, "y2": 40000},
                        "collisionBox": {"x1": 0, "y1": 0, "x2": 0, "y2": 0}}]})",
       "$.actions[0].attackBox.y2: 40000 is out of range -32768..32767"},
      {R"({"soundTimelines": [{"animation": "a", "frames": [{"time": 0.5}]}]})",
       R"($.soundTimelines[0].frames[0]: missing member "sound")"},
      {R"({"soundTimelines": [{"animation": "a", "frames": [{"time": true, "sound": 1}]}]})",
       "$.soundTimelines[0].frames[0].time: expected a number"},
      {R"({"soundTimelines": [{"name": "a"}]})",
       R"($.soundTimelines[0]: unknown member "name" (expected animation, frames))"},
  };
  for (const Case& c : cases) {
    try {
      content::buildSource(kPath, c.json);
      // Without this a source that builds by mistake would skip the catch block and pass
      // unnoticed.
      ADD_FAILURE() << "built " << c.json;
    } catch (const content::ContentError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

// A content folder with a skeleton of the animations "idle" and "wave".
void writeSkeleton(const testing_support::TempDir& dir, const std::string& folder) {
  // The region "body" is what the attachment of the same name in hero.json refers to. Both files
  // share the stem "hero" with ANIMATION/hero.sp, which is how the companion finds its skeleton.
  dir.write(folder + "/EFFECT/hero.atlas", "hero.png\nsize: 64, 64\nbody\nbounds: 0, 0, 20, 40\n");
  dir.write(folder + "/EFFECT/hero.json", R"({"bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 20, "height": 40}}}}],
    "animations": {"idle": {"bones": {"root": {"rotate": [{"time": 1, "angle": 5}]}}},
                   "wave": {"bones": {"root": {"rotate": [{"time": 1, "angle": 5}]}}}}})");
}

TEST(SkeletonCompanionFormat, CheckReportsNamesTheSkeletonLacksAndSkeletonsThatDoNotLoad) {
  testing_support::TempDir dir;
  content::SkeletonCompanionFile good;
  good.soundTimelines = {{"idle", {{"0.5", 0}}}};
  good.actions = {{"idle", {}, {}}, {"wave", {}, {}}};
  writeSkeleton(dir, "good");
  dir.write("good/ANIMATION/hero.sp", content::writeSkeletonCompanion(good));

  // Starting from a copy of the good file keeps two valid actions in front, so "jump" gets index 2
  // in the expected message.
  content::SkeletonCompanionFile bad = good;
  bad.soundTimelines.push_back({"fly", {{"0.2", 1}}});
  // This timeline has no frames and a name that looks like a time; it must be reported by its name
  // like the other one.
  bad.soundTimelines.push_back({"0.5", {}});
  bad.actions.push_back({"jump", {}, {}});
  writeSkeleton(dir, "bad");
  dir.write("bad/ANIMATION/hero.sp", content::writeSkeletonCompanion(bad));

  // No skeleton is written for this folder, so the check fails on loading the atlas and reports no
  // animation names.
  dir.write("lost/ANIMATION/hero.sp", content::writeSkeletonCompanion(good));

  EXPECT_EQ(testing_support::runContentTool({"check", dir.str() + "/good"}).err, "");
  const testing_support::ToolRun badRun = testing_support::runContentTool({"check", dir.str() + "/bad"});
  EXPECT_EQ(badRun.code, 1);
  // The whole error output is compared, so a complaint about the valid names "idle" or "wave"
  // would fail the test as well.
  EXPECT_EQ(badRun.err,
            "ANIMATION/hero.sp: a sound timeline names animation \"fly\", which the skeleton lacks; the game drops it\n"
            "ANIMATION/hero.sp: a sound timeline names animation \"0.5\", which the skeleton lacks; the game drops it\n"
            "ANIMATION/hero.sp: action 2 names animation \"jump\", which the skeleton lacks; the player shows "
            "nothing for it\n");
  const testing_support::ToolRun lostRun = testing_support::runContentTool({"check", dir.str() + "/lost"});
  EXPECT_EQ(lostRun.code, 1);
  EXPECT_EQ(lostRun.err,
            "ANIMATION/hero.sp: LoadFile :EFFECT/hero.atlas Failed!\n"
            "ANIMATION/hero.sp: LoadFile :EFFECT/hero.atlas the file cannot be read\n");
}

}  // namespace
