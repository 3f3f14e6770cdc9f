// The "teach-data" format of the content tool: a readable source builds the bytes the writer gives and
// dumps back unchanged, the writer follows the layout byte for byte, odd binaries dump and build back,
// bad sources are named by their JSON path, and `check` reports what would stop a tutorial or show it
// wrong.
#include <gtest/gtest.h>

#include "tests/support/ContentFixtures.h"
#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"
#include "tools/content/formats/TeachDataJson.h"
#include "tools/content/formats/TeachDataWriter.h"

namespace {

using content::TeachDataSource;
using testing_support::bytes;
using testing_support::contentErrorOf;
using testing_support::TempDir;
using Values = std::vector<TeachDataSource::Value>;
using List = std::vector<int32_t>;

// Written as a dump would give it: members with their usual value are left out, and no
// "sourceTypes" appear because the standard ones apply. The nulls in "values" hold places that
// have no bytes but still count towards the step's value count. The second tutorial is empty and
// must survive as such.
const char kSource[] = R"({
  "format": "teach-data",
  "tutorials": [
    [
      {"type": "wait", "endFrame": 30, "maskEnter": 2},
      {"type": "tap", "target": [30, 310, 150, 150], "showMask": 1, "maskOpacity": 300,
       "cutOutPicture": "vfs/hole.png", "alphaThreshold": 0.5, "pointerAnimation": [0, 3],
       "pointerOffset": [1.25, -2], "completeAtFrame": 60, "passThrough": 1},
      {"type": "maskAction", "values": [4, null, null]}
    ],
    []
  ]
})";

// Gives by hand the data that kSource should be read into, so the JSON reader is tested against
// something it did not produce. A change to kSource needs the same change here.
TeachDataSource sourceAsData() {
  TeachDataSource data;
  data.sourceTypes = content::standardTeachSourceTypes();
  // A tap step stores all 24 values even when the source names only a few, and the loop below
  // reads kinds at each of those positions, so the standard tap type must list at least 24
  // elements.
  Values tap(24);
  const std::vector<int>& kinds = data.sourceTypes[0].elements;
  for (size_t e = 0; e < tap.size(); ++e) {
    // The usual values of the left-out elements: 0, "", empty areas and points, no actions, no pair.
    switch (kinds[e]) {
      // Each value must have the C++ type that its kind calls for, because the writer refuses a
      // mismatch, for example text where an integer is due.
      case 2:
        tap[e] = std::string();
        break;
      case 3:
        tap[e] = List{0, 0, 0, 0};
        break;
      case 5:
        tap[e] = List{-1, -1};
        break;
      case 7:
        tap[e] = List{0, 0};
        break;
      // A node action is an index and 0 is a real one, so "no action" has to be -1 rather than the
      // 0 used for plain integers.
      case 8:
        tap[e] = int32_t(-1);
        break;
      // Integers, floats and list choices all land here, since each is held as one int32_t. A
      // float is held as hundredths, so its zero is 0 too.
      default:
        tap[e] = int32_t(0);
    }
  }
  // From here the members that kSource names replace the defaults; the index is the element's
  // position in the tap type.
  tap[0] = List{30, 310, 150, 150};
  tap[1] = int32_t(1);
  tap[2] = int32_t(300);
  tap[3] = std::string("vfs/hole.png");
  // The threshold 0.5 is stored in hundredths, as 50.
  tap[4] = int32_t(50);
  tap[7] = List{0, 3};
  // Both coordinates are hundredths as well: 1.25 becomes 125 and -2 becomes -200.
  tap[8] = List{125, -200};
  tap[12] = int32_t(60);
  tap[23] = int32_t(1);
  // Steps name their type by position: 2 is wait, 0 is tap and 3 is maskAction. The third value of
  // the wait step is the left-out maskEnd, which becomes -1.
  data.tutorials = {
      {{2, {int32_t(30), int32_t(2), int32_t(-1)}}, {0, tap}, {3, {int32_t(4), std::monostate(), std::monostate()}}},
      {}};
  return data;
}

