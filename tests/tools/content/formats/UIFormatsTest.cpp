// The content-tool forms of the UI layout, the UI control records and the node actions: sources build
// and dump back unchanged, the writers follow the layouts byte for byte, bad sources are named by their
// JSON path, and `check` reports what the game would never build or run.
#include <gtest/gtest.h>

#include "tests/support/ContentToolRun.h"
#include "tests/support/HandBytes.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"
#include "tools/content/formats/GameActionWriter.h"
#include "tools/content/formats/UIControlWriter.h"
#include "tools/content/formats/UIFormWriter.h"

namespace {

using testing_support::HandBytes;
using testing_support::TempDir;
using testing_support::ToolRun;
const auto run = testing_support::runContentTool;

// Sources in the form `dump` gives back, each with the odd corners of its format.
const std::vector<std::pair<std::string, std::string>> kSources = {
    {"UI/uiform.bin", R"({
  "format": "ui-form",
  "aniFiles": ["ui_title", "ui_buttons"],
  "secondNames": [{"name": "kept", "values": [1, -2]}, {"name": "bare"}],
  "forms": [
    {"name": "fengmian", "blocks": [
      {"name": "fengmian", "rect": [0, 0, 854, 480]},
      {"name": "bt1", "zOrder": 2, "ani": [1, 0, -1], "altAni": [1, 1, 3], "rect": [327, 330, 200, 60]},
      {"name": "tb1", "father": "bt1", "hidden": 1, "rect": [20, 10, 160, 40], "scale": [80, 120]},
      {"name": "or9", "kind": "extended", "extra": [4, -1, 1]},
      {"name": "odd", "kind": 5, "value5": 1, "value6": 2, "value8": 3, "value13": 4, "value14": 5, "value17": 6,
       "value18": -7}
    ]},
    {"name": "empty", "blocks": []}
  ]
})"},
    {"UI/uicontrol.bin", R"({
  "format": "ui-control",
  "types": [
    {"name": "button", "elements": ["Int16", "Int32", "UInt32", "Fixed100", "Text", "Int16B"]},
    {"name": "twin", "elements": ["Int32", 9, "Text"]},
    {"name": "twin", "elements": []}
  ],
  "groups": [
    {"name": "fengmian", "controls": [
      {"name": "bt1", "type": "button", "fields": [0, 70000, "0xFF102030", 1.5, "Start", -3]},
      {"name": "bt2", "type": "button", "fields": [1, -1]},
      {"name": "tw", "type": 1, "fields": [5, null, "tail"]},
      {"name": "old", "type": -1}
    ]},
    {"name": "quiet", "controls": []}
  ]
})"},
    {"gameaction.bin", R"({
  "format": "game-action",
  "declarations": [
    {"name": "sequence", "elements": []},
    {"name": "spawn", "elements": [9]},
    {"name": "repeatForever", "elements": []},
    {"name": "repeat", "elements": ["Int16"]},
    {"name": "moveTo", "elements": ["Fixed100", "Point100"]},
    {"name": "every", "elements": ["Int32", "Int16", "Fixed100", "Point", "Point100", "Vec3", "String"]}
  ],
  "actions": [
    {"state": {"offset": [5, -3], "scale": [1.5, 0.25], "rotation": [0, 180, -90], "colour": "0x00FFFFFF"},
     "action": {"type": "sequence", "children": [
       {"type": "moveTo", "params": [0.5, [10.25, -3.5]]},
       {"type": "repeat", "params": [3, null], "children": [{"type": -1}]}]}},
    {"stateFlag": 2, "actionFlag": 3},
    {"state": {}},
    {"action": {"type": "moveBy", "params": [-1, 2, 0.01, [4, 5], [0.04, 0.05], [1, 2, 3], "hi"]}},
    {"action": {"type": 60, "params": [null]}},
    {"action": {"type": "spawn", "params": [null]}}
  ]
})"},
};

// The sources above hold cases that are easy to lose on the way back. Two control types are both
// named "twin", so a control must give its type as the number 1. Controls and nodes of type -1
// carry nothing further. Node names follow the game's own numbering and not the declarations:
// "moveBy" is type 5, and its seven parameters follow the codes of declaration 5, which is called
// "every". Flags other than 0 and 1 have to be kept as numbers.
TEST(UIFormats, BuildThenDumpReproducesTheSourcesAndTheBytes) {
  testing_support::expectSourcesRoundTrip(kSources);
}

