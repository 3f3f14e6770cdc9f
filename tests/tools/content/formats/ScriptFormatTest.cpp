// The content tool's "script" format: named steps build and dump back unchanged, odd files dump to a form
// that builds back to the same bytes, bad sources are named by their JSON path, and `check` reports what
// the scripts name and the level does not have.
#include <gtest/gtest.h>

#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"
#include "tools/content/formats/SceneConfigWriter.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

using testing_support::bytes;
using testing_support::TempDir;

// dumpBinary receives this path and the bytes but no format name, so the path has to tell it that
// this is a script. The check test also writes its file here, below the temporary folder.
const char* kScriptFile = "Scene/script.bin";

// One level, one script of one step: trigger 2, "variate 8 == 1", then "variate 9 += 5"; one text.
const engine::Bytes kWorkedFile =
    bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1b, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06,
           0x02, 0x01, 0x02, 0x00, 0x08, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x10, 0x00, 0x09, 0x00, 0x00,
           0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x47,
           0x75, 0x61, 0x72, 0x64, 0x7c, 0x53, 0x74, 0x6f, 0x70, 0x20, 0x74, 0x68, 0x65, 0x72, 0x65});

// Compares parsed documents, so spacing and line breaks in the expected text do not matter.
bool sameJson(const std::string& a, const std::string& b) {
  return content::parseJson(a, "a") == content::parseJson(b, "b");
}

// In the worked file the level table holds offsets 0 and 0x1b, so the scripts take 27 bytes. A
// block length counts neither the trigger nor the entry count: after 02 01, six bytes hold type 2,
// variate 8, compare 2 and value 1. The action's six bytes are type 16, variate 9, "set" 0 and
// value 5. The text section has its own table, 0 to 0x16: those 22 bytes are the text count, an
// empty value list, the length 16 and the text.
TEST(ScriptFormat, TheWorkedFileDumpsByNameAndBuildsBack) {
  const std::string json = content::dumpBinary(kScriptFile, kWorkedFile);
  // Trigger 2 is written as "none", and "set": false marks the addition: the action adds 5 to
  // variate 9 instead of assigning it.
  EXPECT_TRUE(sameJson(json, R"({"format": "script", "levels": [{
    "scripts": [[{"trigger": "none", "conditions": [{"variate": 8, "compare": "==", "value": 1}],
                  "actions": [{"action": "variate", "variate": 9, "set": false, "value": 5}]}]],
    "texts": ["Guard|Stop there"]}]})"))
      << json;
  EXPECT_EQ(content::buildSource(kScriptFile, json), kWorkedFile);
}

// Every named trigger, condition and action, two levels with texts of their own.
const char* kEveryKind = R"({
  "format": "script",
  "levels": [
    {
      "scripts": [
        [
          {"trigger": "heroInBox",
           "conditions": [{"variate": 20, "compare": ">", "value": -3},
                          {"actor": 2, "property": "Hp", "compare": "<=", "value": 0},
                          {"actor": 2, "property": 99, "compare": 9, "value": 1},
                          {"type": 7, "values": [1, -2, 255]}],
           "actions": [
             {"action": "walk", "actor": 0, "unused": 4, "tile": [11, -12], "speed": 3, "dir": "right", "animation": -1},
             {"action": "walks", "walks": [{"actor": 1, "tile": [1, 2], "speed": 0, "dir": 256, "animation": 2},
                                           {"actor": 2, "tile": [3, 4], "speed": 9, "dir": "left", "animation": 0}]},
             {"action": "changeLevel", "level": 3, "tile": [5, 6], "dir": "left"},
             {"action": "bringIn", "actor": 7, "tile": [0, 0], "dir": 2},
             {"action": "hide", "actor": 7},
             {"action": "animation", "actor": 7, "animation": 2, "mode": 1, "endAnimation": 0, "extra": 5},
             {"action": "property", "property": "Burst", "set": true, "value": 3, "actor": 0},
             {"action": "dialog", "first": 1, "actor": -1, "layout": true, "portrait": 0, "text": 1},
             {"action": "variate", "variate": "endStage", "set": 7, "value": 0},
             {"action": "screen", "command": "fadeIn", "value": 150},
             {"action": "screen", "command": 6, "value": 1},
             {"action": "cameraToTile", "tile": [40, 10], "unused": -1},
             {"action": "cameraFollow", "actor": 0},
             {"action": "cameraToActor", "actor": 6},
             {"action": "delay", "frames": 180},
             {"action": "tutorial", "index": 2},
             {"type": 34, "values": [-5]},
             {"type": 38, "values": [1, 2, 3, 4]},
             {"type": 30, "values": [-1]}
           ]},
          {"trigger": "dead", "conditions": [], "actions": []},
          {"trigger": 9, "conditions": [], "actions": [{"action": "walks", "walks": []}]}
        ],
        []
      ],
      "texts": ["Kai|Hello", {"text": "", "values": [1, -2]}]
    },
    {"texts": ["only texts here"]}
  ]
})";