TEST(TeachDataFormat, SourceBuildsTheWritersBytesAndDumpsBackUnchanged) {
  const engine::Bytes built = content::buildSource("teachData.bin", kSource);
  // Comparing with the writer's output checks the JSON reader alone; the byte layout itself is
  // pinned down by the next test.
  EXPECT_EQ(built, content::writeTeachData(sourceAsData()));
  const std::string dumped = content::dumpBinary("teachData.bin", built);
  // Both texts are parsed before comparing, so spacing does not matter, but a default value that
  // the dump spelled out would show up as a difference.
  EXPECT_TRUE(content::parseJson(dumped, "dump") == content::parseJson(kSource, "source")) << dumped;
}

// The layout, byte by byte: source types with their kinds, a rectangle as four JInt32, a float as its
// hundredths in a JInt32, a pair as two JInt16, a point as two JInt32 hundredths, a list choice and a
// node action as JInt16, kind 0 and positions past the elements as nothing.
TEST(TeachDataFormat, TheWriterFollowsTheLayoutByteForByte) {
  TeachDataSource data;
  // The first type uses the kinds 3 to 8 in mixed order and ends with kind 0; the second covers an
  // integer and a text, and has an empty name.
  data.sourceTypes = {{"a", {3, 4, 5, 7, 6, 8, 0}}, {"", {1, 2}}};
  // Eight values go with seven elements. The seventh has kind 0 and the eighth lies past the
  // elements, so both must be std::monostate and add no bytes, though the stored count stays 8.
  data.tutorials = {{{0,
                      {List{1, 2, 3, -4}, int32_t(150), List{-1, 2}, List{250, -50}, int32_t(1), int32_t(-1),
                       std::monostate(), std::monostate()}},
                     {1, {int32_t(7), std::string("ok")}}}};
  // Values carry no tag or length of their own, so a reader can find the next one only through the
  // kinds of the step's source type. Negative numbers are two's complement: -50 hundredths is
  // 0xFFFFFFCE.
  EXPECT_EQ(
      content::writeTeachData(data),
      bytes({0,    2,  // source types
             0,    1,    'a',  0,    7,    0,    3,    0,    4, 0, 5,   0,  7,    0,    6,    0,    8, 0, 0,  // "a"
             0,    0,    0,    2,    0,    1,    0,    2,                                                     // ""
             0,    1,    0,    2,  // one tutorial of two steps
             0,    0,    0,    8,  // type 0, eight values
             0,    0,    0,    1,    0,    0,    0,    2,    0, 0, 0,   3,  0xFF, 0xFF, 0xFF, 0xFC,  // rectangle
             0,    0,    0,    150,                                                                  // float
             0xFF, 0xFF, 0,    2,                                                                    // pair
             0,    0,    0,    250,  0xFF, 0xFF, 0xFF, 0xCE,                                         // point
             0,    1,    0xFF, 0xFF,  // list choice, node action
             0,    1,    0,    2,    0,    0,    0,    7,    0, 2, 'o', 'k'}));
  // The steps are refused for an undeclared type, a wrong value type, a list that is too short, a
  // value past the elements and a number too large. In the last one 40000 is part of a pair, whose
  // halves are 16-bit and end at 32767.
  const struct {
    TeachDataSource::Step step;
    const char* error;
  } refused[] = {
      {{2, {}}, "tutorial 0 step 0: source type 2 is not one of the 2 the file declares"},
      {{1, {std::string("x")}}, "tutorial 0 step 0 value 0: expected an integer"},
      {{0, {List{1, 2}}}, "tutorial 0 step 0 value 0: expected a rectangle of four integers"},
      {{1, {int32_t(1), std::string(), int32_t(5)}}, "tutorial 0 step 0 value 2: expected nothing"},
      {{0, {List{0, 0, 0, 0}, int32_t(0), List{40000, 0}}}, "40000 does not fit in JInt16"},
  };
  for (const auto& c : refused) {
    // Only the tutorials are replaced, so the two source types declared above still apply, and the
    // step is always tutorial 0 step 0.
    data.tutorials = {{c.step}};
    const std::string error = contentErrorOf([&] { content::writeTeachData(data); });
    // A write that goes through leaves no message to find, so it fails here too.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(TeachDataFormat, OddBinariesDumpAndBuildBackByteForByte) {
  // This file gathers oddities that the JSON form cannot express through member names: an
  // ambiguous type name, an unknown kind and steps with too few values.
  TeachDataSource renamed;
  renamed.sourceTypes = content::standardTeachSourceTypes();
  renamed.sourceTypes[4].name = "wait";  // two types named "wait": steps name theirs by position
  // Kind 99 is unknown and so reads nothing. The maskAction step below therefore gives
  // std::monostate at that position, and the dump must show it as null.
  renamed.sourceTypes[3].elements.push_back(99);
  renamed.tutorials = {{{4, {int32_t(2)}}, {3, {int32_t(1), std::monostate()}}, {2, {int32_t(5)}}}};
  const std::vector<engine::Bytes> binaries = {
      content::writeTeachData(renamed),
      // A step of a named kind with fewer values than its elements: given by position.
      content::writeTeachData({content::standardTeachSourceTypes(), {{{0, {List{1, 2, 3, 4}}}}}}),
      // No source types, no tutorials.
      bytes({0, 0, 0, 0}),
  };
  // Each binary goes round twice, once as it is and once with two extra bytes at the end.
  for (const engine::Bytes& original : binaries) {
    const std::string json = content::dumpBinary("teachData.bin", original);
    EXPECT_EQ(content::buildSource("teachData.bin", json), original) << json;
    engine::Bytes longer = original;
    // The leading zero byte shows that the trailer is kept in full as hex digits and not shortened
    // like a number.
    longer.insert(longer.end(), {0x00, 0xAB});
    const std::string withTrailer = content::dumpBinary("teachData.bin", longer);
    EXPECT_NE(withTrailer.find("\"trailingBytes\": \"00ab\""), std::string::npos) << withTrailer;
    EXPECT_EQ(content::buildSource("teachData.bin", withTrailer), longer);
  }
  const std::string renamedJson = content::dumpBinary("teachData.bin", binaries[0]);
  // Type 4 now shares the name "wait" with type 2, so writing the name would not say which one is
  // meant. The dump falls back to the position.
  EXPECT_NE(renamedJson.find("\"type\": 4"), std::string::npos) << renamedJson;
  // The null keeps the value count at 2; leaving it out would rebuild a step with one value.
  EXPECT_NE(renamedJson.find("\"values\": [1, null]"), std::string::npos) << renamedJson;
}

TEST(TeachDataFormat, DumpRefusesWhatCannotBuildBack) {
  // The second case fails although its step has no values, because type 3 is not declared. In the
  // fourth the negative value count is reported, although type 0 is undeclared as well. The last
  // file has only 22 bytes but three steps of 32767 values that take no space: two steps make
  // 65534, still within the limit, and the third goes over it. The limit therefore runs across
  // steps and stops a tiny file from growing into a huge dump.
  const struct {
    engine::Bytes bytes;
    const char* error;
  } cases[] = {
      {bytes({0xFF, 0xFE}), "byte 2: source type count is -2"},
      {bytes({0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 3, 0, 0}),
       "tutorial 0 step 0 names source type 3 of 1: the sizes of its values are unknown"},
      {bytes({0, 1, 0, 0, 0, 1, 0, 3, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0}), "the file ends early"},
      {bytes({0, 0, 0, 1, 0, 1, 0, 0, 0x80, 0x00}), "value count is -32768"},
      {bytes({0, 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0x7F, 0xFF, 0, 0, 0x7F, 0xFF, 0, 0, 0x7F, 0xFF}),
       "more than 65536 values at positions their source type gives no kind"},
  };
  for (const auto& c : cases) {
    const std::string error = contentErrorOf([&] { content::dumpBinary("teachData.bin", c.bytes); });
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(TeachDataFormat, BadSourcesAreNamedByTheirJsonPath) {
  // Wraps one step as the only step of the only tutorial, which is why the paths below start with
  // $.tutorials[0][0].
  const auto step = [](const std::string& json) { return R"({"tutorials": [[)" + json + "]]}"; };
  // Sources without "sourceTypes" use the five standard ones, so position 5 is the first one out
  // of range. The threshold 0.125 would be 12.5 hundredths, which an integer cannot hold. A type
  // called "tap" with just one element does not match the game's tap, so a step cannot use its
  // member names. Two types named "a" are an error because a step refers to that name; position
  // numbers would still work.
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {step(R"({"type": "tap", "targte": [0, 0, 1, 1]})"), "$.tutorials[0][0]: unknown member \"targte\""},
      {step(R"({"type": "tap", "target": [0, 0, 1]})"), "$.tutorials[0][0].target: expected a list of 4 numbers"},
      {step(R"({"type": "tap", "alphaThreshold": 0.125})"),
       "$.tutorials[0][0].alphaThreshold: expected a number with at most two decimals"},
      {step(R"({"type": "tap", "passThrough": 40000})"), "$.tutorials[0][0].passThrough: 40000 is out of range"},
      {step(R"({"type": "hop"})"), "$.tutorials[0][0].type: no source type is named \"hop\""},
      {step(R"({"type": 5})"), "$.tutorials[0][0].type: source type 5 is not one of the 5 the file declares"},
      {step(R"({"type": "showMask", "values": [1, 2]})"),
       "$.tutorials[0][0].values[1]: this position's kind reads nothing: the value must be null"},
      {R"({"sourceTypes": [{"name": "tap", "elements": ["rect"]}], "tutorials": [[{"type": "tap"}]]})",
       "$.tutorials[0][0]: source type 0 is not one of the game's kinds of step with its elements"},
      {R"({"sourceTypes": [{"name": "a", "elements": ["box"]}], "tutorials": []})",
       "$.sourceTypes[0].elements[0]: unknown element kind \"box\""},
      {R"({"sourceTypes": [{"name": "a", "elements": []}, {"name": "a", "elements": []}],
          "tutorials": [[{"type": "a"}]]})",
       "$.tutorials[0][0].type: two source types are named \"a\""},
      {R"({"tutorials": [{"type": "tap"}]})", "$.tutorials[0]: expected the list of the tutorial's steps"},
  };
  for (const auto& c : cases) {
    const std::string error = contentErrorOf([&] { content::buildSource("teachData.bin", c.json); });
    // The expected text is searched for inside the message, so the cases give just the part that
    // matters.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n" << error;
  }
}

