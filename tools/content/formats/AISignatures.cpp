/*
 * Keeps the catalogue of condition and action classes, each with its type id, name and parameters,
 * and derives from it the lookups and the standard schema. The tables are static locals, built on
 * the first call and never changed, so the pointers that findAISignature returns into them stay
 * valid while the program runs. The order of a class's parameters carries meaning: the checker
 * matches them with the schema's values by position, and aiStandardSchema turns them into element
 * codes in the same order.
 */
#include "tools/content/formats/AISignatures.h"

#include <algorithm>

#include "component/ai/AIDataManager.h"

namespace content {

namespace {

// Short forms that keep a table row readable. The tables use no codes but these four, so a schema
// derived from them has no 16-bit integers.
constexpr int I = kx::AIElementInt32;
constexpr int S = kx::AIElementString;
constexpr int P = kx::AIElementPair;
constexpr int L = kx::AIElementList;

}  // namespace

const std::vector<AISignature>& aiCondSignatures() {
  // Rows are found by id or name, so their order matters only to the derived schema. Within a row
  // the order is that of "params" in JSON: for CondObjAnimationActionTest, [1, [0, 3]] gives op 1
  // and the action pair 0, 3.
  static const std::vector<AISignature> table = {
      {0, "CondAlways", {}},
      {1, "CondOnEnterGroup", {}},
      {2, "CondGroupTimerTest", {{"op", I}, {"frames", I}}},
      {3, "CondPreGroupNameTest", {{"name", S}, {"mode", I}}},
      {4, "CondRandomValueTest", {{"threshold", I}, {"range", I}}},
      {5, "CondContextDataInGameTest", {{"name", S}, {"op", I}, {"reference", I}}},
      {6, "CondAniActionStateTest", {{"kind", I}}},
      {7, "CondObjAnimationActionTest", {{"op", I}, {"action", P}}},
      {8,
       "CondJoyStateTest",
       {{"joystick", I}, {"state", I}, {"op", I}, {"reference", I}, {"minAngle", I}, {"maxAngle", I}}},
      {9, "CondKeyStateTest", {{"button", I}, {"state", I}}},
      {10, "CondObjFloatingTest", {{"op", I}, {"reference", I}}},
      {11,
       "CondObjFindTest",
       {{"reSearch", I},
        {"groups", L},
        {"distance", I},
        {"distanceOp", I},
        {"xGap", I},
        {"xGapOp", I},
        {"depthGap", I},
        {"depthGapOp", I},
        {"heightGap", I},
        {"heightGapOp", I},
        {"pick", I}}},
      {12, "CondObjPropertyTest", {{"property", I}, {"mode", I}, {"op", I}, {"reference", I}}},
      {13, "CondMoveBoundaryTest", {{"op", I}, {"reference", I}}},
      {14, "CondObjectsDirTest", {{"ignored", I}, {"relation", I}}},
      {15,
       "CondObjPropertyExTest",
       {{"subject", I}, {"property", I}, {"baseProperty", I}, {"op", I}, {"reference", I}}},
  };
  return table;
}

const std::vector<AISignature>& aiActionSignatures() {
  // The class names are also part of the JSON form, so renaming one makes sources that use the old
  // name fail. AIDataChecker looks up "ActionChangeGroupT" by name as well and depends on finding
  // it.
  static const std::vector<AISignature> table = {
      {0, "ActionChangeGroupT", {{"group", S}}},
      {1, "ActionBreak", {}},
      {2, "ActionSetGameDataInContextEx", {{"name", S}, {"mode", I}, {"amount", I}}},
      {3, "ActionSetGameObjectGroupID", {{"group", I}}},
      {4, "ActionPlayAniAction", {{"action", P}, {"playMode", I}}},
      {5, "ActionChangeGameObjectDirByJoy", {{"joystick", I}}},
      {6, "ActionMoveGameObjectByJoy", {{"joystick", I}, {"speed", I}, {"speedProperty", I}}},
      {7, "ActionAttackGameObjectByAniAtkSequence", {{"groups", L}}},
      {8,
       "ActionMoveGameObjectByCondDistanceGameObjectGroup",
       {{"move", I}, {"face", I}, {"speedX10", I}, {"noVertical", I}, {"speedProperty", I}}},
      {9, "ActionFaceToTargetObject", {}},
      {10, "ActionCreateObjShadow", {}},
      {11, "ActionUseSkill", {{"skill", I}}},
      {12, "ActionChangeDirByMoveDir", {{"mode", I}}},
      {13, "ActionTeleport", {{"offset", I}, {"fixed", I}}},
  };
  return table;
}

// Gives null for an id without a row, which callers use to tell unknown types. The pointer leads
// into the table passed in, so that table must outlive it.
const AISignature* findAISignature(const std::vector<AISignature>& table, int id) {
  const auto found = std::find_if(table.begin(), table.end(), [&](const AISignature& s) { return s.id == id; });
  return found == table.end() ? nullptr : &*found;
}

// The name must match exactly, upper and lower case included. Condition and action ids overlap, so
// the caller has to pass the table that fits.
const AISignature* findAISignature(const std::vector<AISignature>& table, std::string_view className) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const AISignature& s) { return s.className == className; });
  return found == table.end() ? nullptr : &*found;
}

// Makes one entry per row. Condition 9 becomes id 9 with two int32 codes, and a class without
// parameters, such as CondAlways, still gets an entry with no elements.
std::vector<AIDataSource::SchemaEntry> aiStandardSchema(const std::vector<AISignature>& table) {
  std::vector<AIDataSource::SchemaEntry> schema;
  for (const AISignature& signature : table) {
    AIDataSource::SchemaEntry& entry = schema.emplace_back();
    entry.id = signature.id;
    for (const AISignature::Param& param : signature.params) entry.elements.push_back(param.elementCode);
  }
  return schema;
}

// AIDataChecker compares these with state names letter for letter and expects all of them in every
// AI type, so a name added here brings a report for each type that lacks it.
const std::vector<std::string>& aiGroupsTheCodeRequests() {
  // Hurt level 3 is asked for by kills, protection and the knock-down key whatever the blows were;
  // "activeAirDown" ends every skill in the air, "die" every death.
  static const std::vector<std::string> groups = {"stand", "landHurt3", "land", "activeLand", "activeAirDown", "die"};
  return groups;
}

}  // namespace content
