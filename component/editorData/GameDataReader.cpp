#include "component/editorData/GameDataReader.h"

#include <algorithm>
#include <cstring>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

constexpr int kKindCount = 7;

// Bytes of a value of a fixed-width kind; a text takes at least its 2-byte count.
uint32_t valueBytes(int kind) {
  switch (kind) {
    case EditorDataManager::Kind1Int32:
    case EditorDataManager::Kind2Pair:
    case EditorDataManager::Kind3Pair:
      return 4;
    default:
      return 2;
  }
}

int16_t int16At(const uint8_t* p) {
  return int16_t((p[0] << 8) | p[1]);
}

uint32_t uint32At(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, 4);
  return __builtin_bswap32(value);
}

}  // namespace

std::string_view GameDataReader::textAt(const uint8_t* file, uint32_t place) {
  // A negative count reads as an empty text, as InputStream reads strings.
  return {reinterpret_cast<const char*>(file + place + 2), size_t(std::max(int(int16At(file + place)), 0))};
}

GameDataReader::GameDataReader(InputStream& in, const std::string& path) : in_(in), path_(path) {}

bool GameDataReader::read() {
  const int typeCount = in_.ReadJInt16();
  // A type definition holds at least its name count and its field count.
  if (!in_.checkCount(typeCount, 4)) return false;
  for (int t = 0; t < typeCount && !in_.failed(); ++t) {
    if (!readTypeDefinition(t)) return false;
  }
  in_.ReadJInt16();  // a number the editor writes after the definitions; nothing reads it
  for (size_t t = 0; t < tables_.size() && !in_.failed(); ++t) readRecords(int(t), tables_[t]);
  if (in_.failed()) return false;
  return true;
}

bool GameDataReader::readTypeDefinition(int t) {
  EditorDataManager::TypeTable table;
  table.type.name = in_.ReadStringUTF8();
  const int fieldCount = in_.ReadJInt16();
  if (!in_.checkCount(fieldCount, 4)) return false;
  table.type.fieldKinds.reserve(size_t(std::max(fieldCount, 0)));
  for (int f = 0; f < fieldCount && !in_.failed(); ++f) {
    const int kind = in_.ReadJInt16();
    in_.ReadJInt16();  // the second number of a field definition; nothing reads it
    if (in_.failed()) return false;
    if (kind < 0 || kind >= kKindCount) {
      // A kind without a known width makes every byte after it unreadable.
      in_.fail();
      logLoadFileFailed(path_, "type " + std::to_string(t) + " field " + std::to_string(f) + " has kind " +
                                   std::to_string(kind) + ", not 0..6");
      reported_ = true;
      return false;
    }
    table.type.fieldKinds.push_back(uint8_t(kind));
  }
  tables_.push_back(std::move(table));
  return !in_.failed();
}

std::vector<GameDataReader::Segment> GameDataReader::segmentsOf(EditorDataManager::TypeTable& table) {
  const std::vector<uint8_t>& kinds = table.type.fieldKinds;
  table.referenceColumns.assign(kinds.size(), 0);
  table.referenceCount = 0;
  std::vector<Segment> segments;
  for (uint32_t f = 0; f < kinds.size(); ++f) {
    const bool text = kinds[f] == EditorDataManager::Kind0String;
    const bool pair = EditorDataManager::isPairKind(kinds[f]);
    if (text || pair) table.referenceColumns[f] = table.referenceCount++;
    if (text) {
      segments.push_back({{0, f, table.referenceColumns[f]}, 0, {}, {}, {}});
      continue;
    }
    if (segments.empty() || segments.back().bytes == 0) segments.push_back({});
    Segment& run = segments.back();
    const Slot slot{run.bytes, f, table.referenceColumns[f]};
    (pair ? run.pairs : kinds[f] == EditorDataManager::Kind1Int32 ? run.int32s : run.int16s).push_back(slot);
    run.bytes += valueBytes(kinds[f]);
  }
  return segments;
}

