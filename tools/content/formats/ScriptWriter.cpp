/*
 * Turns scripts and texts into bytes, from single entries up to the whole file. The block writers
 * lay out entries by their parameter rows, the slot writers join finished blocks and texts into
 * one level's bytes, and writeScriptFile puts the slots of each section behind an offset table.
 * Raw slots pass through unchanged.
 */
#include "tools/content/formats/ScriptWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

namespace {

void writeValue(OutputStream& out, int size, int32_t value) {
  if (size == 1) {
    out.WriteUInt8(value);
  } else {
    out.WriteJInt16(value);
  }
}

void writeEntry(OutputStream& out, const moq::ScriptParamRow& row, const moq::ScriptEntry& entry) {
  out.WriteUInt8(entry.type);
  size_t v = 0;
  for (uint8_t size : row) {
    if (size == 0) break;
    // Values missing at the end are written as 0, so the entry keeps the full length of its row.
    writeValue(out, size, v < entry.values.size() ? entry.values[v] : 0);
    ++v;
  }
  // What lies past the row is the groups of a type 30 action, 2 bytes each.
  for (; v < entry.values.size(); ++v) out.WriteJInt16(entry.values[v]);
}

}  // namespace

engine::Bytes writeScriptSlot(const ScriptSource::Level& level) {
  if (level.rawScripts) return *level.rawScripts;
  OutputStream out;
  out.WriteCount16(level.scripts.size());
  for (const ScriptSource::Script& script : level.scripts) {
    out.WriteCount16(script.size());
    for (const ScriptSource::Step& step : script) {
      // The stored length leaves out the trigger and count bytes: a block of 8 bytes gives 6. A
      // script's conditions all come before its actions, hence two loops.
      out.WriteJInt32(int64_t(step.condition.size()) - 2);
      out.WriteUInt8Array(step.condition);
    }
    for (const ScriptSource::Step& step : script) {
      out.WriteJInt32(int64_t(step.action.size()) - 1);
      out.WriteUInt8Array(step.action);
    }
  }
  out.WriteUInt8Array(level.scriptPadding);
  return out.take();
}

engine::Bytes writeTextSlot(const ScriptSource::Level& level) {
  if (level.rawTexts) return *level.rawTexts;
  OutputStream out;
  out.WriteCount16(level.texts.size());
  for (const ScriptSource::Text& text : level.texts) {
    out.WriteArray1Int16(text.values);
    out.WriteStringUTF8(text.text);
  }
  out.WriteUInt8Array(level.textPadding);
  return out.take();
}

namespace {

// Slots are built first because the table before them needs their sizes. Slots of 10 and 4 bytes
// give the offsets 0, 10 and 14, counted from the first slot; the last one marks the end. levels
// must not exceed data.levels.size().
template <class SlotOf>
void writeSection(OutputStream& out, const ScriptSource& data, size_t levels, SlotOf slotOf) {
  std::vector<engine::Bytes> slots;
  for (size_t i = 0; i < levels; ++i) slots.push_back(slotOf(data.levels[i]));
  out.WriteCount16(slots.size());
  int64_t offset = 0;
  for (const engine::Bytes& slot : slots) {
    out.WriteJInt32(offset);
    offset += int64_t(slot.size());
  }
  out.WriteJInt32(offset);
  for (const engine::Bytes& slot : slots) out.WriteUInt8Array(slot);
}

}  // namespace

engine::Bytes writeScriptFile(const ScriptSource& data) {
  OutputStream out;
  writeSection(out, data, data.scriptLevelCount, writeScriptSlot);
  writeSection(out, data, data.textLevelCount, writeTextSlot);
  return out.take();
}

// The count is one byte, so callers keep to 255 entries. Each type must have a row, as it is
// dereferenced here.
moq::ScriptBytes writeConditionBlock(int trigger, const std::vector<moq::ScriptEntry>& conditions) {
  OutputStream out;
  out.WriteUInt8(trigger);
  out.WriteUInt8(int(conditions.size()));
  for (const moq::ScriptEntry& entry : conditions) writeEntry(out, *moq::scriptConditionRow(entry.type), entry);
  return out.take();
}

moq::ScriptBytes writeActionBlock(const std::vector<moq::ScriptEntry>& actions) {
  OutputStream out;
  out.WriteUInt8(int(actions.size()));
  for (const moq::ScriptEntry& entry : actions) writeEntry(out, *moq::scriptConductRow(entry.type), entry);
  return out.take();
}

}  // namespace content