TEST(TeachDataFormat, CheckReportsWhatWouldStopATutorialOrShowItWrong) {
  // The check looks across files, so the test needs a whole content folder: node actions, a UI
  // layout with its animation, a picture and the tutorial itself.
  TempDir dir;
  // Node actions 0 (a fade) and 1 (a fade for ever); one UI animation file, whose animation is there.
  dir.write("content/gameaction.bin.json", R"({
    "declarations": [{"name": "sequence", "elements": []}, {"name": "spawn", "elements": []},
                     {"name": "repeatForever", "elements": []}, {"name": "repeat", "elements": ["Int16"]},
                     {"name": "moveTo", "elements": ["Fixed100", "Point"]}, {"name": "moveBy", "elements": []},
                     {"name": "scaleTo", "elements": []}, {"name": "scaleBy", "elements": []},
                     {"name": "rotateTo", "elements": []}, {"name": "rotateBy", "elements": []},
                     {"name": "skewTo", "elements": []}, {"name": "skewBy", "elements": []},
                     {"name": "jumpTo", "elements": []}, {"name": "jumpBy", "elements": []},
                     {"name": "bezierTo", "elements": []}, {"name": "bezierBy", "elements": []},
                     {"name": "fadeIn", "elements": ["Fixed100"]}],
    "actions": [{"action": {"type": "fadeIn", "params": [0.5]}},
                {"action": {"type": "repeatForever", "children": [{"type": "fadeIn", "params": [0.5]}]}}]})");
  // With a single animation file, index 0 is valid for a pointer and index 3 is not.
  dir.write("content/UI/uiform.bin.json", R"({"aniFiles": ["pointer"], "forms": []})");
  testing_support::writeAnimation(dir, "content", "pointer");
  // This is the one picture that exists. The steps also name vfs/gone.png and vfs/tip.png, which
  // must be reported as missing.
  dir.write("content/vfs/hole.png", testing_support::tinyPng());
  // The declared types differ from the game's on purpose: drag stops after one element, showMask
  // has an int where the game reads an action, and "extra" is a sixth type. The tap type matches,
  // so tap steps can still use member names. Most steps carry one or two faults, and the others
  // come close to a fault without having one.
  dir.write("content/teachData.bin.json", R"({
    "sourceTypes": [
      {"name": "tap", "elements": ["rect", "list", "int", "string", "float", "action", "action", "pair", "point",
        "action", "action", "int", "int", "list", "string", "rect", "string", "point", "point", "point", "float",
        "action", "action", "list"]},
      {"name": "drag", "elements": ["list"]},
      {"name": "wait", "elements": ["int", "action", "action"]},
      {"name": "maskAction", "elements": ["action"]},
      {"name": "showMask", "elements": ["int"]},
      {"name": "extra", "elements": []}],
    "tutorials": [[
      {"type": "tap", "target": [10, 10, 0, 40], "showMask": 1, "cutOutPicture": "vfs/hole.png"},
      {"type": "tap", "target": [900, 10, 40, 40], "completeAtFrame": 5},
      {"type": "tap", "target": [10, 10, 40, 40], "showMask": 1, "cutOutPicture": "vfs/gone.png",
       "showBubble": 1, "bubbleText": "hi", "bubblePicture": "vfs/tip.png", "pointerAnimation": [0, 0]},
      {"type": "tap", "target": [10, 10, 40, 40], "pointerAnimation": [3, 0], "cutOutEnter": 7},
      {"type": "wait", "maskEnter": 1, "maskEnd": 1},
      {"type": "maskAction", "action": 0},
      {"type": "extra", "values": []}]]})");
  // The check works on built binaries, so the sources are built into a separate folder first.
  const testing_support::ToolRun built =
      testing_support::runContentTool({"build", dir.str() + "/content", dir.str() + "/out"});
  // All these faults have to pass the build, because they are about what the game does with the
  // data and not about whether it can be written. Stopping here keeps a failed build from looking
  // like missing reports.
  ASSERT_EQ(built.code, 0) << built.err;
  const testing_support::ToolRun checked = testing_support::runContentTool({"check", dir.str() + "/out"});
  EXPECT_EQ(checked.code, 1);
  // The messages name the place by JSON path although a binary is being checked, so the reader can
  // find the spot in a dump. The first tap has width 0 and no completeAtFrame, so nothing could
  // ever finish it. Node action 1 repeats for ever, which matters for maskEnd because the step
  // waits for it.
  for (const char* line : {
           "teachData.bin: $.sourceTypes[4].elements[0]: the game's showMask step reads action there as action, but "
           "the file gives int",
           "teachData.bin: $.sourceTypes[1].elements[1]: the game's drag step reads stayInside there as list, but "
           "the file gives no element",
           "$.tutorials[0][0].target: the area has no size, so it can never be tapped, and the step never completes "
           "by itself",
           "$.tutorials[0][2].cutOutPicture: the picture vfs/gone.png is missing",
           "$.tutorials[0][2].bubblePicture: the picture vfs/tip.png is missing",
           "$.tutorials[0][3].pointerAnimation: names UI animation file 3, which UI/uiform.bin lacks (it has 1)",
           "$.tutorials[0][3].cutOutEnter: names node action 7, which gameaction.bin lacks (it has 2): it runs "
           "nothing",
           "$.tutorials[0][4].maskEnd: node action 1 never ends, and the step waits for its end",
           "$.tutorials[0][6].type: source type 5 is none of the game's kinds of step: the tutorial skips the step",
       }) {
    EXPECT_NE(checked.err.find(line), std::string::npos) << line << "\n" << checked.err;
  }
  // Said once each: an area off the screen that completes by itself, a wait's enter action that runs for
  // ever (nothing waits for it), a mask action that ends, a pointer whose animation is there.
  for (const char* quiet : {"[0][1]", "[0][4].maskEnter", "[0][5]", "[0][2].pointerAnimation"}) {
    // The search is for a piece of the path, so any complaint about that step or member fails the
    // test, whatever its wording.
    EXPECT_EQ(checked.err.find(quiet), std::string::npos) << quiet << "\n" << checked.err;
  }
}

}  // namespace
