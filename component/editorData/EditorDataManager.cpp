#include "component/editorData/EditorDataManager.h"

#include <algorithm>
#include <utility>

#include "component/editorData/GameDataPoolBuilder.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

constexpr int kKindCount = 7;

// The fewest bytes a value of each kind takes in the file, to bound record counts before the loop.
uint32_t minValueBytes(int kind) {
  switch (kind) {
    case EditorDataManager::Kind0String:
    case EditorDataManager::Kind4Int16:
    case EditorDataManager::Kind5Int16:
    case EditorDataManager::Kind6Int16:
      return 2;
    default:
      return 4;
  }
}

}  // namespace

// Reads the whole of "gamedata.bin" into fresh tables; the manager takes them only when the file was
// complete and well formed.
class GameDataReader {
 public:
  GameDataReader(InputStream& in, const std::string& path) : in_(in), path_(path), pools_(in.size()) {}

  bool read() {
    const int typeCount = in_.ReadJInt16();
    // A type definition holds at least its name count and its field count.
    if (!in_.checkCount(typeCount, 4)) return false;
    for (int t = 0; t < typeCount && !in_.failed(); ++t) {
      if (!readTypeDefinition(t)) return false;
    }
    in_.ReadJInt16();  // a number the editor writes after the definitions; nothing reads it
    for (size_t t = 0; t < tables_.size() && !in_.failed(); ++t) readRecords(int(t), tables_[t]);
    return !in_.failed();
  }

  std::vector<EditorDataManager::TypeTable>& tables() { return tables_; }
  GameDataPoolBuilder& pools() { return pools_; }
  // Whether the reader already logged why the file failed.
  bool reported() const { return reported_; }

