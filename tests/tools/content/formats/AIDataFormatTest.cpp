// The "ai-data" format of the content tool: a readable source builds the bytes the writer gives and
// dumps back unchanged, odd binaries dump and build back byte for byte, bad sources are named by their
// JSON path, and `check` reports the AI faults that would otherwise only show as a fighter standing still.
#include <gtest/gtest.h>

#include "tests/support/ContentToolRun.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"
#include "tools/content/formats/AIDataWriter.h"
#include "tools/content/formats/AISignatures.h"

namespace {

using content::AIDataSource;
using testing_support::bytes;
using testing_support::TempDir;

// Mixes the spellings a source may use: element kinds by name or by number, types by class name or
// by id, and "or" as true or as a number. Type 77 has four element codes but three parameters,
// since one of its codes takes no value. The omitted "params" and "else" stand for empty lists.
const char kSource[] = R"({
  "format": "ai-data",
  "conditionTypes": [
    {"id": 1, "elements": []},
    {"id": 9, "elements": ["int32", "int16"]},
    {"id": 77, "elements": [3, "pair", 12, 4]}
  ],
  "actionTypes": [
    {"id": 0, "elements": ["string"]},
    {"id": 7, "elements": ["list"]}
  ],
  "aiTypes": [
    {
      "aiID": 0,
      "name": "hero",
      "states": [
        {
          "name": "stand",
          "blocks": [
            {
              "if": [
                {"cond": "CondKeyStateTest", "params": [0, -1], "or": true},
                {"cond": 77, "params": ["text", [5, 6], -7], "or": -1},
                {"cond": "CondOnEnterGroup", "or": 2}
              ],
              "then": [{"action": "ActionAttackGameObjectByAniAtkSequence", "params": [[1, 2, 3]]}],
              "else": [{"action": "ActionChangeGroupT", "params": ["walk"]}]
            },
            {"if": [], "then": []}
          ]
        },
        {"name": "walk", "blocks": []}
      ]
    }
  ]
})";

// The same content as kSource written by hand as the writer's input, so a mistake in reading the
// JSON cannot hide in both. The two must be changed together.
AIDataSource sourceAsData() {
  AIDataSource data;
  // The names in the source become codes: "int32" is 0, "int16" is 2 and "pair" is 5. In the
  // action types "string" is 1 and "list" is 6.
  data.condTypes = {{1, {}}, {9, {0, 2}}, {77, {3, 5, 12, 4}}};
  data.actionTypes = {{0, {1}}, {7, {6}}};
  AIDataSource::Block block;
  // Each entry is a type id with its values, followed by the "or" number. CondKeyStateTest is type
  // 9 and CondOnEnterGroup type 1; "or": true is stored as 1, while -1 and 2 are kept as given.
  block.conds = {{{9, {0, -1}}, 1}, {{77, {std::string("text"), std::vector<int32_t>{5, 6}, -7}}, -1}, {{1, {}}, 2}};
  block.actions = {{7, {std::vector<int32_t>{1, 2, 3}}}};
  block.elseActions = {{0, {std::string("walk")}}};
  // The second block of "stand" and the state "walk" are empty on purpose, so zero counts are
  // written too.
  data.aiTypes = {{"hero", {{"stand", {block, {}}}, {"walk", {}}}}};
  return data;
}

TEST(AIDataFormat, SourceBuildsTheWritersBytesAndDumpsBackUnchanged) {
  const engine::Bytes built = content::buildSource("AIData.bin", kSource);
  EXPECT_EQ(built, content::writeAIData(sourceAsData()));
  const std::string dumped = content::dumpBinary("AIData.bin", built);
  // Parsed documents are compared, not text, so spacing and member order do not matter. The dump
  // must still choose the spellings of kSource, such as true for an "or" of 1 and the number 77
  // for a type without a class name.
  EXPECT_TRUE(content::parseJson(dumped, "dump") == content::parseJson(kSource, "source")) << dumped;
}

