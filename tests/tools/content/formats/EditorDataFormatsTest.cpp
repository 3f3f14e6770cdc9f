// The content-tool formats of the editor data tables: JSON sources build and dump back unchanged,
// binaries dump and build back to the same bytes, bad sources are named by their JSON path, and `check`
// reports what the game's loaders refuse.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Assets.h"
#include "tests/support/ContentFixtures.h"
#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"
#include "tools/content/formats/FlyerWriter.h"
#include "tools/content/formats/GameDataWriter.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"
#include "tools/content/formats/QuestVarWriter.h"
#include "tools/content/formats/SceneConfigWriter.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

using testing_support::bytes;
using testing_support::TempDir;

using testing_support::ToolRun;

// Runs the tool with the arguments of a command line, the command first. The result carries the
// exit code and the text of both output streams.
ToolRun run(const std::vector<std::string>& args) {
  return testing_support::runContentTool(args);
}

// A small content set as an author would write it, in the form `dump` gives back.
const std::vector<std::pair<std::string, std::string>> kSources = {
    {"gamedata.bin", R"({
  "format": "gamedata",
  "reserved": 3,
  "types": [
    {
      "name": "hero",
      /* one field of every kind */
      "fields": [
        {"name": "f0", "kind": "string"},
        {"name": "f1", "kind": "int32"},
        {"name": "f2", "kind": "pair"},
        {"name": "f3", "kind": "pair", "code": 3},
        {"name": "f4", "kind": "int16", "reserved": -7},
        {"name": "f5", "kind": "int16", "code": 5},
        {"name": "f6", "kind": "int16", "code": 6}
      ],
      "records": [
        {"links": [{"type": 1, "index": 0, "value1": 5, "value2": -1}],
         "f0": "Knight", "f1": 70000, "f2": [1, 30], "f3": [-2, 2], "f4": -100, "f5": 0, "f6": 32767},
        {"valueCount": 9, "f0": "", "f1": -1, "f2": [0, 0], "f3": [0, 0], "f4": 0, "f5": 1, "f6": 2}
      ]
    },
    {"name": "empty", "fields": [], "records": []}
  ]
})"},
    {"Scene/questvar.bin", R"({
  "format": "questvar",
  "variates": [{"index": 1, "kind": 2}, {"index": 0, "kind": 1}, {"index": 200, "kind": -1}]
})"},
    {"Scene/scene.config", R"({
  "format": "scene-config",
  "header": [0, 1, 2, 3],
  "classes": [
    {"aniFileName": "hero01", "hasAnimationNumber": true, "resType": 1},
    {"aniFileName": "crate", "hasAnimationNumber": 2, "resType": -1, "unused1": 4, "unused2": -4}
  ],
  "scenes": [{"sceneFileName": "level01", "kept": ["a", "", "c"]}, {"sceneFileName": "hub"}],
  "pictures": [{"name": "glow.png", "additive": true}, {"name": "plain.png", "additive": false}]
})"},
    {"Scene/level01.sc", R"({
  "format": "scene-file",
  "name": "level01",
  "value": -5,
  "strings": ["x", "y", "z"],
  "classes": [{"className": "knight", "aiId": "ControlFieldObject", "aiType": -1, "flag": 1}],
  "actors": [
    {"class": 0, "x": 420, "y": 300, "activation": [-10, -20, 10, 20], "exInfo": [5, 6], "dataType": 2,
     "droppedStrings": ["d", "", ""], "droppedValue": 9},
    {"baseInfo": [0, 0], "dataType": 0}
  ],
  "closing": 1
})"},
    {"i18n/i18n.bin", R"({
  "format": "i18n-index",
  "languages": ["EN", "Scn"],
  "texts": {
    "gameData": [{"text": "Knight", "id": 1}],
    "ui": [{"text": "Start", "id": 7}, {"text": "Start", "id": 8}],
    "dialog": [],
    "extra": [{"text": "x", "id": -1}]
  },
  "pairs": [{"key": "k", "value": "v"}],
  "lists": [{"key": "l", "values": ["a", "b"]}, {"key": "m", "values": []}]
})"},
    {"i18n/Scn/data.bin", R"({
  "format": "i18n-language",
  "texts": {"gameData": [{"id": 1, "text": "骑士"}], "ui": [{"id": 7, "text": "开始"}], "dialog": [], "extra": []}
})"},
    {"Scene/flyer.bin", R"({
  "format": "flyer",
  "leadingTable": [[[1, 2, 3], [4, 5, 6]], []],
  "sets": [
    [{"name": "knife", "flightKind": 0, "actionID": 1, "unused2": 2, "launchAngle": 3, "launchSpeed": 4,
      "endAction": -1, "accelerationX": 6, "offsetX": 7, "offsetDepth": 8, "flags": 16, "hiddenFrames": 10,
      "heightOffset": 11, "airFactor": 1000, "replays": 13, "verticalSpeed": 14, "homingSpeed": 15,
      "homingTurn": 16}],
    []
  ]
})"},
};