 private:
  bool readTypeDefinition(int t) {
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

  void readRecords(int t, EditorDataManager::TypeTable& table) {
    const std::vector<uint8_t>& kinds = table.type.fieldKinds;
    const size_t fieldCount = kinds.size();
    uint32_t minRecordBytes = 4;  // link count and value count
    for (uint8_t kind : kinds) minRecordBytes += minValueBytes(kind);
    const int recordCount = in_.ReadJInt16();
    if (!in_.checkCount(recordCount, minRecordBytes)) return;
    const size_t records = size_t(std::max(recordCount, 0));
    table.valueIds.reserve(records * fieldCount);
    table.linkStart.reserve(records + 1);
    table.linkStart.push_back(0);
    bool warned = false;
    for (size_t r = 0; r < records; ++r) {
      const int linkCount = in_.ReadJInt16();
      if (!in_.checkCount(linkCount, 8)) return;
      for (int l = 0; l < linkCount; ++l) {
        EditorDataManager::LinkData link;
        link.type = int16_t(in_.ReadJInt16());
        link.index = int16_t(in_.ReadJInt16());
        link.value1 = int16_t(in_.ReadJInt16());
        link.value2 = int16_t(in_.ReadJInt16());
        table.links.push_back(link);
      }
      table.linkStart.push_back(uint32_t(table.links.size()));
      const int valueCount = in_.ReadJInt16();
      if (valueCount != int(fieldCount) && !warned && !in_.failed()) {
        // The values are read by the type's field list in any case; the count is only a hint.
        engine::log("LoadFile :%s type %d record %zu says %d values for %zu fields; reading %zu", path_.c_str(), t, r,
                    valueCount, fieldCount, fieldCount);
        warned = true;
      }
      for (uint8_t kind : kinds) table.valueIds.push_back(readValue(kind));
      if (in_.failed()) return;
    }
    table.recordCount = int(records);
  }

  uint32_t readValue(int kind) {
    switch (kind) {
      case EditorDataManager::Kind0String: {
        const int count = in_.ReadJInt16();
        if (count <= 0) return pools_.internString({});
        text_.resize(size_t(count));
        in_.ReadUInt8Array(reinterpret_cast<uint8_t*>(text_.data()), text_.size());
        return pools_.internString(text_);
      }
      case EditorDataManager::Kind1Int32:
        return pools_.internInt(in_.ReadJInt32());
      case EditorDataManager::Kind2Pair:
      case EditorDataManager::Kind3Pair: {
        const int a = in_.ReadJInt16();
        const int b = in_.ReadJInt16();
        return pools_.internPair(a, b);
      }
      default:
        return pools_.internInt(in_.ReadJInt16());
    }
  }

  InputStream& in_;
  const std::string& path_;
  std::vector<EditorDataManager::TypeTable> tables_;
  GameDataPoolBuilder pools_;
  std::string text_;
  bool reported_ = false;
};

void EditorDataManager::initGameDataWithFile(const std::string& path) {
  InputStream in(path);
  initGameDataWithStream(in, path);
}

void EditorDataManager::initGameDataWithStream(InputStream& in, const std::string& path) {
  types_.clear();
  intPool_.clear();
  pairPool_.clear();
  stringPool_.clear();
  if (!hasContent(in, path)) return;
  GameDataReader reader(in, path);
  if (!reader.read()) {
    if (!reader.reported()) logLoadFileMalformed(path, in);
    return;
  }
  types_ = std::move(reader.tables());
  intPool_ = std::move(reader.pools().ints());
  stringPool_ = std::move(reader.pools().strings());
  const std::vector<uint32_t>& pairs = reader.pools().pairs();
  pairPool_.reserve(pairs.size());
  for (uint32_t key : pairs) pairPool_.push_back({int16_t(key >> 16), int16_t(key & 0xFFFF)});
}

void EditorDataManager::initSystemVariatesAndQuestVarWithFile(const std::string& path) {
  InputStream in(path);
  initSystemVariatesAndQuestVarWithStream(in, path);
}

void EditorDataManager::initSystemVariatesAndQuestVarWithStream(InputStream& in, const std::string& path) {
  variateValues_.clear();
  variateKinds_.clear();
  if (!hasContent(in, path)) return;
  const int count = in.ReadJInt16();
  if (!in.checkCount(count, 2)) {
    logLoadFileMalformed(path, in);
    return;
  }
  const size_t n = size_t(std::max(count, 0));
  std::vector<int8_t> kinds(n, 0);
  for (size_t i = 0; i < n && !in.failed(); ++i) {
    // The index byte is read unsigned, so content with more than 128 variates can give kinds to
    // variates 128..255; for up to 128 variates this reads exactly as a signed byte would.
    const int index = in.ReadUInt8();
    const int kind = in.ReadInt8();
    if (size_t(index) < n) kinds[size_t(index)] = int8_t(kind);
  }
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  variateValues_.assign(n, 0);
  variateKinds_ = std::move(kinds);
}

const std::string& EditorDataManager::getString(int type, int record, int field) const {
  const uint32_t* id = valueId(type, record, field);
  return id && kindOf(type, field) == Kind0String ? stringPool_[*id] : emptyString_;
}

const void* EditorDataManager::getData(int type, int record, int field) const {
  const uint32_t* id = valueId(type, record, field);
  if (!id) return nullptr;
  const int kind = kindOf(type, field);
  if (kind == Kind0String) return &stringPool_[*id];
  if (isPairKind(kind)) return &pairPool_[*id];
  return &intPool_[*id];
}

int EditorDataManager::getDataCountByType(int type) const {
  const TypeTable* t = table(type);
  return t ? t->recordCount : 0;
}

int EditorDataManager::getElementCountByType(int type) const {
  const TypeTable* t = table(type);
  return t && t->recordCount > 0 ? int(t->type.fieldKinds.size()) : 0;
}

const EditorDataManager::GameDataType* EditorDataManager::getGameDataType(int type) const {
  const TypeTable* t = table(type);
  return t ? &t->type : nullptr;
}

int EditorDataManager::getLinkDataCount(int type, int record) const {
  const TypeTable* t = table(type);
  if (!t || record < 0 || record >= t->recordCount) return -1;
  return int(t->linkStart[size_t(record) + 1] - t->linkStart[size_t(record)]);
}

const EditorDataManager::LinkData* EditorDataManager::link(int type, int record, int index) const {
  const int count = getLinkDataCount(type, record);
  if (index < 0 || index >= count) return nullptr;
  const TypeTable& t = types_[size_t(type)];
  return &t.links[t.linkStart[size_t(record)] + uint32_t(index)];
}

int EditorDataManager::getLinkDataType(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->type : -1;
}

int EditorDataManager::getLinkDataIndex(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->index : -1;
}

int EditorDataManager::getLinkDataValue1(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->value1 : -1;
}

int EditorDataManager::getLinkDataValue2(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->value2 : -1;
}

int EditorDataManager::getSystemVariateValue(int index) const {
  return index >= 0 && size_t(index) < variateValues_.size() ? variateValues_[size_t(index)] : -1;
}

void EditorDataManager::setSystemVariateValue(int index, int value) {
  if (index < 0 || size_t(index) >= variateValues_.size()) return;
  variateValues_[size_t(index)] = int16_t(uint16_t(uint32_t(value)));
}

void EditorDataManager::changeSystemVariateValue(int index, int delta) {
  if (index < 0 || size_t(index) >= variateValues_.size()) return;
  int16_t& value = variateValues_[size_t(index)];
  value = int16_t(uint16_t(uint32_t(value) + uint32_t(delta)));
}

void EditorDataManager::clearAllSystemVariates() {
  variateValues_.assign(variateValues_.size(), 0);
}

void EditorDataManager::resetLocalLSystemVariates() {
  for (size_t i = 0; i < variateValues_.size(); ++i) {
    if (variateKinds_[i] > 1) variateValues_[i] = 0;
  }
}

int EditorDataManager::getSystemVariateKind(int index) const {
  return index >= 0 && size_t(index) < variateKinds_.size() ? variateKinds_[size_t(index)] : 0;
}

}  // namespace kx
