// The fixed parameter layouts of stage-script blocks: for every condition type and every action type, the
// sizes of its parameters in file order (1: an unsigned byte, 2: a signed big-endian 16-bit value; 0 ends
// the row). The runner, the content tool and the checks all read blocks by these two tables.
//
// One action does not fit its row: type 30 (several walks) is listed with a single 2-byte value, the
// group count, but its groups of seven 2-byte values follow it in the block (ScriptBlockReader).
#pragma once

#include <array>
#include <cstdint>

namespace moq {

using ScriptParamRow = std::array<uint8_t, 8>;

inline constexpr std::array<ScriptParamRow, 10> SCRIPT_CONDITION_TABLE = {{
    {2, 1, 2},     // 0
    {2, 1, 2},     // 1
    {2, 1, 2},     // 2 system variate, compare, operand
    {2},           // 3
    {2, 1, 2},     // 4
    {1, 1},        // 5
    {2, 2, 1, 2},  // 6 actor id, property id, compare, operand
    {2, 2, 1},     // 7
    {2, 2, 1},     // 8
    {2, 2},        // 9
}};

inline constexpr std::array<ScriptParamRow, 39> SCRIPT_CONDUCT_TABLE = {{
    {2, 2, 2, 1},           // 0
    {2, 2, 2, 2, 2, 2, 2},  // 1 walk
    {1, 2, 2, 1},           // 2 level change
    {2, 2, 2, 1},           // 3 bring in
    {2},                    // 4 hide
    {2, 1, 1, 1, 1},        // 5 animation change
    {2, 1, 2, 2},           // 6 property
    {1, 2, 2},              // 7
    {1, 2, 2},              // 8
    {1, 2, 2},              // 9
    {1, 2, 1, 2, 2},        // 10 dialog
    {2, 2, 1, 2},           // 11
    {2, 2, 1},              // 12
    {2, 1},                 // 13
    {1},                    // 14
    {2, 1, 2},              // 15
    {2, 1, 2},              // 16 system variate or stage command
    {1},                    // 17
    {1},                    // 18
    {1},                    // 19
    {2, 2},                 // 20
    {2, 2, 2},              // 21
    {1, 2},                 // 22 screen effect
    {2, 2, 2},              // 23 camera to a tile
    {2},                    // 24 camera follows
    {2, 2},                 // 25 camera to an object
    {2},                    // 26 delay
    {1},                    // 27 tutorial
    {2},                    // 28
    {2},                    // 29
    {2},                    // 30 several walks: the group count (the groups follow)
    {2, 2, 1, 2, 1, 1},     // 31
    {2, 1},                 // 32
    {2},                    // 33
    {2},                    // 34 read and dropped
    {2},                    // 35
    {1},                    // 36
    {1},                    // 37
    {1, 2, 2, 2},           // 38 read and dropped
}};

// Values per group of a type 30 action, laid out as the parameters of a type 1 walk.
inline constexpr int kScriptWalkValues = 7;
inline constexpr int kScriptMultiWalkType = 30;

// Comparison codes of script conditions. They are not the codes of the AI conditions.
enum ScriptCompare : int32_t {
  ScriptGreater = 0,
  ScriptGreaterEqual = 1,
  ScriptEqual = 2,
  ScriptLessEqual = 3,
  ScriptLess = 4,
  ScriptNotEqual = 5,
};

// The row of a type, or null for a type the table lacks (its parameters cannot be sized).
inline const ScriptParamRow* scriptConditionRow(int type) {
  return type >= 0 && type < int(SCRIPT_CONDITION_TABLE.size()) ? &SCRIPT_CONDITION_TABLE[size_t(type)] : nullptr;
}
inline const ScriptParamRow* scriptConductRow(int type) {
  return type >= 0 && type < int(SCRIPT_CONDUCT_TABLE.size()) ? &SCRIPT_CONDUCT_TABLE[size_t(type)] : nullptr;
}

}  // namespace moq