// The helper hands back what the build printed. The 7 is the number of entries in kSources, so it
// changes when a source is added there.
TEST(EditorDataFormats, BuildThenDumpReproducesTheSources) {
  const std::string built = testing_support::expectSourcesRoundTrip(kSources);
  EXPECT_NE(built.find("7 built, 0 copied, 0 failed"), std::string::npos) << built;
}

TEST(EditorDataFormats, DumpThenBuildReproducesTheBytes) {
  content::GameDataSource data;
  data.reserved = -1;
  // Field codes 3, 6 and 0 are a pair, a 16-bit integer and a string, and the values of the record
  // below have to follow in that order.
  data.types.push_back({"t", {{"a", 3, 12}, {"b", 6}, {"c", 0}}, {}});
  // The pair holds both ends of the 16-bit range. The string is given its length of 8, since a
  // plain literal would stop at the zero byte and leave three characters.
  data.types[0].records.push_back(
      {{{-1, -1, -1, -1}},
       {content::GameDataSource::Value::pair(-32768, 32767), content::GameDataSource::Value::integer(-1),
        content::GameDataSource::Value::string(std::string("nul\0byte", 8))},
       -3});
  content::SceneConfigSource table;
  // Sources can write flags such as these as true and false, but 255 here and the 7 of the picture
  // below are neither a plain 0 nor 1. The dump has to give them as numbers or the bytes would
  // change.
  table.classes = {{255, 0, 0, 0, "odd flag"}};
  table.pictures = {{"p", 7}};
  content::SceneFileSource level;
  // Extended values start at index 14, so 14 values are the most an actor can have without any,
  // and 15 are the fewest that include one. The two actors stand on either side of that limit.
  level.actors.push_back({{}, 0, std::vector<int16_t>(14, 1), 0});
  level.actors.push_back({{}, 0, std::vector<int16_t>(15, 2), 0});
  content::I18nIndexSource index;
  // The same key appears twice with different values. Both must come back in this order, which a
  // dump into a JSON object keyed by name could not do.
  index.pairs = {{"k", "1"}, {"k", "2"}};
  content::FlyerSource flyers;
  flyers.sets = {{{"", {}}}};

  const std::vector<std::pair<std::string, engine::Bytes>> binaries = {
      {"gamedata.bin", content::writeGameData(data)},
      {"Scene/questvar.bin", content::writeQuestVar({{{255, -128}, {0, 127}}})},
      {"Scene/scene.config", content::writeSceneConfig(table)},
      {"Scene/a.sc", content::writeSceneFile(level)},
      {"i18n/i18n.bin", content::writeI18nIndex(index)},
      {"i18n/JP/data.bin", content::writeLanguageData({})},
      {"Scene/flyer.bin", content::writeFlyer(flyers)},
  };
  // dumpBinary() is given no format name, so the path has to lead it to the right format for each
  // binary.
  for (const auto& [path, original] : binaries) {
    SCOPED_TRACE(path);
    const std::string json = content::dumpBinary(path, original);
    EXPECT_EQ(content::buildSource(path, json), original) << json;
    // Bytes after the end of the format are ignored by the game and kept by the tool.
    engine::Bytes longer = original;
    // The two bytes come out as the text 00ab, two digits for each byte, so the leading zero byte
    // is not lost when the text is turned back into bytes.
    longer.insert(longer.end(), {0x00, 0xAB});
    const std::string withTrailer = content::dumpBinary(path, longer);
    EXPECT_NE(withTrailer.find("\"trailingBytes\": \"00ab\""), std::string::npos) << withTrailer;
    EXPECT_EQ(content::buildSource(path, withTrailer), longer);
  }
}

