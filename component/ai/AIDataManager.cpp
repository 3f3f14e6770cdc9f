#include "component/ai/AIDataManager.h"

#include <algorithm>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"

namespace kx {

namespace {

// The fewest bytes each item of the file can take, for checking a count before looping by it.
constexpr uint32_t kSchemaEntryBytes = 4;  // type id, element count
constexpr uint32_t kElementBytes = 2;
constexpr uint32_t kAITypeBytes = 4;  // name count, state count
constexpr uint32_t kStateBytes = 4;   // name count, block count
constexpr uint32_t kBlockBytes = 6;   // the three counts
constexpr uint32_t kCondBytes = 3;    // orNext, type id
constexpr uint32_t kActionBytes = 2;  // type id
constexpr uint32_t kListValueBytes = 4;

const std::string kNoString;
const std::vector<int> kNoList;

// A count of the file, or 0 when it is negative (nothing is read) or cannot fit in the bytes left
// (the stream has failed then).
int readCount(InputStream& in, uint32_t minItemBytes) {
  const int count = in.ReadJInt16();
  return in.checkCount(count, minItemBytes) ? std::max(count, 0) : 0;
}

}  // namespace

AIValuePool poolOfElement(int kind) {
  switch (kind) {
    case AIElementInt32:
    case AIElementInt16:
    case AIElementInt16B:
      return AIValuePool::Int;
    case AIElementString:
    case AIElementString3:
      return AIValuePool::String;
    case AIElementPair:
    case AIElementList:
      return AIValuePool::List;
    default:
      return AIValuePool::None;
  }
}

const char* poolName(AIValuePool pool) {
  switch (pool) {
    case AIValuePool::Int:
      return "an integer";
    case AIValuePool::String:
      return "a string";
    case AIValuePool::List:
      return "a list";
    case AIValuePool::None:
      break;
  }
  return "nothing";
}

void AIDataManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

void AIDataManager::initWithStream(InputStream& in, const std::string& path) {
  // A second load replaces the first, so AI ids keep meaning positions in the file that was loaded.
  *this = AIDataManager();
  if (!hasContent(in, path)) return;

  AIDataManager loaded;
  loaded.readSchema(in, loaded.condTypes_);
  loaded.readSchema(in, loaded.actionTypes_);
  loaded.readTypes(in);
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  *this = std::move(loaded);
}

void AIDataManager::readSchema(InputStream& in, std::map<int, AIBaseType>& table) {
  const int count = readCount(in, kSchemaEntryBytes);
  for (int i = 0; i < count && !in.failed(); ++i) {
    AIBaseType entry;
    entry.id = in.ReadJInt16();
    const int elementCount = readCount(in, kElementBytes);
    entry.elements.reserve(size_t(elementCount));
    for (int e = 0; e < elementCount; ++e) {
      const AIElementType kind = AIElementType(in.ReadJInt16());
      entry.elements.push_back(kind);
      if (poolOfElement(kind) != AIValuePool::None) entry.valueKinds.push_back(kind);
    }
    table[entry.id] = std::move(entry);
  }
}

void AIDataManager::readTypes(InputStream& in) {
  const int typeCount = readCount(in, kAITypeBytes);
  for (int t = 0; t < typeCount && !in.failed(); ++t) {
    AIType& type = aiTypes_.emplace_back();
    type.name = in.ReadStringUTF8();
    const int stateCount = readCount(in, kStateBytes);
    for (int s = 0; s < stateCount && !in.failed(); ++s) {
      AIState& state = type.states.emplace_back();
      state.name = in.ReadStringUTF8();
      const int blockCount = readCount(in, kBlockBytes);
      for (int b = 0; b < blockCount && !in.failed(); ++b) readBlock(in, state.blocks.emplace_back());
    }
  }
}

void AIDataManager::readBlock(InputStream& in, AICondActionBlock& block) {
  // All three counts come before the first item.
  const int condCount = in.ReadJInt16();
  const int actionCount = in.ReadJInt16();
  const int elseCount = in.ReadJInt16();
  if (!in.checkCount(int64_t(std::max(condCount, 0)) * kCondBytes +
                         int64_t(std::max(actionCount, 0) + std::max(elseCount, 0)) * kActionBytes,
                     1)) {
    return;
  }
  for (int c = 0; c < condCount && !in.failed(); ++c) {
    AICond& cond = block.conds.emplace_back();
    cond.orNext = in.ReadInt8();  // before the type id
    cond.type = in.ReadJInt16();
    readValues(in, condTypes_, cond);
  }
  for (std::vector<AIAction>* list : {&block.actions, &block.elseActions}) {
    const int count = list == &block.actions ? actionCount : elseCount;
    for (int a = 0; a < count && !in.failed(); ++a) {
      AIAction& action = list->emplace_back();
      action.type = in.ReadJInt16();
      readValues(in, actionTypes_, action);
    }
  }
}

void AIDataManager::readValues(InputStream& in, std::map<int, AIBaseType>& table, AIBase& record) {
  // A type the schema does not name reads nothing; its entry is made, empty, by the lookup.
  AIBaseType& type = table[record.type];
  type.id = record.type;
  const std::vector<AIElementType>& kinds = type.valueKinds;
  record.params.reserve(kinds.size());
  for (AIElementType kind : kinds) {
    if (in.failed()) return;
    switch (kind) {
      case AIElementInt32:
        record.params.push_back(int(intValues_.size()));
        intValues_.push_back(in.ReadJInt32());
        break;
      case AIElementInt16:
      case AIElementInt16B:
        record.params.push_back(int(intValues_.size()));
        intValues_.push_back(in.ReadJInt16());
        break;
      case AIElementString:
      case AIElementString3:
        record.params.push_back(int(stringValues_.size()));
        stringValues_.push_back(in.ReadStringUTF8());
        break;
      case AIElementPair: {
        record.params.push_back(int(listValues_.size()));
        const int first = in.ReadJInt32();
        const int second = in.ReadJInt32();
        listValues_.push_back({first, second});
        break;
      }
      case AIElementList: {
        record.params.push_back(int(listValues_.size()));
        std::vector<int>& list = listValues_.emplace_back();
        // The count is a JInt32; a negative one is an empty list that still takes its index.
        const int32_t count = in.ReadJInt32();
        if (!in.checkCount(count, kListValueBytes)) break;
        list.reserve(size_t(std::max(count, 0)));
        for (int32_t i = 0; i < count; ++i) list.push_back(in.ReadJInt32());
        break;
      }
    }
  }
}

const AIType* AIDataManager::getAIType(int aiID) const {
  return aiID >= 0 && size_t(aiID) < aiTypes_.size() ? &aiTypes_[size_t(aiID)] : nullptr;
}

const AICondType* AIDataManager::getCondType(int id) const {
  const auto found = condTypes_.find(id);
  return found == condTypes_.end() ? nullptr : &found->second;
}

const AIActionType* AIDataManager::getActionType(int id) const {
  const auto found = actionTypes_.find(id);
  return found == actionTypes_.end() ? nullptr : &found->second;
}

int AIDataManager::getIntValue(int index) const {
  return index >= 0 && size_t(index) < intValues_.size() ? intValues_[size_t(index)] : 0;
}

const std::string& AIDataManager::getStringValue(int index) const {
  return index >= 0 && size_t(index) < stringValues_.size() ? stringValues_[size_t(index)] : kNoString;
}

const std::vector<int>& AIDataManager::getListValue(int index) const {
  return index >= 0 && size_t(index) < listValues_.size() ? listValues_[size_t(index)] : kNoList;
}

}  // namespace kx
