/*
 * Converts the condition and action blocks of a stage-script step to JSON and back. Going out, a
 * decoded entry is written member by member from a spec table, or as type and values when its type
 * has no spec, and a block that does not decode exactly becomes hex. Coming back, the same specs
 * and the parameter rows, which give each value's byte size, check and collect the values that the
 * block writers turn into bytes. Both directions walk a spec in the same order, so a spec must
 * list its members in file order.
 */
#include "tools/content/formats/ScriptJson.h"

#include <map>

#include "game/script/ScriptManager.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/ScriptWriter.h"

namespace content {

namespace {

// How one JSON member stands for values of the block.
enum class Field {
  // an integer within the range of its byte size: 0 to 255 for one byte, -32768 to 32767 for two
  Plain,
  Unused,    // not read by the game: may be left out
  Tile,      // two values as [x, y]
  Dir,       // "left", "right" or a number
  PlusOne,   // the file holds the value plus 1
  Flag,      // true, false or a byte
  Variate,   // a variate index or a stage command's name
  Screen,    // a screen command's name or a number
  Property,  // an object property's name or a number
  Compare,   // a compare code's sign or a number
};

struct FieldSpec {
  const char* key;
  Field kind;
};

using Spec = std::vector<FieldSpec>;

// Counting a tile as two, a spec must take exactly as many values as the type's parameter row has
// sizes: more would run past the vectors, fewer would drop values. A walk takes seven: actor,
// unused, x, y, speed, dir, animation. A type listed here also needs a name in scriptActionNames,
// which actionToJson looks up. Type 30 is absent because its length varies; the walks functions
// handle it.
const std::map<int, Spec>& actionSpecs() {
  static const std::map<int, Spec> specs = {
      {1,
       {{"actor", Field::Plain},
        {"unused", Field::Unused},
        {"tile", Field::Tile},
        {"speed", Field::Plain},
        {"dir", Field::Dir},
        {"animation", Field::PlusOne}}},
      {2, {{"level", Field::Plain}, {"tile", Field::Tile}, {"dir", Field::Dir}}},
      {3, {{"actor", Field::Plain}, {"tile", Field::Tile}, {"dir", Field::Dir}}},
      {4, {{"actor", Field::Plain}}},
      {5,
       {{"actor", Field::Plain},
        {"animation", Field::Plain},
        {"mode", Field::Plain},
        {"endAnimation", Field::Plain},
        {"extra", Field::Unused}}},
      {6, {{"property", Field::Property}, {"set", Field::Flag}, {"value", Field::Plain}, {"actor", Field::Plain}}},
      {10,
       {{"first", Field::Unused},
        {"actor", Field::Plain},
        {"layout", Field::Flag},
        {"portrait", Field::PlusOne},
        {"text", Field::Plain}}},
      {16, {{"variate", Field::Variate}, {"set", Field::Flag}, {"value", Field::Plain}}},
      {22, {{"command", Field::Screen}, {"value", Field::Plain}}},
      {23, {{"tile", Field::Tile}, {"unused", Field::Unused}}},
      {24, {{"actor", Field::Plain}}},
      {25, {{"actor", Field::Plain}, {"unused", Field::Unused}}},
      {26, {{"frames", Field::Plain}}},
      {27, {{"index", Field::Plain}}},
  };
  return specs;
}

// Here the variate is a plain number, while action 16 also takes stage command names for it. Both
// types that conditionFromJson picks must be keys, since it uses at(), which throws for a missing
// one.
const std::map<int, Spec>& conditionSpecs() {
  static const std::map<int, Spec> specs = {
      {2, {{"variate", Field::Plain}, {"compare", Field::Compare}, {"value", Field::Plain}}},
      {6,
       {{"actor", Field::Plain}, {"property", Field::Property}, {"compare", Field::Compare}, {"value", Field::Plain}}},
  };
  return specs;
}

// Code 4 has no name and stands as a number.
const NameTable& triggerNames() {
  static const NameTable names("trigger",
                               {{0, "heroInBox"}, {1, "buttonInBox"}, {2, "none"}, {3, "dead"}, {5, "heroOutside"}});
  return names;
}

const NameTable& compareNames() {
  static const NameTable names("compare code", {{0, ">"}, {1, ">="}, {2, "=="}, {3, "<="}, {4, "<"}, {5, "!="}});
  return names;
}

const NameTable& dirNames() {
  static const NameTable names("direction", {{0, "left"}, {1, "right"}});
  return names;
}

const NameTable& screenNames() {
  static const NameTable names(
      "screen command",
      {{0, "shakeValue"}, {1, "shakeTime"}, {2, "closeBars"}, {3, "openBars"}, {4, "fadeIn"}, {5, "fadeOut"}});
  return names;
}

// Shared by action 6 and condition 6, so renaming an entry changes the JSON of both.
const NameTable& propertyNames() {
  static const NameTable names("object property", {{0, "BaseValue"},
                                                   {1, "Hp"},
                                                   {2, "MaxHp"},
                                                   {3, "Sp"},
                                                   {4, "MaxSp"},
                                                   {5, "SpRegen"},
                                                   {6, "Atk"},
                                                   {7, "Def"},
                                                   {8, "CritRate"},
                                                   {9, "CritDamage"},
                                                   {10, "Block"},
                                                   {11, "Armor"},
                                                   {12, "ArmorBroken"},
                                                   {13, "ArmorRegen"},
                                                   {14, "Value14"},
                                                   {15, "Value15"},
                                                   {16, "MaxBlock"},
                                                   {17, "MaxArmor"},
                                                   {18, "DamagePercent"},
                                                   {19, "Fixed"},
                                                   {20, "Obstacle"},
                                                   {21, "ObstacleHeight"},
                                                   {22, "DeathReward"},
                                                   {23, "Burst"},
                                                   {24, "MaxBurst"},
                                                   {25, "BurstPerHit"},
                                                   {26, "BurstDamagePercent"},
                                                   {27, "Bursting"},
                                                   {28, "BurstDrain"},
                                                   {29, "Score"},
                                                   {30, "SuperArmor"},
                                                   {31, "AirState"}});
  return names;
}

// The sizes of a row that are values (not the terminating zeros).
std::vector<int> sizesOf(const moq::ScriptParamRow& row) {
  std::vector<int> sizes;
  for (uint8_t size : row) {
    // The first zero ends the row: 1, 2, 2, 0, 0 gives the sizes 1, 2, 2.
    if (size == 0) break;
    sizes.push_back(size);
  }
  return sizes;
}

int64_t minOf(int size) {
  return size == 1 ? 0 : INT16_MIN;
}
int64_t maxOf(int size) {
  return size == 1 ? UINT8_MAX : INT16_MAX;
}

// Writes one entry, or one group of a type 30 action, starting at values[first]. The caller must
// pass enough values from there on for the whole spec.
void fieldsToJson(const Spec& spec, const std::vector<int32_t>& values, size_t first, JsonOut& out) {
  size_t v = first;
  for (const FieldSpec& field : spec) {
    const int32_t value = values[v++];
    switch (field.kind) {
      case Field::Plain:
        out.add(field.key, value);
        break;
      case Field::Unused:
        // A zero is left out and read back as zero; another value is kept so that rebuilding gives
        // the same bytes.
        if (value != 0) out.add(field.key, value);
        break;
      case Field::Tile:
        // x was read above; this moves v on to y, so v runs ahead of the field count from here.
        out.array(field.key).push(value).push(values[v++]);
        break;
      case Field::Dir:
        dirNames().add(out, field.key, value);
        break;
      case Field::PlusOne:
        // A stored 0 comes out as -1 and a stored 5 as 4.
        out.add(field.key, value - 1);
        break;
      case Field::Flag:
        addBoolByte(out, field.key, value);
        break;
      case Field::Variate:
        scriptStageCommandNames().add(out, field.key, value);
        break;
      case Field::Screen:
        screenNames().add(out, field.key, value);
        break;
      case Field::Property:
        propertyNames().add(out, field.key, value);
        break;
      case Field::Compare:
        compareNames().add(out, field.key, value);
        break;
    }
  }
}

// The values of the fields, sized by the row (`sizes` from `first` on).
void fieldsFromJson(const Spec& spec, const std::vector<int>& sizes, const JsonIn& in, std::vector<int32_t>& values) {
  // s counts values, not fields, because a tile uses two sizes. Results are appended, which lets
  // walksFromJson collect many groups in one vector.
  size_t s = 0;
  for (const FieldSpec& field : spec) {
    const int size = sizes[s++];
    const int64_t min = minOf(size);
    const int64_t max = maxOf(size);
    switch (field.kind) {
      case Field::Plain:
        values.push_back(int32_t(in[field.key].integer(min, max)));
        break;
      case Field::Unused:
        // A missing member becomes 0 but still takes its place, so the values after it keep their
        // positions.
        values.push_back(int32_t(in.integerOr(field.key, 0, min, max)));
        break;
      case Field::Tile: {
        const JsonIn tile = in[field.key];
        if (tile.size() != 2) tile.fail("expected [x, y]");
        values.push_back(int32_t(tile.at(0).integer(min, max)));
        // y has its own size in the row and so gets its own range, which may differ from that of
        // x.
        const int ySize = sizes[s++];
        values.push_back(int32_t(tile.at(1).integer(minOf(ySize), maxOf(ySize))));
        break;
      }
      case Field::Dir:
        values.push_back(dirNames().read(in[field.key], min, max));
        break;
      case Field::PlusOne:
        // The bounds move down by one with the value: for one byte the JSON may hold -1 to 254,
        // and -1 is stored as 0.
        values.push_back(int32_t(in[field.key].integer(min - 1, max - 1) + 1));
        break;
      case Field::Flag:
        values.push_back(boolByte(in[field.key]));
        break;
      case Field::Variate:
        values.push_back(scriptStageCommandNames().read(in[field.key], min, max));
        break;
      case Field::Screen:
        values.push_back(screenNames().read(in[field.key], min, max));
        break;
      case Field::Property:
        values.push_back(propertyNames().read(in[field.key], min, max));
        break;
      case Field::Compare:
        values.push_back(compareNames().read(in[field.key], min, max));
        break;
    }
  }
}

// The fallback for action and condition types without a spec. The values keep file order, and
// genericFromJson reads the same two members back.
void genericToJson(const moq::ScriptEntry& entry, JsonOut& out) {
  out.add("type", entry.type);
  JsonOut values = out.array("values");
  for (int32_t value : entry.values) values.push(value);
}

// {"type": N, "values": [...]}: the values the row of that type sizes (type 30: its count, then whole
// groups of seven 2-byte values).
moq::ScriptEntry genericFromJson(const JsonIn& in, const moq::ScriptParamRow* (*rowOf)(int), const char* what) {
  const JsonIn typeIn = in["type"];
  moq::ScriptEntry entry{int32_t(typeIn.uint8()), {}};
  // The row gives both the number of values and their ranges, so a type without one cannot be read
  // in this form.
  const moq::ScriptParamRow* row = rowOf(entry.type);
  if (!row)
    typeIn.fail(std::string(what) + " type " + std::to_string(entry.type) +
                " has no parameter sizes; write the whole block in hex instead");
  std::vector<int> sizes = sizesOf(*row);
  const JsonIn values = in["values"];
  // The varying length belongs to type 30 as an action, so the row function is compared as well as
  // the type; a condition with that number goes by its row.
  if (rowOf == moq::scriptConductRow && entry.type == moq::kScriptMultiWalkType) {
    // One count plus whole groups: 15 values pass as 1 + 2 * 7, while 14 fail because 13 is no
    // multiple of 7. The test for an empty list comes first, which keeps size() - 1 from wrapping
    // round.
    if (values.size() < 1 || (values.size() - 1) % moq::kScriptWalkValues != 0)
      values.fail("expected the group count and then groups of 7 values");
    // Extends the row's sizes with 2 for each group value, so that the loop below has a range for
    // it.
    sizes.resize(values.size(), 2);
  } else if (values.size() != sizes.size()) {
    values.fail("expected " + std::to_string(sizes.size()) + " values");
  }
  for (size_t i = 0; i < sizes.size(); ++i)
    entry.values.push_back(int32_t(values.at(i).integer(minOf(sizes[i]), maxOf(sizes[i]))));
  return entry;
}

// Call this when walksAreNamed holds, since each step reads a full group of seven values.
void walksToJson(const moq::ScriptEntry& entry, JsonOut& out) {
  out.add("action", "walks");
  JsonOut walks = out.array("walks");
  const Spec& walk = actionSpecs().at(1);
  // Value 0 is the count, so groups start at 1, 8, 15 and so on. The count is not written, as
  // walksFromJson takes it from the length of the list.
  for (size_t first = 1; first < entry.values.size(); first += moq::kScriptWalkValues) {
    JsonOut group = walks.pushObject();
    fieldsToJson(walk, entry.values, first, group);
  }
}

// Rebuilds the layout that walksToJson takes apart: the count first, then the values of each walk
// in turn. Two walks give 15 values.
moq::ScriptEntry walksFromJson(const JsonIn& in) {
  moq::ScriptEntry entry{moq::kScriptMultiWalkType, {}};
  const JsonIn walks = in["walks"];
  if (walks.size() > size_t(INT16_MAX)) walks.fail("too many walks");
  entry.values.push_back(int32_t(walks.size()));
  // Each group is checked like a single walk, so the sizes come from the row of type 1 and not of
  // type 30.
  const std::vector<int> sizes = sizesOf(*moq::scriptConductRow(1));
  for (size_t i = 0; i < walks.size(); ++i) fieldsFromJson(actionSpecs().at(1), sizes, walks.at(i), entry.values);
  return entry;
}

// The named form drops the count, so it needs a count that agrees with the groups: 2 with 14
// values behind it passes. Otherwise the generic form keeps the count as it stands. A negative
// count is turned away before the cast would make it huge. The entry must hold at least its count.
bool walksAreNamed(const moq::ScriptEntry& entry) {
  return entry.values[0] >= 0 && size_t(entry.values[0]) * moq::kScriptWalkValues == entry.values.size() - 1;
}

void actionToJson(const moq::ScriptEntry& entry, JsonOut& out) {
  // Type 30 has no spec, so this test must come before the lookup. When its count does not match,
  // it falls through to type and values.
  if (entry.type == moq::kScriptMultiWalkType && walksAreNamed(entry)) return walksToJson(entry, out);
  const auto spec = actionSpecs().find(entry.type);
  if (spec == actionSpecs().end()) return genericToJson(entry, out);
  out.add("action", scriptActionNames().nameOf(entry.type));
  fieldsToJson(spec->second, entry.values, 0, out);
}

moq::ScriptEntry actionFromJson(const JsonIn& in) {
  // The "action" member decides the form: without it the object is read as type and values.
  const std::optional<JsonIn> name = in.find("action");
  if (!name) return genericFromJson(in, moq::scriptConductRow, "action");
  const int type = scriptActionNames().read(*name, 0, UINT8_MAX);
  if (type == moq::kScriptMultiWalkType) return walksFromJson(in);
  const auto spec = actionSpecs().find(type);
  // Type 7 would end here, for example: without a spec there are no member names to read its
  // values by.
  if (spec == actionSpecs().end())
    name->fail("action " + std::to_string(type) + " has no named form; use type and values");
  moq::ScriptEntry entry{type, {}};
  // The row is dereferenced directly, so a type with a spec must also have parameter sizes.
  fieldsFromJson(spec->second, sizesOf(*moq::scriptConductRow(type)), in, entry.values);
  return entry;
}

// Named conditions carry no type in the JSON. Their keys tell them apart on reading, so a new spec
// also needs a test for its key in conditionFromJson.
void conditionToJson(const moq::ScriptEntry& entry, JsonOut& out) {
  const auto spec = conditionSpecs().find(entry.type);
  if (spec == conditionSpecs().end()) return genericToJson(entry, out);
  fieldsToJson(spec->second, entry.values, 0, out);
}

// A variate condition is known by its "variate", a property condition by its "property".
moq::ScriptEntry conditionFromJson(const JsonIn& in) {
  int type = -1;
  if (in.has("variate")) type = moq::ScriptManager::ConditionVariate;
  // Tested last, so an object with both members is read as a property condition.
  if (in.has("property")) type = moq::ScriptManager::ConditionProperty;
  if (type < 0) return genericFromJson(in, moq::scriptConditionRow, "condition");
  moq::ScriptEntry entry{type, {}};
  fieldsFromJson(conditionSpecs().at(type), sizesOf(*moq::scriptConditionRow(type)), in, entry.values);
  return entry;
}

// A block the tables take apart into exactly its bytes.
bool exact(const moq::ScriptDecoded& decoded, const moq::ScriptBytes& block) {
  // Being complete is not enough: bytes behind the last entry would be lost on rebuilding, so
  // decoding must also have stopped at the block's end.
  return decoded.complete && decoded.end == block.size();
}

}  // namespace

// Type 30 is named although it has no spec, because actionFromJson catches it before the spec
// lookup. walksToJson writes "walks" as a literal, so the two words must stay equal.
const NameTable& scriptActionNames() {
  static const NameTable names("action", {{1, "walk"},
                                          {2, "changeLevel"},
                                          {3, "bringIn"},
                                          {4, "hide"},
                                          {5, "animation"},
                                          {6, "property"},
                                          {10, "dialog"},
                                          {16, "variate"},
                                          {22, "screen"},
                                          {23, "cameraToTile"},
                                          {24, "cameraFollow"},
                                          {25, "cameraToActor"},
                                          {26, "delay"},
                                          {27, "tutorial"},
                                          {30, "walks"}});
  return names;
}

// Names for the variate of action 16. A number not listed, such as 9, stays a number.
const NameTable& scriptStageCommandNames() {
  static const NameTable names("stage command", {{1, "hudMode"},
                                                 {2, "screenAnimation"},
                                                 {3, "endStage"},
                                                 {4, "skillUnlock"},
                                                 {5, "mainMenu"},
                                                 {6, "stageSelect"},
                                                 {7, "scriptForm"},
                                                 {8, "hitAndHud"},
                                                 {10, "firstStartDone"},
                                                 {15, "nothing"}});
  return names;
}

// Each block picks its form for itself, so readable conditions can stand beside actions in hex.
// The trigger is part of the condition block and goes into the hex with it.
void scriptStepToJson(const moq::ScriptBytes& condition, const moq::ScriptBytes& action, JsonOut& step) {
  const moq::ScriptDecoded conditions = moq::decodeScriptConditions(condition);
  if (exact(conditions, condition)) {
    triggerNames().add(step, "trigger", conditions.trigger);
    JsonOut list = step.array("conditions");
    for (const moq::ScriptEntry& entry : conditions.entries) {
      JsonOut item = list.pushObject();
      conditionToJson(entry, item);
    }
  } else {
    step.add("conditionBytes", hexOf(condition.data(), condition.size()));
  }
  const moq::ScriptDecoded actions = moq::decodeScriptActions(action);
  if (exact(actions, action)) {
    JsonOut list = step.array("actions");
    for (const moq::ScriptEntry& entry : actions.entries) {
      JsonOut item = list.pushObject();
      actionToJson(entry, item);
    }
  } else {
    step.add("actionBytes", hexOf(action.data(), action.size()));
  }
}

moq::ScriptBytes scriptConditionFromJson(const JsonIn& step) {
  // Hex wins: when it is present, the trigger and the conditions are not read.
  if (const std::optional<JsonIn> raw = step.find("conditionBytes")) {
    moq::ScriptBytes block = bytesOfHex(*raw);
    // writeScriptSlot stores the block's size minus 2, so a shorter block would give a negative
    // length.
    if (block.size() < 2) raw->fail("a condition block has at least its trigger and its count");
    return block;
  }
  // A step without a trigger gets 2, "none".
  const int trigger = triggerNames().readOr(step, "trigger", 2, 0, UINT8_MAX);
  std::vector<moq::ScriptEntry> conditions;
  if (const std::optional<JsonIn> list = step.find("conditions")) {
    // The block holds the count in one byte.
    if (list->size() > UINT8_MAX) list->fail("at most 255 conditions");
    for (size_t i = 0; i < list->size(); ++i) conditions.push_back(conditionFromJson(list->at(i)));
  }
  return writeConditionBlock(trigger, conditions);
}

moq::ScriptBytes scriptActionFromJson(const JsonIn& step) {
  // Hex comes first here too. Without either member the result is a block with a count of 0.
  if (const std::optional<JsonIn> raw = step.find("actionBytes")) {
    moq::ScriptBytes block = bytesOfHex(*raw);
    // writeScriptSlot subtracts 1 for the count byte, so an empty block would give a length of -1.
    if (block.empty()) raw->fail("an action block has at least its count");
    return block;
  }
  std::vector<moq::ScriptEntry> actions;
  if (const std::optional<JsonIn> list = step.find("actions")) {
    if (list->size() > UINT8_MAX) list->fail("at most 255 actions");
    for (size_t i = 0; i < list->size(); ++i) actions.push_back(actionFromJson(list->at(i)));
  }
  return writeActionBlock(actions);
}

}  // namespace content