// The expected bytes are spelled out here because a writer and a dump that shared one mistake
// would still pass the round trips above. Numbers are written with the highest byte first, and a
// string is a two-byte length followed by its characters.
TEST(EditorDataFormats, WritersFollowTheLayoutByteForByte) {
  content::SceneConfigSource table;
  table.header = {1, -1, 0, 2};
  table.classes = {{1, -2, 3, 4, "a"}};
  // The three kept strings are written without a count in front: x takes 00 01 and its character,
  // and each empty string takes 00 00.
  table.scenes = {{"s", {"x", "", ""}}};
  table.pictures = {{"p", 1}};
  content::SceneFileSource level;
  level.name = "n";
  // Four different bytes make a swapped order visible.
  level.value = 0x01020304;
  // The -2 is stored as a short, FF FE, while the two values after it take one byte each and the
  // name comes last.
  level.classes = {{-2, 1, 0, "c"}};
  // The three strings come first, then 7 as a short, then a counted list of shorts and -1 as the
  // single byte FF. The two zero bytes after that belong to the level and not to the actor.
  level.actors.push_back({{"", "", ""}, 7, {3}, -1});
  content::I18nIndexSource index;
  index.languages = {"A"};
  // 258 is 0x0102, so the id is written as 00 00 01 02. The index puts the text before the id,
  // while the language data below puts the id first; mixing up the two would make either file
  // unreadable.
  index.texts[2] = {{"t", 258}};
  content::LanguageDataSource language;
  language.texts[3] = {{258, "u"}};
  content::FlyerSource flyers;
  flyers.leadingTable = {{{1, 2, 3}}};
  flyers.sets = {{{"f", {9}}}};

  // An entry is two single bytes: the index is unsigned, so 200 is C8, and the kind is signed, so
  // -1 is FF.
  EXPECT_EQ(content::writeQuestVar({{{200, -1}}}), bytes({0x00, 0x01, 0xC8, 0xFF}));
  EXPECT_EQ(content::writeSceneConfig(table),
            bytes({0x00, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x01, 0xFE, 0x03, 0x04, 0x00,
                   0x01, 'a',  0x00, 0x01, 0x00, 0x01, 's',  0x00, 0x01, 'x',  0x00, 0x00, 0x00, 0x00,  // scene
                   0x00, 0x01, 0x00, 0x01, 'p',  0x01}));
  EXPECT_EQ(content::writeSceneFile(level),
            bytes({0x00, 0x01, 'n',  0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
                   0x00, 0x01, 0xFF, 0xFE, 0x01, 0x00, 0x00, 0x01, 'c',                           // class
                   0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07,                    // actor
                   0x00, 0x01, 0x00, 0x03, 0xFF, 0x00, 0x00}));
  // The counts of pairs, lists and languages take two bytes, but the text count of each kind takes
  // four.
  EXPECT_EQ(content::writeI18nIndex(index),
            bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 'A',               // no pairs, no lists, tag "A"
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                    // kinds 0, 1
                   0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 't',  0x00, 0x00, 0x01, 0x02,  // kind 2: text first
                   0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(content::writeLanguageData(language),
            bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // kinds 0..2
                   0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01, 'u'}));      // kind 3: id first
  engine::Bytes flyer = bytes({0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03,  // leading table
                               0x00, 0x01, 0x00, 0x01, 0x00, 0x09, 0x00, 0x01, 'f'});       // value 0, then name
  // The first value of a flyer goes before its name and 16 more shorts follow the name. Those were
  // left at 0 here, which makes 32 zero bytes.
  flyer.resize(flyer.size() + 32, 0);
  EXPECT_EQ(content::writeFlyer(flyers), flyer);
}