// The source has to be in the form a dump takes. Trigger 9, property 99, compare 9 and "set" 7
// have no name and stay numbers, and entries without a named form use "type" and "values". The
// empty second script must come back as an empty list, and level 1 without a "scripts" member.
TEST(ScriptFormat, EveryNamedKindBuildsAndDumpsBackUnchanged) {
  const engine::Bytes built = content::buildSource(kScriptFile, kEveryKind);
  const std::string dumped = content::dumpBinary(kScriptFile, built);
  EXPECT_TRUE(sameJson(dumped, kEveryKind)) << dumped;
  EXPECT_EQ(content::buildSource(kScriptFile, dumped), built);
}

// A script stores the condition blocks of its steps first and the action blocks after them, so
// here steps 0 and 1 have odd conditions and steps 1 and 2 odd actions. conditionBytes starts with
// the trigger and the count: 020102 is trigger 2, one condition, type 2 and nothing more.
// actionBytes starts with the count: 011a000509 is one action of type 26 with value 5, then the
// extra 09.
TEST(ScriptFormat, WhatTheNamedFormCannotSayIsKeptAsBytes) {
  // Level 0: a script whose blocks are cut short, name an unknown type, or hold bytes past their count,
  // then two bytes of padding. Level 1: an empty slot. Level 2: a negative script count. Level 3 has
  // texts only, one with a negative string length; the other levels' text slots are empty.
  const engine::Bytes level0 = bytes({0x00, 0x01, 0x00, 0x03,                                // 1 script, 3 steps
                                      0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x02,              // cut short
                                      0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x0A,              // type 10: no size
                                      0x00, 0x00, 0x00, 0x00, 0x02, 0x00,                    // fine
                                      0x00, 0x00, 0x00, 0x00, 0x00,                          // fine
                                      0x00, 0x00, 0x00, 0x01, 0x01, 0x27,                    // type 39: no size
                                      0x00, 0x00, 0x00, 0x04, 0x01, 0x1A, 0x00, 0x05, 0x09,  // delay, a byte more
                                      0xEE, 0xEE});                                          // padding
  // As a signed 16-bit count this is -1, so there are no scripts to list and the level is kept
  // whole as rawScripts.
  const engine::Bytes level2 = bytes({0xFF, 0xFF});
  // Two texts, each made of a value count, a string length and the string. The first is "a"; the
  // second has length FF FF, which is -1, and that sends the whole slot, good text included, into
  // rawTexts.
  const engine::Bytes texts3 = bytes({0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 'a', 0x00, 0x00, 0xFF, 0xFF});
  engine::Bytes file;
  // Writes the high byte first, the byte order of the file; put32 does the same for offsets.
  auto put16 = [&](int v) { file.insert(file.end(), {uint8_t(v >> 8), uint8_t(v)}); };
  auto put32 = [&](int v) {
    file.insert(file.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  };
  // Three levels take four offsets, since a level runs from its own offset to the next one. With
  // 46 bytes in level 0 and 2 in level 2 they are 0, 46, 46 and 48, and the equal pair is what
  // makes level 1 an empty slot.
  put16(3);
  put32(0);
  put32(int(level0.size()));
  put32(int(level0.size()));
  put32(int(level0.size() + level2.size()));
  file.insert(file.end(), level0.begin(), level0.end());
  file.insert(file.end(), level2.begin(), level2.end());
  // The text table counts four levels against three in the script table, which is why the dump has
  // to write "scriptLevels". Its offsets are 0, 0, 0, 0 and 11, so levels 0 to 2 are empty and
  // level 3 owns the 11 bytes.
  put16(4);
  for (int i = 0; i < 4; ++i) put32(0);
  put32(int(texts3.size()));
  file.insert(file.end(), texts3.begin(), texts3.end());
  // These two bytes lie past the last text offset, so they belong to no level and return as
  // trailingBytes.
  file.insert(file.end(), {0x00, 0xAB});

  const std::string json = content::dumpBinary(kScriptFile, file);
  EXPECT_EQ(content::buildSource(kScriptFile, json), file) << json;
  // Equal bytes alone would not show how each oddity was kept, so the members are looked for too.
  // They are matched as text, including the space after the colon. The rawTexts entry has no
  // closing quote because it gives just the start of the hex.
  for (const char* member :
       {"\"conditionBytes\": \"020102\"", "\"conditionBytes\": \"02010a\"", "\"actionBytes\": \"0127\"",
        "\"actionBytes\": \"011a000509\"", "\"scriptPadding\": \"eeee\"", "\"rawScripts\": \"\"",
        "\"rawScripts\": \"ffff\"", "\"rawTexts\": \"00020000000161000", "\"scriptLevels\": 3",
        "\"trailingBytes\": \"00ab\""}) {
    EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
  }
}

TEST(ScriptFormat, FilesTheTableCannotDescribeAreRefused) {
  // The second table runs from 0 to FF FF FF FF, which is -1 as a signed offset. The third
  // promises 9 bytes and none follow. The last has no levels but still its closing offset 0, and
  // ends where the count of the text section should stand.
  const std::vector<std::pair<const char*, engine::Bytes>> cases = {
      {"first level not at 0", bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0, 0, 0})},
      {"offsets run backwards", bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"past the end", bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09})},
      {"no text section", bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
  };
  for (const auto& [name, file] : cases) {
    // Checks the exception type and leaves the message open; the case name tells which file got
    // through.
    EXPECT_THROW(content::dumpBinary(kScriptFile, file), content::ContentError) << name;
  }
}