// The expected bytes are put together by hand with HandBytes, so a mistake shared by the writers
// and the dump code cannot hide as it could in a round trip.
TEST(UIFormats, WritersFollowTheLayoutsByteForByte) {
  content::UIFormSource form;
  form.aniFiles = {"a"};
  form.secondNames = {{{7}, "s"}};
  content::UIFormSource::Block extended{"x", "f"};
  // Kind 3 is the extended block, which stores three more values than the others.
  extended[kx::FormDataType::BlockKind] = 3;
  form.forms = {{"m", {{"m", ""}, extended}}};
  HandBytes formBytes;
  // The order on disk differs from the order in the structs: a second name stores its values
  // before its text, and a form stores its block count before its name.
  formBytes.i16(1).str("a").i16(1).i16(1).i16(7).str("s").i16(1).i16(2).str("m");
  for (const content::UIFormSource::Block& block : form.forms[0].blocks) {
    formBytes.str(block.name).str(block.father);
    // An ordinary block has 22 values and an extended one 25. The extended block is written last,
    // so its values are the final 50 bytes, and the check of the default scale further down counts
    // back from the end on that basis.
    const size_t count = block[kx::FormDataType::BlockKind] == 3 ? 25 : 22;
    // The values come from the block itself, so this loop tests their number and order but not
    // what the defaults are.
    for (size_t v = 0; v < count; ++v) formBytes.i16(block.values[v]);
  }
  EXPECT_EQ(content::writeUIForm(form), formBytes.bytes);
  // The defaults of a new block: no animations, unscaled, extras -1.
  EXPECT_EQ(formBytes.bytes[formBytes.size() - 25 * 2 + 2 * 15 + 1], 100);

  content::UIControlSource control;
  using Field = content::UIControlSource::Field;
  // Element codes 1 to 6 stand for a text, a 32-bit integer, a 16-bit integer, an unsigned 32-bit
  // number, hundredths in 32 bits and another 16-bit integer. Code 8 reads nothing, so its field
  // is left empty.
  control.types = {{"t", {1, 2, 3, 4, 5, 6, 8}}};
  control.groups = {
      {"g",
       {{"c",
         0,
         {Field::of("x"), Field::of(-2), Field::of(-3), Field::of(0xFFEEDDCC), Field::of(150), Field::of(9), Field{}}},
        {"n", -1, {}}}}};
  HandBytes controlBytes;
  controlBytes.i16(1).str("t").i16(7).i16s({1, 2, 3, 4, 5, 6, 8}).i16(1).str("g").i16(2);
  // The field count is 7 although only six fields have bytes, because the empty one for code 8 is
  // still counted.
  controlBytes.str("c").i16(0).i16(7).str("x").i32(-2).i16(-3).i32(0xFFEEDDCC).i32(150).i16(9);
  // A negative type ends the record at once, so no field count follows it.
  controlBytes.str("n").i16(-1);
  EXPECT_EQ(content::writeUIControl(control), controlBytes.bytes);

  content::GameActionSource actions;
  // These codes are numbered differently from those of the controls: here 1 is a 32-bit integer, 2
  // a 16-bit one and 7 a text. Codes 4 and 5 are points of two numbers, 6 is a vector of three,
  // and 9 reads nothing.
  actions.declarations = {{"d", {1, 2, 3, 4, 5, 6, 7, 9}}};
  content::GameActionSource::ControlAction stated;
  stated.stateFlag = 1;
  // The scale is held in hundredths, 150 and 50 meaning 1.5 and 0.5. The three rotations are
  // written with 16 bits each, the other numbers with 32.
  stated.state = {1, -2, 150, 50, 10, 20, 30, 0x80FFFFFF};
  content::GameActionSource::ControlAction tree;
  tree.actionFlag = 1;
  // A parameter has room for three numbers and a text, and its element code decides which of them
  // are written. The defaults let a call give just the parts in use.
  auto p = [](int64_t x, int64_t y = 0, int64_t z = 0, std::string text = {}) {
    return content::GameActionSource::Parameter{x, y, z, std::move(text)};
  };
  // The last parameter holds a 1 under code 9 and must still add no bytes. The child of type -1 is
  // written as its type alone, without counts.
  tree.action = {0, {p(-1), p(2), p(150), p(3, 4), p(5, 6), p(7, 8, 9), p(0, 0, 0, "s"), p(1)}, {{-1, {}, {}}}};
  actions.actions = {stated, tree};
  HandBytes actionBytes;
  actionBytes.i16(1).str("d").i16(8).i16s({1, 2, 3, 4, 5, 6, 7, 9}).i16(2);
  // The state flag takes one byte and the action flag two. A state flag of 1 is followed by the
  // state, and an action flag of 0 by nothing.
  actionBytes.i8(1).i32(1).i32(-2).i32(150).i32(50).i16s({10, 20, 30}).i32(0x80FFFFFF).i16(0);
  // After the two flags come the node's type, its parameter count, the parameters and the child
  // count, and then each child in the same form.
  actionBytes.i8(0).i16(1).i16(0).i16(8).i32(-1).i16(2).i32(150).i32(3).i32(4).i32(5).i32(6);
  actionBytes.i32(7).i32(8).i32(9).str("s").i16(1).i16(-1);
  EXPECT_EQ(content::writeGameAction(actions), actionBytes.bytes);
}