TEST(EditorDataFormats, BadSourcesAreNamedByTheirJsonPath) {
  // None of these sources has a format member, so the path in the first column has to select the
  // reader. Members that are left out, such as the header of a scene table, must not raise an
  // error ahead of the expected one.
  const struct {
    const char* binary;
    const char* json;
    const char* error;
  } cases[] = {
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "hp", "kind": "int"}]}]})",
       "$.types[0].fields[0].kind: unknown kind \"int\""},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "p", "kind": "pair", "code": 4}]}]})",
       "$.types[0].fields[0].code: a pair field has code 2..3"},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "hp", "kind": "int32"}],
        "records": [{"hp": 1}, {"hpp": 2}]}]})",
       "$.types[0].records[1]: \"hpp\" is not a field of type \"t\" (fields: hp)"},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "s", "kind": "int16"}],
        "records": [{"s": 40000}]}]})",
       "$.types[0].records[0].s: 40000 is out of range -32768..32767"},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "p", "kind": "pair"}],
        "records": [{"p": [1]}]}]})",
       "$.types[0].records[0].p: expected a pair [a, b]"},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "a", "kind": "int32"},
        {"name": "a", "kind": "string"}]}]})",
       "$.types[0].fields[1].name: field \"a\" is named twice"},
      {"gamedata.bin", R"({"types": [{"name": "t", "fields": [{"name": "links", "kind": "int32"}]}]})",
       "$.types[0].fields[0].name: \"links\" is a record member of its own"},
      {"Scene/questvar.bin", R"({"variates": [{"index": 256, "kind": 0}]})",
       "$.variates[0].index: 256 is out of range 0..255"},
      {"Scene/scene.config", R"({"classes": [{"aniFileName": "a", "hasAnimationNumber": "yes"}]})",
       "$.classes[0].hasAnimationNumber: expected an integer"},
      {"Scene/scene.config", R"({"scenes": [{"sceneFileName": "a", "extra": 1}]})",
       "$.scenes[0]: unknown member \"extra\" (expected sceneFileName, kept)"},
      {"Scene/x.sc", R"({"actors": [{"baseInfo": [1, 2], "extended": [3]}]})",
       "$.actors[0].extended: extended values start at index 14"},
      {"i18n/i18n.bin", R"({"languages": ["EN"], "texts": {"menu": []}})",
       "$.texts: unknown member \"menu\" (expected gameData, ui, dialog, extra)"},
      {"i18n/EN/data.bin", R"({"texts": {"ui": [{"id": "7", "text": "x"}]}})", "$.texts.ui[0].id: expected an integer"},
      {"Scene/flyer.bin", R"({"sets": [[{"name": "k", "launchSpeeed": 3}]]})",
       "$.sets[0][0]: unknown member \"launchSpeeed\""},
      {"Scene/flyer.bin", R"({"sets": [], "trailingBytes": "0g"})", "$.trailingBytes: expected hex digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // contentErrorOf() gives an empty string when nothing was thrown. The search then fails, and
    // the failure text says "built" in place of an empty message.
    const std::string error = testing_support::contentErrorOf([&] { content::buildSource(c.binary, c.json); });
    EXPECT_NE(error.find(c.error), std::string::npos) << (error.empty() ? "built" : error);
  }
}