TEST(ScriptFormat, BadSourcesAreNamedByTheirJsonPath) {
  // 40000 is beyond a signed 16-bit value, a tile needs two numbers, and "0" is half a byte of
  // hex. Condition type 12 is refused at its type, while type 3 is known and refused at its values
  // because two do not fit. "textLevels" 0 contradicts a level that has texts. The "speed" case
  // expects just the name of the member that delay does not take.
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {R"({"levels": [{"scripts": [[{"actions": [{"action": "fly"}]}]]}]})",
       "$.levels[0].scripts[0][0].actions[0].action"},
      {R"({"levels": [{"scripts": [[{"actions": [{"action": "hide", "actor": 40000}]}]]}]})",
       "$.levels[0].scripts[0][0].actions[0].actor"},
      {R"({"levels": [{"scripts": [[{"actions": [{"action": "walk", "actor": 0, "tile": [1], "speed": 1,
          "dir": "up", "animation": 0}]}]]}]})",
       "$.levels[0].scripts[0][0].actions[0].tile"},
      {R"({"levels": [{"scripts": [[{"actions": [{"action": "delay", "frames": 3, "speed": 1}]}]]}]})", "speed"},
      {R"({"levels": [{"scripts": [[{"conditions": [{"type": 12, "values": []}]}]]}]})",
       "$.levels[0].scripts[0][0].conditions[0].type"},
      {R"({"levels": [{"scripts": [[{"conditions": [{"type": 3, "values": [1, 2]}]}]]}]})",
       "$.levels[0].scripts[0][0].conditions[0].values"},
      {R"({"levels": [{"scripts": [[{"trigger": "sometimes"}]]}]})", "$.levels[0].scripts[0][0].trigger"},
      {R"({"levels": [{"scripts": [[{"actionBytes": "0"}]]}]})", "$.levels[0].scripts[0][0].actionBytes"},
      {R"({"levels": [{"texts": ["a"]}], "textLevels": 0})", "$.levels[0]"},
  };
  for (const auto& c : cases) {
    try {
      // Adding 1 skips the source's opening brace so that the format member can go in front:
      // {"levels": ...} becomes {"format": "script", "levels": ...}.
      content::buildSource(kScriptFile, std::string(R"({"format": "script", )") + (c.source + 1));
      ADD_FAILURE() << "built: " << c.source;
    } catch (const content::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(ScriptFormat, CheckNamesActorsTextsAndLevelsTheScriptsLack) {
  TempDir dir;
  content::SceneConfigSource table;
  // The position in this list is the level number: level 0 is town and level 1 is field. The
  // script file below has a third level, for which no scene is listed, and no scene file is
  // written for field.
  table.scenes = {{"town", {}}, {"field", {}}};
  dir.write("Scene/scene.config", content::writeSceneConfig(table));
  content::SceneFileSource town;
  town.classes = {{1, 0, 0, "lamp"}};
  // Three placements make actors 0 to 2 the valid ones. Fourteen zeros fill the base values of
  // each.
  for (int i = 0; i < 3; ++i) town.actors.push_back({{}, 0, std::vector<int16_t>(14, 0), 0});
  dir.write("Scene/town.sc", content::writeSceneFile(town));
  // Building succeeds although several references lead nowhere, because the build sees this source
  // alone; check compares it with the other files. With one text in the level, text 1 is already
  // out of range. The conditionBytes 02010a00 hold trigger 2 and one condition of type 10, which
  // has no size, so the conditions of step 1 cannot be walked.
  dir.write(kScriptFile, content::buildSource(kScriptFile, R"({"format": "script", "levels": [
    {"scripts": [[{"conditions": [{"actor": 5, "property": "Hp", "compare": "<", "value": 1}],
                   "actions": [{"action": "hide", "actor": 2},
                               {"action": "walks", "walks": [{"actor": 1, "tile": [1, 1], "speed": 1, "dir": 1,
                                                              "animation": 0},
                                                             {"actor": 3, "tile": [1, 1], "speed": 1, "dir": 1,
                                                              "animation": 0}]},
                               {"action": "dialog", "actor": -1, "layout": 0, "portrait": 0, "text": 1},
                               {"action": "changeLevel", "level": 2, "tile": [0, 0], "dir": 0}]},
                  {"conditionBytes": "02010a00", "actions": []}]],
     "texts": ["only one"]},
    {"scripts": [[{"actions": [{"action": "hide", "actor": 0}]}]]},
    {"scripts": [[{"actions": [{"action": "hide", "actor": 0}]}]]}]})"));
  const testing_support::ToolRun checked = testing_support::runContentTool({"check", dir.str()});
  EXPECT_EQ(checked.code, 1);
  // Each problem is looked for on its own in both output streams together, so neither the order
  // nor further lines are fixed here.
  for (const char* problem : {
           "level 0 script 0 step 0 condition 0 names actor 5, which Scene/town.sc does not place (actors 0..2)",
           "level 0 script 0 step 0 action 1 (walks) names actor 3, which Scene/town.sc does not place",
           "level 0 script 0 step 0 action 2 (dialog) shows text 1, which the level does not have (1 texts)",
           "level 0 script 0 step 0 action 3 (changeLevel) goes to level 2, which Scene/scene.config does not list",
           "stage script 0 step 1: the conditions name a type without a size",
           // Level 1's scene file is missing: its loader says so.
           "Scene/field.sc",
           "level 2 has scripts that name actors, but Scene/scene.config does not say which scene it is",
       }) {
    EXPECT_NE((checked.out + checked.err).find(problem), std::string::npos) << problem << "\n"
                                                                            << checked.out << checked.err;
  }
  // Actors 2 and 1 are placed in town and must not be reported; actor 1 shares its walks action
  // with the missing actor 3. The comma ends the number, so a message about an actor 20 would not
  // match.
  EXPECT_EQ((checked.out + checked.err).find("names actor 2,"), std::string::npos) << checked.err;
  EXPECT_EQ((checked.out + checked.err).find("names actor 1,"), std::string::npos) << checked.err;
}

}  // namespace