TEST(UIFormats, BadSourcesAreNamedByTheirJsonPath) {
  // Some of these depend on what is declared. A control may have fewer fields than its type has
  // elements, but not more. A node parameter needs a declared code, since otherwise nothing says
  // how many bytes to write, and code 9 accepts null alone. The value 1.505 would be 150.5
  // hundredths. A node of type -1 may not even have an empty list of children, because the layout
  // has no place for the count.
  const struct {
    const char* binary;
    const char* json;
    const char* error;
  } cases[] = {
      {"UI/uiform.bin", R"({"forms": [{"name": "f", "blocks": [{"name": "b", "extra": [1, 2, 3]}]}]})",
       "$.forms[0].blocks[0].extra: only blocks of kind 3 (\"extended\") carry extra values"},
      {"UI/uiform.bin", R"({"forms": [{"name": "f", "blocks": [{"name": "b", "rect": [1, 2, 3]}]}]})",
       "$.forms[0].blocks[0].rect: expected 4 numbers"},
      {"UI/uiform.bin", R"({"forms": [{"name": "f", "blocks": [{"name": "b", "kind": "wide"}]}]})",
       "$.forms[0].blocks[0].kind: expected a number or \"extended\""},
      {"UI/uicontrol.bin", R"({"types": [{"name": "t", "elements": ["Int64"]}], "groups": []})",
       "$.types[0].elements[0]: unknown element \"Int64\""},
      {"UI/uicontrol.bin", R"({"types": [], "groups": [{"name": "g", "controls": [{"name": "c", "type": "t"}]}]})",
       "$.groups[0].controls[0].type: no control type is named \"t\""},
      {"UI/uicontrol.bin",
       R"({"types": [{"name": "t", "elements": ["Int16"]}], "groups": [{"name": "g", "controls": [
         {"name": "c", "type": "t", "fields": [1, 2]}]}]})",
       "$.groups[0].controls[0].fields: 2 fields, but the type has 1 elements"},
      {"UI/uicontrol.bin",
       R"({"types": [{"name": "t", "elements": ["Fixed100"]}], "groups": [{"name": "g", "controls": [
         {"name": "c", "type": 0, "fields": [1.505]}]}]})",
       "$.groups[0].controls[0].fields[0]: expected a number with at most two decimals"},
      {"UI/uicontrol.bin", R"({"types": [], "groups": [{"name": "g", "controls": [{"name": "c", "type": 2}]}]})",
       "$.groups[0].controls[0].type: type 2 is not in the catalogue of 0"},
      {"gameaction.bin", R"({"actions": [{"action": {"type": "moveTwo"}}]})",
       "$.actions[0].action.type: no action type is named \"moveTwo\""},
      {"gameaction.bin",
       R"({"declarations": [{"name": "s", "elements": [9]}], "actions": [{"action": {"type": 0, "params": [1]}}]})",
       "$.actions[0].action.params[0]: element code 9 reads nothing: the parameter must be null"},
      {"gameaction.bin", R"({"actions": [{"action": {"type": 0, "params": [1]}}]})",
       "$.actions[0].action.params[0]: the declarations give this parameter no code"},
      {"gameaction.bin",
       R"({"declarations": [{"name": "m", "elements": ["Point"]}], "actions": [{"action": {"type": 0, "params": [[1]]}}]})",
       "$.actions[0].action.params[0]: expected 2 numbers"},
      {"gameaction.bin", R"({"actions": [{"stateFlag": 2, "state": {}}]})",
       "$.actions[0].stateFlag: only a flag of 1 is followed by \"state\""},
      {"gameaction.bin", R"({"actions": [{"action": {"type": -1, "children": []}}]})",
       "$.actions[0].action: a node of a negative type ends at once"},
      {"gameaction.bin", R"({"actions": [{"state": {"colour": "0xFFFFFFFFF"}}]})",
       "$.actions[0].state.colour: expected \"0x\" and one to eight hex digits"},
  };
  for (const auto& c : cases) {
    // The cases share one loop, so the trace adds the source in question to a failure.
    SCOPED_TRACE(c.json);
    const std::string error = testing_support::contentErrorOf([&] { content::buildSource(c.binary, c.json); });
    // An empty message means that the source was accepted; it is shown as "built" so the failure
    // explains itself.
    EXPECT_NE(error.find(c.error), std::string::npos) << (error.empty() ? "built" : error);
  }
}