TEST(EditorDataFormats, DumpRefusesWhatCannotBuildBackAndNamesTheByte) {
  // The byte in a message is the reading position after a value, not its start. The type count of
  // -1 fills bytes 0 and 1 and is reported at byte 2; the flyer's name length of -2 fills bytes 8
  // and 9 and is reported at byte 10.
  const struct {
    const char* binary;
    engine::Bytes bytes;
    const char* error;
  } cases[] = {
      {"gamedata.bin", bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x09, 0x00, 0x00}),
       "byte 10: field kind 9 is not 0..6"},
      {"gamedata.bin", bytes({0xFF, 0xFF}), "byte 2: type count is -1 (the game reads it as 0)"},
      {"Scene/questvar.bin", bytes({0x00, 0x02, 0x00, 0x00}), "the file ends early: byte 4 of 4"},
      {"Scene/flyer.bin", bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFE}),
       "byte 10: string byte count is -2"},
      {"i18n/i18n.bin", bytes({0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}), "the file ends early"},
  };
  // Two of the cases promise more than they hold. The questvar file counts two entries and has
  // one, and the i18n index counts 2147483647 texts (7F FF FF FF) with nothing behind the count,
  // which must end in an error about the file's end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary);
    const std::string error = testing_support::contentErrorOf([&] { content::dumpBinary(c.binary, c.bytes); });
    EXPECT_NE(error.find(c.error), std::string::npos) << (error.empty() ? "dumped" : error);
  }
}

TEST(EditorDataFormats, CheckReportsWhatTheLoadersRefuseWithTheFileAndTheReason) {
  TempDir dir;
  const std::string root = dir.str() + "/content";
  content::GameDataSource data;
  data.types.push_back({"t", {{"n", 1}}, {}});
  // A link starts with a type and a record number. Type 0 has this one record, so link 0 is valid,
  // link 1 asks for record 5 and link 2 asks for type 3.
  data.types[0].records.push_back({{{0, 0, 0, 0}, {0, 5, 0, 0}, {3, 0, 0, 0}}, {content::GameDataSource::Value{}}});
  dir.write("content/gamedata.bin", content::writeGameData(data));
  // Two entries allow the variates 0 and 1, so the 9 in the second entry is out of range.
  engine::Bytes questvar = content::writeQuestVar({{{0, 0}, {9, 2}}});
  dir.write("content/Scene/questvar.bin", questvar);
  content::SceneConfigSource table;
  // The file for level01 is written below and there is none for lost, so one of the two names is
  // reported.
  table.scenes = {{"level01", {}}, {"lost", {}}};
  dir.write("content/Scene/scene.config", content::writeSceneConfig(table));
  content::SceneFileSource level;
  level.classes = {{1, 0, 0, "knight"}};
  // The second base value is the class index. This actor uses class 0, the level's one class, and
  // the next actor asks for class 4.
  level.actors.push_back({{}, 0, {0, 0}, 0});
  level.actors.push_back({{}, 0, {0, 4}, 0});
  dir.write("content/Scene/level01.sc", content::writeSceneFile(level));
  engine::Bytes flyer = content::writeFlyer({{}, {{{"k", {}}}}});
  // Without its last byte the file ends in the middle of a 16-bit value. That gives two lines, the
  // loader's failure and the truncation.
  flyer.resize(flyer.size() - 1);
  dir.write("content/Scene/flyer.bin", flyer);
  content::I18nIndexSource index;
  // The second Scn can never be chosen because the one at index 1 is found first. EN has no data
  // file either, yet it brings no problem: the lines listed below already make up the full total
  // of 12.
  index.languages = {"EN", "Scn", "JP", "Scn"};
  dir.write("content/i18n/i18n.bin", content::writeI18nIndex(index));
  dir.write("content/i18n/Scn/data.bin", content::writeLanguageData({}));
  // DE is the reverse of JP: a data file whose language is not in the index.
  dir.write("content/i18n/DE/data.bin", content::writeLanguageData({}));

  // Problems set the exit code to 1 and go to the error stream, while the summary with the totals
  // goes to the normal output.
  const ToolRun checked = run({"check", root});
  EXPECT_EQ(checked.code, 1);
  for (const char* line : {
           "gamedata.bin: type 0 record 0 link 1 names record 5 of type 0, which does not exist",
           "gamedata.bin: type 0 record 0 link 2 names record 0 of type 3, which does not exist",
           "Scene/questvar.bin: entry 1 names variate 9, outside 0..1; the game ignores it",
           "Scene/scene.config: $.scenes[1].sceneFileName: names the scene file Scene/lost.sc, which is missing",
           "Scene/level01.sc: $.actors[1].class: names level class 4 of 1",
           "Scene/level01.sc: $.classes[0].className: names the animation ANIMATION/knight.actor (or "
           "ANIMATION/knight.sp), which is missing",
           "Scene/level01.sc: the level has no map MAP/level01.map",
           "Scene/flyer.bin: LoadFile :Scene/flyer.bin Failed!",
           "Scene/flyer.bin: LoadFile :Scene/flyer.bin truncated or malformed at byte",
           "i18n/i18n.bin: language \"JP\" has no i18n/JP/data.bin",
           "i18n/i18n.bin: language \"Scn\" is listed twice; index 3 can never be chosen",
           "i18n/DE/data.bin: language \"DE\" is not listed in i18n/i18n.bin",
       }) {
    EXPECT_NE(checked.err.find(line), std::string::npos) << line << "\n" << checked.err;
  }
  // The valid link, and the language that is both listed and has its file, must not be reported.
  EXPECT_EQ(checked.err.find("link 0 "), std::string::npos) << checked.err;
  EXPECT_EQ(checked.err.find("Scn/data.bin"), std::string::npos) << checked.err;
  // Eight binaries were written above, and 12 equals the number of lines in the list, so a problem
  // that is not listed would show up here.
  EXPECT_NE(checked.out.find("8 files of known formats, 12 problems"), std::string::npos) << checked.out;

  // A folder holding content one level down is checked where the game would find it.
  dir.write("nested/pack/Scene/questvar.bin", questvar);
  // The reported path is relative to the folder given to the command, so it keeps pack in front.
  const ToolRun nested = run({"check", dir.str() + "/nested"});
  EXPECT_NE(nested.err.find("pack/Scene/questvar.bin: entry 1 names variate 9"), std::string::npos) << nested.err;
  // Assets::shared() is common to the whole test process, so a search path left behind by a check
  // would reach the tests that run after it.
  EXPECT_TRUE(engine::Assets::shared().searchPaths().empty());
}

