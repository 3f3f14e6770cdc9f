// Taking a stage-script block apart. A condition block is a trigger byte, a condition count and the
// conditions; an action block is an action count and the actions; each condition or action is a type byte
// followed by its parameters as SCRIPT_CONDITION_TABLE or SCRIPT_CONDUCT_TABLE size them. Blocks come from
// files: no read goes past the end of its block, and a block that ends early, or names a type the tables
// do not size, is read as far as it goes and reported as cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/script/ScriptTables.h"

namespace moq {

using ScriptBytes = std::vector<uint8_t>;

// One condition or action as it stands in its block: the type and the parameter values in file order (for
// a type 30 action the group count first, then the groups it holds).
struct ScriptEntry {
  int32_t type = 0;
  std::vector<int32_t> values;
  bool operator==(const ScriptEntry&) const = default;
};

// A block taken apart: its entries, and whether every entry its count announced was read whole. `end` is
// where reading stopped.
struct ScriptDecoded {
  int32_t trigger = 0;  // condition blocks only
  int32_t count = 0;
  std::vector<ScriptEntry> entries;
  bool complete = true;
  // The reading stopped at a type without a table row.
  bool unknownType = false;
  size_t end = 0;
};

class ScriptBlockReader {
 public:
  ScriptBlockReader(const ScriptBytes& block, size_t position) : block_(block), position_(position) {}

  size_t position() const { return position_; }
  size_t remaining() const { return position_ < block_.size() ? block_.size() - position_ : 0; }

  // A parameter of 1 byte (unsigned) or 2 bytes (signed, big-endian); nothing, with nothing consumed,
  // when it does not fit or the size is neither.
  std::optional<int32_t> read(int size);
  // Every parameter of the row appended to `values`; false, with nothing consumed, when they do not fit.
  bool readRow(const ScriptParamRow& row, std::vector<int32_t>& values);
  // The parameters of an action of that type (the caller has read the type byte). Type 30 reads its
  // group count and then as many whole groups as the count asks for and the block holds; false when the
  // block held fewer, or when any other row did not fit.
  bool readAction(int type, std::vector<int32_t>& values);

 private:
  const ScriptBytes& block_;
  size_t position_;
};

// All conditions of a condition block, from its count at offset 1.
ScriptDecoded decodeScriptConditions(const ScriptBytes& block);
// All actions of an action block, from its count at offset 0.
ScriptDecoded decodeScriptActions(const ScriptBytes& block);

}  // namespace moq