void GameDataReader::readRecords(int t, EditorDataManager::TypeTable& table) {
  const std::vector<uint8_t>& kinds = table.type.fieldKinds;
  const size_t fieldCount = kinds.size();
  const std::vector<Segment> segments = segmentsOf(table);
  uint32_t minRecordBytes = 4;  // link count and value count
  for (uint8_t kind : kinds) minRecordBytes += valueBytes(kind);
  const int recordCount = in_.ReadJInt16();
  if (!in_.checkCount(recordCount, minRecordBytes)) return;
  const size_t records = size_t(std::max(recordCount, 0));
  // Sized up front; every cell is written below.
  table.values.reset(new int32_t[records * fieldCount]);
  table.references.reset(new uint32_t[records * table.referenceCount]);
  int32_t* values = table.values.get();
  uint32_t* references = table.references.get();
  table.linkStart.resize(records + 1);
  table.linkStart[0] = 0;
  // The records are taken apart with a cursor of their own, so the position and bounds stay in registers. Each read
  // checks that its bytes are there; where one does not fit, the stream is moved to it and failed, just as its own
  // reads would have left it.
  const uint8_t* const start = in_.peek();
  const uint32_t startOffset = in_.position();
  const uint8_t* const end = start + in_.remaining();
  const uint8_t* p = start;
  const auto fits = [end](const uint8_t* at, size_t n) { return size_t(end - at) >= n; };
  const auto stopAt = [this, start](const uint8_t* at) {
    in_.Skip(at - start);
    in_.fail();
  };
  bool warned = false;
  for (size_t r = 0; r < records; ++r) {
    if (!fits(p, 2)) return stopAt(p);
    const int linkCount = int16At(p);
    p += 2;
    if (linkCount > 0) {
      const size_t bytes = size_t(linkCount) * 8;
      if (!fits(p, bytes)) return stopAt(p);
      const size_t first = table.links.size();
      table.links.resize(first + size_t(linkCount));
      for (EditorDataManager::LinkData* link = &table.links[first]; link != table.links.data() + table.links.size();
           ++link, p += 8) {
        *link = {int16At(p), int16At(p + 2), int16At(p + 4), int16At(p + 6)};
      }
    }
    table.linkStart[r + 1] = uint32_t(table.links.size());
    if (!fits(p, 2)) return stopAt(p);
    const int valueCount = int16At(p);
    p += 2;
    if (valueCount != int(fieldCount) && !warned) {
      // The values are read by the type's field list in any case; the count is only a hint.
      engine::log("LoadFile :%s type %d record %zu says %d values for %zu fields; reading %zu", path_.c_str(), t, r,
                  valueCount, fieldCount, fieldCount);
      warned = true;
    }
    for (const Segment& segment : segments) {
      if (segment.bytes == 0) {
        // The reference cell keeps where the text's count lies in the file; the count says how long it is.
        if (!fits(p, 2)) return stopAt(p);
        values[segment.text.field] = 0;
        references[segment.text.column] = startOffset + uint32_t(p - start);
        const uint32_t count = uint32_t(std::max(int(int16At(p)), 0));
        p += 2;
        if (!fits(p, count)) return stopAt(p);
        p += count;
        continue;
      }
      if (!fits(p, segment.bytes)) return stopAt(p);
      for (const Slot& slot : segment.int16s) values[slot.field] = int16At(p + slot.byteOffset);
      for (const Slot& slot : segment.int32s) values[slot.field] = int32_t(uint32At(p + slot.byteOffset));
      for (const Slot& slot : segment.pairs) {
        values[slot.field] = 0;
        references[slot.column] = uint32At(p + slot.byteOffset);
      }
      p += segment.bytes;
    }
    values += fieldCount;
    references += table.referenceCount;
  }
  in_.Skip(p - start);
  table.recordCount = int(records);
}

}  // namespace kx