TEST(EditorDataFormats, CheckPassesAGoodContentSet) {
  TempDir dir;
  // A source is named after its binary with .json added, so gamedata.bin.json is built into
  // out/gamedata.bin.
  for (const auto& [binary, json] : kSources) dir.write("src/" + binary + ".json", json);
  ASSERT_EQ(run({"build", dir.str() + "/src", dir.str() + "/out"}).code, 0);
  // The round-trip set is odd on purpose in three places; put sound files there.
  content::GameDataSource data;
  // The built table links to record 0 of type 1, which has no records; here a single record links
  // to itself. The replacements have to be written after the build, which puts its own files under
  // the same names.
  data.types.push_back({"t", {{"n", 1}}, {}});
  data.types[0].records.push_back({{{0, 0, 0, 0}}, {content::GameDataSource::Value{}}});
  dir.write("out/gamedata.bin", content::writeGameData(data));
  // Two entries with the indices 1 and 0 stay inside 0..1, whereas the round-trip source has index
  // 200 among three entries.
  dir.write("out/Scene/questvar.bin", content::writeQuestVar({{{1, 2}, {0, 1}}}));
  // The scene table names hub, and kSources has no level of that name.
  dir.write("out/Scene/hub.sc", content::writeSceneFile({}));
  // What the scene table and the levels name: the animations of their classes and the levels' maps.
  for (const char* animation : {"hero01", "crate", "knight"}) testing_support::writeAnimation(dir, "out", animation);
  for (const char* level : {"level01", "hub"}) testing_support::writeLevelMap(dir, "out", level);
  const ToolRun checked = run({"check", dir.str() + "/out"});
  EXPECT_EQ(checked.code, 0) << checked.err;
  // Seven built binaries and hub.sc make eight. The other nine come from the animation and map
  // helpers, so a change in what those write changes this total.
  EXPECT_NE(checked.out.find("17 files of known formats, 0 problems"), std::string::npos) << checked.out;
}

}  // namespace