TEST(UIFormats, DumpRefusesWhatTheGameRefusesOrCannotBuildBack) {
  HandBytes unknownType;
  // There are no control types, then one group "g" with one control "c" of type 0. Without the
  // type's elements the sizes of its fields are unknown.
  unknownType.i16(0).i16(1).str("g").i16(1).str("c").i16(0);
  HandBytes deep;
  deep.i16(0).i16(1).i8(0).i16(1);
  // Each level is a node of type 7 with no parameters and one child. The bytes stop after 70
  // levels in the middle of the tree, so the depth limit of 64 has to act before the data runs
  // out.
  for (int level = 0; level < 70; ++level) deep.i16(7).i16(0).i16(1);
  HandBytes negative;
  // Two empty lists take bytes 0 to 3 and the form count bytes 4 and 5, so the error gives byte 6,
  // the position after the count.
  negative.i16(0).i16(0).i16(-1);
  const struct {
    const char* binary;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"UI/uicontrol.bin", unknownType.bytes, "names control type 0 outside the catalogue of 0"},
      {"gameaction.bin", deep.bytes, "action trees nest deeper than 64 levels"},
      {"UI/uiform.bin", negative.bytes, "byte 6: form count is -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary);
    const std::string error = testing_support::contentErrorOf([&] { content::dumpBinary(c.binary, c.bytes); });
    EXPECT_NE(error.find(c.error), std::string::npos) << (error.empty() ? "dumped" : error);
  }
}