// What the layout gives, byte by byte: the three counts before the items, orNext before the type id, a
// pair as two JInt32, a list as a JInt32 count and its values, codes that read nothing.
TEST(AIDataFormat, TheWriterFollowsTheLayoutByteForByte) {
  AIDataSource data;
  // Two element codes but one value: 5 takes the pair and 9 takes nothing.
  data.condTypes = {{3, {5, 9}}};
  data.actionTypes = {{6, {6, 2}}};
  AIDataSource::Block block;
  block.conds = {{{3, {std::vector<int32_t>{1, -1}}}, -1}};
  // An empty list is written as four zero bytes, its count, and -2 follows as a 16-bit 0xFF 0xFE.
  block.actions = {{6, {std::vector<int32_t>{}, -2}}};
  data.aiTypes = {{"a", {{"s", {block}}}}};
  // The counts row reads one condition, one action and no else action. In the condition row 0xFF
  // is the "or" value -1 in a single byte, 0, 3 is the type id, and the pair 1, -1 fills the
  // remaining eight bytes.
  EXPECT_EQ(content::writeAIData(data),
            bytes({0,    1, 0, 3, 0,   2, 0,    5,    0,    9,              // condition schema
                   0,    1, 0, 6, 0,   2, 0,    6,    0,    2,              // action schema
                   0,    1, 0, 1, 'a', 0, 1,    0,    1,    's',  0,    1,  // type "a", state "s", one block
                   0,    1, 0, 1, 0,   0,                                   // counts
                   0xFF, 0, 3, 0, 0,   0, 1,    0xFF, 0xFF, 0xFF, 0xFF,     // condition
                   0,    6, 0, 0, 0,   0, 0xFF, 0xFE}));                    // action
}

