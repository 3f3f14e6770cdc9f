/*
 * Turns the raw bytes of a condition or action block into a list of entries. Both decode functions
 * go through decodeEntries, which reads the count, then for each entry a type byte and, through a
 * callback, its values. One ScriptBlockReader moves through the block for all of them. Entries
 * carry no length of their own, so the first unknown type or cut-short entry ends the decoding.
 */
#include "game/script/ScriptBlock.h"

#include <algorithm>

namespace moq {

std::optional<int32_t> ScriptBlockReader::read(int size) {
  if ((size != 1 && size != 2) || remaining() < size_t(size)) return std::nullopt;
  if (size == 1) return block_[position_++];
  // The cast to int16_t brings the sign back: bytes FF FE make 0xFFFE, which is -2.
  const auto value = int16_t(uint16_t(block_[position_] << 8 | block_[position_ + 1]));
  position_ += 2;
  return value;
}

bool ScriptBlockReader::readRow(const ScriptParamRow& row, std::vector<int32_t>& values) {
  const size_t start = position_;
  const size_t kept = values.size();
  for (uint8_t size : row) {
    if (size == 0) break;
    const std::optional<int32_t> value = read(size);
    if (!value) {
      // Values read before the failure are taken back too, so decodeEntries finds the entry empty
      // and drops it.
      position_ = start;
      values.resize(kept);
      return false;
    }
    values.push_back(*value);
  }
  return true;
}

bool ScriptBlockReader::readAction(int type, std::vector<int32_t>& values) {
  const ScriptParamRow* row = scriptConductRow(type);
  if (!row || !readRow(*row, values)) return false;
  if (type != kScriptMultiWalkType) return true;
  // The count comes from the file: only the groups that are really there are read.
  const int32_t wanted = values.back();
  const size_t groupBytes = size_t(kScriptWalkValues) * 2;
  // Fixing the number of groups beforehand is what makes the unchecked *read(2) below valid. With
  // 30 bytes left and 14 per group, a count of 3 reads two groups and answers false.
  const int32_t held = int32_t(remaining() / groupBytes);
  const int32_t groups = wanted <= 0 ? 0 : std::min(wanted, held);
  for (int32_t g = 0; g < groups; ++g) {
    for (int v = 0; v < kScriptWalkValues; ++v) values.push_back(*read(2));
  }
  return wanted <= held;
}

namespace {

template <class RowOf, class ReadEntry>
void decodeEntries(const ScriptBytes& block, size_t countAt, ScriptDecoded& out, RowOf rowOf, ReadEntry readEntry) {
  ScriptBlockReader reader(block, countAt);
  const std::optional<int32_t> count = reader.read(1);
  out.count = count.value_or(0);
  out.complete = count.has_value();
  for (int32_t i = 0; out.complete && i < out.count; ++i) {
    const std::optional<int32_t> type = reader.read(1);
    if (!type) {
      out.complete = false;
      break;
    }
    ScriptEntry entry{*type, {}};
    // Must come before readEntry, whose condition callback dereferences the row unchecked.
    if (!rowOf(*type)) {
      out.unknownType = true;
      out.complete = false;
      break;
    }
    const bool whole = readEntry(reader, entry);
    // A cut-short action that still holds something (the walks of a type 30 that fit) is kept.
    if (whole || !entry.values.empty()) out.entries.push_back(std::move(entry));
    if (!whole) out.complete = false;
  }
  out.end = reader.position();
}

}  // namespace

ScriptDecoded decodeScriptConditions(const ScriptBytes& block) {
  ScriptDecoded out;
  // An empty block gives trigger 0; the count at offset 1 then cannot be read, so the result is
  // incomplete.
  out.trigger = block.empty() ? 0 : block[0];
  decodeEntries(block, 1, out, scriptConditionRow, [](ScriptBlockReader& reader, ScriptEntry& entry) {
    return reader.readRow(*scriptConditionRow(entry.type), entry.values);
  });
  return out;
}

ScriptDecoded decodeScriptActions(const ScriptBytes& block) {
  ScriptDecoded out;
  decodeEntries(block, 0, out, scriptConductRow, [](ScriptBlockReader& reader, ScriptEntry& entry) {
    return reader.readAction(entry.type, entry.values);
  });
  return out;
}

}  // namespace moq