TEST(UIFormats, CheckReportsBlocksNeverBuiltRecordsOutsideTheLayoutAndActionsThatCannotRun) {
  TempDir dir;
  // Only "bt1" is an ordinary block here. The others have a father that does not exist, the form's
  // own block as father, or each other as fathers, which leaves no way up to the form.
  dir.write("src/UI/uiform.bin.json", R"({"forms": [{"name": "menu", "blocks": [
    {"name": "menu"}, {"name": "bt1"}, {"name": "tb1", "father": "bt9"}, {"name": "tb2", "father": "menu"},
    {"name": "a", "father": "b"}, {"name": "b", "father": "a"}]}]})");
  // "bt1" matches a block of the layout, while "bt7" and the group "gone" have no counterpart
  // there. Code 8 in the type is valid to write but reads nothing.
  dir.write("src/UI/uicontrol.bin.json", R"({"types": [{"name": "t", "elements": ["Int16", 8]}], "groups": [
    {"name": "menu", "controls": [{"name": "bt1", "type": "t"}, {"name": "bt7", "type": "t"}]},
    {"name": "gone", "controls": []}]})");
  // moveTo is declared with a 3D vector where the game reads a point, and its parameters follow
  // the declaration so that the source still builds. "repeat" lacks its parameter both in the
  // declaration and in the node, which gives two separate reports. "runWithForm" is a name the
  // game knows, but the five declarations do not reach its number, 46.
  dir.write("src/gameaction.bin.json", R"({"declarations": [
      {"name": "sequence", "elements": []}, {"name": "spawn", "elements": []},
      {"name": "repeatForever", "elements": []}, {"name": "repeat", "elements": []},
      {"name": "moveTo", "elements": ["Fixed100", "Vec3"]}],
    "actions": [
      {"action": {"type": "sequence", "children": [{"type": 60}, {"type": "moveTo", "params": [1, [1, 2, 3]]},
                                                    {"type": "repeat"}, {"type": "runWithForm"}]}}]})");
  // The sources must build, since the faults lie between the files or between a file and the game,
  // where only the check looks.
  ASSERT_EQ(run({"build", dir.str() + "/src", dir.str() + "/out"}).code, 0);
  const ToolRun checked = run({"check", dir.str() + "/out"});
  EXPECT_EQ(checked.code, 1);
  for (const char* line : {
           "UI/uiform.bin: form \"menu\" block \"tb1\": its father \"bt9\" is not a block of the form, so it is never "
           "built",
           "UI/uiform.bin: form \"menu\" block \"tb2\": its father \"menu\" is the form's own block",
           "UI/uiform.bin: form \"menu\" block \"a\": it is not in the form's tree (its fathers loop",
           "UI/uicontrol.bin: control type \"t\" lists element code 8, which reads nothing",
           "UI/uicontrol.bin: group \"menu\" control \"bt7\": the form has no block of that name",
           "UI/uicontrol.bin: group \"gone\": UI/uiform.bin has no form of that name",
           "gameaction.bin: action type 4 (moveTo) declares parameter 1 with code 6 (a 3D vector), but the game reads "
           "a point there",
           "gameaction.bin: action type 3 (repeat) declares 0 parameters, but the game reads 1",
           "gameaction.bin: control action 0: action type 60 is not one the game knows",
           "gameaction.bin: control action 0: action type 3 (repeat) has 0 parameters of the 1 it reads",
           "gameaction.bin: control action 0: action type 46 (runWithForm) is not declared",
       }) {
    // Each line is looked for on its own, so the order of the reports does not matter.
    EXPECT_NE(checked.err.find(line), std::string::npos) << line << "\n" << checked.err;
  }

  // A control naming a type outside the catalogue makes the game refuse the whole file.
  HandBytes refused;
  // The layout has no types, yet "bt1" asks for type 3. buildSource refuses such a source, so the
  // bytes are written by hand over the file built earlier.
  refused.i16(0).i16(1).str("menu").i16(1).str("bt1").i16(3);
  dir.write("out/UI/uicontrol.bin", refused.bytes);
  const ToolRun again = run({"check", dir.str() + "/out"});
  // Two things are expected: the game's own message for a file that fails to load, and the reason
  // for it.
  EXPECT_NE(again.err.find("UI/uicontrol.bin: LoadFile :UI/uicontrol.bin Failed!"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("names control type 3, but the catalogue has 0"), std::string::npos) << again.err;
}

TEST(UIFormats, TheDemoFormsAndActionsCheckClean) {
  TempDir dir;
  // The demo data is built from the source tree into a temporary folder, so the test covers the
  // sources as they stand and leaves nothing behind in the tree.
  const ToolRun built = run({"build", (testing_support::sourceDir() / "content/demo/data").string(), dir.str()});
  ASSERT_EQ(built.code, 0) << built.err;
  const ToolRun checked = run({"check", dir.str()});
  for (const char* file : {"UI/uiform.bin:", "UI/uicontrol.bin:", "gameaction.bin:"}) {
    // The exit code is not tested and the search is limited to these three names, so a report
    // about a file of another format does not fail this test.
    EXPECT_EQ(checked.err.find(file), std::string::npos) << checked.err;
  }
  // Finding no complaints would also be true of a check that looked at nothing; this summary line
  // shows that it got through to the end.
  EXPECT_NE(checked.out.find("files of known formats"), std::string::npos) << checked.out;
}

}  // namespace