TEST(AIDataFormat, ASourceWithoutSchemaGetsTheCataloguesSchema) {
  // The source leaves out both schema lists and names its types by class. The builder then has to
  // take the ids and the parameter kinds from the catalogue.
  const engine::Bytes built = content::buildSource("AIData.bin", R"({"aiTypes": [{"name": "t", "states": [{"name": "s",
    "blocks": [{"if": [{"cond": "CondObjFindTest", "params": [1, [-1], 0, 0, 40, 5, 10, 5, 0, 0, 1]}],
                "then": [{"action": "ActionPlayAniAction", "params": [[0, 2], 1]}]}]}]}]})");
  AIDataSource data;
  // The expected data takes its schema from the same catalogue functions, so this test follows the
  // catalogue when types are added; the ids 11 and 4 below are fixed.
  data.condTypes = content::aiStandardSchema(content::aiCondSignatures());
  data.actionTypes = content::aiStandardSchema(content::aiActionSignatures());
  AIDataSource::Block block;
  // CondObjFindTest is type 11. The source gives no "or", which is stored as 0.
  block.conds = {{{11, {1, std::vector<int32_t>{-1}, 0, 0, 40, 5, 10, 5, 0, 0, 1}}, 0}};
  block.actions = {{4, {std::vector<int32_t>{0, 2}, 1}}};
  data.aiTypes = {{"t", {{"s", {block}}}}};
  EXPECT_EQ(built, content::writeAIData(data));
  // The parameter table of a type is its schema entry: CondObjFindTest reads a list second.
  EXPECT_EQ(data.condTypes[11].elements, (std::vector<int>{0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AIDataFormat, OddBinariesDumpAndBuildBackByteForByte) {
  // The first binary has two empty schema counts, one type with an empty name and one state "q"
  // with one block holding a condition and an action. The condition has "or" 0x7F, which is 127,
  // and type id 0x8000, read as -32768; the action's id is 0x1234. With no schema entry for these
  // ids, nothing follows them.
  const std::vector<engine::Bytes> binaries = {
      // No schema, a condition and an action of types the schema lacks (no values), an empty name.
      bytes({0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 'q', 0, 1, 0, 1, 0, 1, 0, 0, 0x7F, 0x80, 0x00, 0x12, 0x34}),
      // A schema id given twice: the values follow the second entry.
      content::writeAIData([] {
        AIDataSource data;
        // The first entry for type 4 would read two integers, the second reads one string. A
        // reader that used the first would take the string's bytes for numbers.
        data.condTypes = {{4, {0, 0}}, {4, {1}}};
        AIDataSource::Block block;
        block.conds = {{{4, {std::string("second")}}, 0}};
        data.aiTypes = {{"t", {{"s", {block}}}}};
        return data;
      }()),
      content::writeAIData({}),
  };
  for (const engine::Bytes& original : binaries) {
    const std::string json = content::dumpBinary("AIData.bin", original);
    EXPECT_EQ(content::buildSource("AIData.bin", json), original) << json;
    engine::Bytes longer = original;
    // Two bytes past the end of the data must survive the round trip: the dump keeps them as the
    // hex text "00ab" and the build appends them again.
    longer.insert(longer.end(), {0x00, 0xAB});
    const std::string withTrailer = content::dumpBinary("AIData.bin", longer);
    EXPECT_NE(withTrailer.find("\"trailingBytes\": \"00ab\""), std::string::npos) << withTrailer;
    EXPECT_EQ(content::buildSource("AIData.bin", withTrailer), longer);
  }
}

TEST(AIDataFormat, DumpRefusesWhatCannotBuildBack) {
  // The first case is a count of 0xFFFF, read as -1, and the position 2 is where the reader stands
  // after it. The second announces one type whose name has length 1 and then stops. The third is
  // complete up to a condition whose schema asks for a list, and gives that list the count
  // 0xFFFFFFFD, which is -3.
  const struct {
    engine::Bytes bytes;
    const char* error;
  } cases[] = {
      {bytes({0xFF, 0xFF}), "byte 2: condition type count is -1"},
      {bytes({0, 0, 0, 0, 0, 1, 0, 1}), "the file ends early"},
      {bytes({0, 1, 0, 1, 0, 1, 0, 6, 0, 0, 0, 1, 0,    0,    0,    1,   0,
              0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFD}),
       "list value count is -3"},
  };
  for (const auto& c : cases) {
    try {
      content::dumpBinary("AIData.bin", c.bytes);
      // ADD_FAILURE records the failure and continues, so the remaining cases still run.
      ADD_FAILURE() << "dumped " << c.error;
    } catch (const content::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(AIDataFormat, BadSourcesAreNamedByTheirJsonPath) {
  // The cases put one block between this opening and the closing brackets below, so it is block 0
  // of state 0 of type 0 and the expected paths start with $.aiTypes[0].states[0].blocks[0].
  const std::string block = R"({"aiTypes": [{"name": "t", "states": [{"name": "s", "blocks": [)";
  const std::string end = "]}]}]}";
  // The cases cover value counts, value types, names, ranges and unknown members. "or" is stored
  // in one signed byte, so 300 is refused, and 40000 is refused because that source's own schema
  // makes the parameter an int16. An "aiID" may be given but must equal the position in the list,
  // so 1 on the first type is an error.
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {block + R"({"if": [{"cond": "CondKeyStateTest", "params": [0]}]})" + end,
       "$.aiTypes[0].states[0].blocks[0].if[0].params: type 9 takes 2 values by its schema entry, 1 given"},
      {block + R"({"if": [{"cond": "CondGroupTimerTest"}]})" + end,
       "$.aiTypes[0].states[0].blocks[0].if[0]: type 2 takes 2 values"},
      {block + R"({"then": [{"action": "ActionChangeGroupT", "params": [3]}]})" + end,
       "$.aiTypes[0].states[0].blocks[0].then[0].params[0]: expected a string"},
      {block + R"({"then": [{"action": "ActionPlayAniAction", "params": [[1, 2, 3], 0]}]})" + end,
       "then[0].params[0]: expected a list of two integers"},
      {block + R"({"if": [{"cond": "CondNobody"}]})" + end, "if[0].cond: no catalogue class is called \"CondNobody\""},
      {block + R"({"if": [{"cond": 0, "or": 300}]})" + end, "if[0].or: 300 is out of range -128..127"},
      {block + R"({"when": []})" + end, "blocks[0]: unknown member \"when\""},
      {R"({"aiTypes": [{"aiID": 1, "name": "t", "states": []}]})", "$.aiTypes[0].aiID: is the type's position"},
      {R"({"conditionTypes": [{"id": 2, "elements": ["int"]}], "aiTypes": []})",
       "$.conditionTypes[0].elements[0]: unknown element kind \"int\""},
      {R"({"conditionTypes": [{"id": 2, "elements": ["int16"]}], "aiTypes": [{"name": "t", "states": [{"name": "s",
        "blocks": [{"if": [{"cond": 2, "params": [40000]}]}]}]}]})",
       "params[0]: 40000 is out of range -32768..32767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      content::buildSource("AIData.bin", c.json);
      ADD_FAILURE() << "built";
    } catch (const content::ContentError& error) {
      // Some expected texts leave out the start of the path, so the message is searched for them
      // rather than compared whole.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

// Builds a source whose faults the format can store, then checks the binary result. The build must
// succeed, because these faults concern what the game does with the data and not whether it can be
// written.
TEST(AIDataFormat, CheckReportsWhatStopsOrMisleadsAMachine) {
  TempDir dir;
  // The schema declares type 9 with one string where the game reads two integers, and the
  // parameter "oops" fits that schema, so the builder has no objection. The action types are left
  // out, which lets ActionChangeGroupT use the catalogue's entry. Both of its uses name the absent
  // state "chase", and two states share the name "stand".
  dir.write("content/AIData.bin.json", R"({
    "conditionTypes": [{"id": 9, "elements": ["string"]}, {"id": 40, "elements": []}],
    "aiTypes": [{"name": "grunt", "states": [
      {"name": "stand", "blocks": [
        {"if": [{"cond": 9, "params": ["oops"]}, {"cond": 40}],
         "then": [{"action": "ActionChangeGroupT", "params": ["chase"]}, {"action": 99}],
         "else": [{"action": "ActionChangeGroupT", "params": ["chase"]}]}]},
      {"name": "stand", "blocks": []}]}]})");
  const testing_support::ToolRun built =
      testing_support::runContentTool({"build", dir.str() + "/content", dir.str() + "/out"});
  ASSERT_EQ(built.code, 0) << built.err;
  // check gets the output folder, so the messages name AIData.bin and not the JSON source.
  const testing_support::ToolRun checked = testing_support::runContentTool({"check", dir.str() + "/out"});
  EXPECT_EQ(checked.code, 1);
  // The lines are searched for one by one, so further problems, such as other states the type
  // lacks, do not fail the test.
  for (const char* line : {
           "AIData.bin: AI type 0 (grunt) has two states named \"stand\"",
           "AIData.bin: AI type 0 (grunt) has no state \"landHurt3\", which the fight code switches to",
           "AIData.bin: AI type 0 (grunt) state \"stand\" changes to group \"chase\", which the type lacks",
           "AIData.bin: condition type 9 (CondKeyStateTest) gives 1 values by its schema entry but the game reads 2",
           "AIData.bin: condition type 9 (CondKeyStateTest) parameter 0 (button) is a string in the schema but the "
           "game reads an integer",
           "AIData.bin: condition type 40 is not one the game knows: it always holds",
           "AIData.bin: action type 99 is not one the game knows: it does nothing",
       }) {
    EXPECT_NE(checked.err.find(line), std::string::npos) << line << "\n" << checked.err;
  }
  // The missing group is named once for the type, not once per action.
  EXPECT_EQ(checked.err.find("\"chase\""), checked.err.rfind("\"chase\"")) << checked.err;
}

// The demo's AI builds, and check finds nothing wrong with it.
TEST(AIDataFormat, TheDemoAIChecksClean) {
  // The demo's AI source is copied alone into a fresh folder, so the rest of the demo content
  // cannot add problems and the summary must count exactly one file.
  TempDir dir;
  const std::string source = (testing_support::sourceDir() / "content/demo/data/AIData.bin.json").string();
  const std::vector<uint8_t> text = testing_support::readBytes(source);
  dir.write("content/AIData.bin.json", std::string(text.begin(), text.end()));
  ASSERT_EQ(testing_support::runContentTool({"build", dir.str() + "/content", dir.str() + "/out"}).code, 0);
  const testing_support::ToolRun checked = testing_support::runContentTool({"check", dir.str() + "/out"});
  // Exit code 0 needs a run without problems, and the summary shows that the file was recognized
  // and not skipped.
  EXPECT_EQ(checked.code, 0) << checked.err;
  EXPECT_NE(checked.out.find("1 file of known formats, 0 problems"), std::string::npos) << checked.out;
}

}  // namespace
