/*
 * Reads the type catalogue, then every group's controls, from one stream and answers lookups from
 * the resulting tables. The catalogue has to come first, because a record's values carry no kind
 * codes and can only be decoded through its type. Each value goes into a pool shared by all
 * records, and the record keeps its find index, so types, records and pools belong together and
 * are filled and cleared as one. Any failure empties them all, so a query never sees half a file.
 * Queries hand out pointers and references into the tables, which the next load invalidates.
 */
#include "component/ui/UIControlData.h"

#include <bit>
#include <unordered_map>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "component/ui/UIFileRead.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

// The string getters return a reference, so their neutral value needs storage that outlives the
// call; a temporary would dangle.
const std::string kNoText;

}  // namespace

// The value-to-find-index side of the pools, needed only while reading: a value met again reuses the
// find index it got first.
struct UIControlData::Pools {
  std::unordered_map<int32_t, int> ints;
  std::unordered_map<uint32_t, int> uints;
  std::unordered_map<uint32_t, int> floats;  // by bit pattern: values come from integers / 100, never -0 or NaN
  std::unordered_map<std::string_view, int> strings;  // views into the stream, alive while it is read

  // The pool's size before the insertion is the index the new value will get. With three values in
  // the pool, a new key is mapped to 3 and its value becomes element 3; the same key met later
  // returns 3 and the pool stays as it is. This holds only while each map is used with one and the
  // same pool.
  template <class Map, class Key, class Value>
  static int findIndex(Map& map, Key key, std::vector<Value>& pool, Value value) {
    const auto [it, added] = map.try_emplace(key, int(pool.size()));
    if (added) pool.push_back(std::move(value));
    return it->second;
  }
};

void UIControlData::clearControlData() {
  types_.clear();
  groups_.clear();
  intPool_.clear();
  uintPool_.clear();
  floatPool_.clear();
  stringPool_.clear();
}

void UIControlData::initUIControlDataWithFile(const std::string& path) {
  InputStream in(path);
  initUIControlDataWithStream(in, path);
}

void UIControlData::initUIControlDataWithStream(InputStream& in, const std::string& path) {
  clearControlData();
  // The tables are already cleared here, so returning early leaves them empty rather than holding
  // the previous file.
  if (!hasContent(in, path)) return;
  std::string reason, warning;
  // A true result alone is not enough: the stream's failure flag is tested as well before the
  // tables are kept.
  if (readControls(in, reason, warning) && !in.failed()) {
    // Editor content may rely on the last record of a name winning, so it does; it is only told.
    if (!warning.empty()) engine::log("LoadFile :%s %s", path.c_str(), warning.c_str());
    return;
  }
  clearControlData();
  // A reason is set only when a record does not fit the catalogue. Without one, a count was
  // refused or the stream failed, so the stream itself is passed to the log.
  if (reason.empty()) {
    logLoadFileMalformed(path, in);
  } else {
    logLoadFileFailed(path, reason);
  }
}

// The order of the stream is: type count, then per type its name, code count and codes; group
// count, then per group its name and control count; per control its name, type index, field count
// and values. Returns false with an empty reason when the stream is at fault.
bool UIControlData::readControls(InputStream& in, std::string& reason, std::string& warning) {
  const int typeCount = in.ReadJInt16();
  if (!in.checkCount(typeCount, 4)) return false;
  // A negative count is raised to 0 first, since converting it to size_t directly would ask for an
  // enormous vector. The counted loops below need no such step: a negative count just never enters
  // them.
  types_.resize(size_t(std::max(typeCount, 0)));
  for (UISourceControlType& type : types_) {
    type.name = readUIString(in);
    const int elementCount = in.ReadJInt16();
    if (!in.checkCount(elementCount, 2)) return false;
    for (int e = 0; e < elementCount; ++e) {
      const int code = in.ReadJInt16();
      type.elements.push_back(code);
      if (UISourceControlType::isFieldCode(code)) type.fieldKinds.push_back(code);
    }
  }

  // Lives only for this call, as its string keys point into the stream's data.
  Pools pools;
  size_t duplicates = 0;
  std::string firstDuplicate;
  const int groupCount = in.ReadJInt16();
  if (!in.checkCount(groupCount, 4)) return false;
  for (int g = 0; g < groupCount; ++g) {
    const std::string_view groupName = readUIString(in);
    // An empty group still counts: its form has a record map.
    UIControlRecordMap& records = groups_.try_emplace(std::string(groupName)).first->second;
    const int controlCount = in.ReadJInt16();
    if (!in.checkCount(controlCount, 4)) return false;
    for (int c = 0; c < controlCount; ++c) {
      const std::string_view controlName = readUIString(in);
      const int typeIndex = in.ReadJInt16();
      // Tested before the type index is used, so a value from a failed read is not reported as a
      // catalogue mismatch.
      if (in.failed()) return false;
      // A negative type ends the entry: the control has no record.
      if (typeIndex < 0) continue;
      // The quote opened before the group name is left open; each use adds the closing one.
      auto where = [&] { return "control \"" + std::string(controlName) + "\" of group \"" + std::string(groupName); };
      if (size_t(typeIndex) >= types_.size()) {
        reason = where() + "\" names control type " + std::to_string(typeIndex) + ", but the catalogue has " +
                 std::to_string(types_.size());
        return false;
      }
      const UISourceControlType& type = types_[size_t(typeIndex)];
      const int fieldCount = in.ReadJInt16();
      // The count covers listed codes, unknown ones included, hence the comparison with elements
      // and not fieldKinds. Fewer fields than the type lists is allowed: the later ones are simply
      // missing from the record.
      if (fieldCount > int(type.elements.size())) {
        reason = where() + "\" has " + std::to_string(fieldCount) + " fields, but its type \"" + type.name +
                 "\" lists " + std::to_string(type.elements.size());
        return false;
      }
      UISourceControlData record;
      record.typeIndex = typeIndex;
      // Here i walks the type's codes, not the record's fields. For codes 1, 9, 2 and a count of
      // 3, a text and an integer are read and 9 takes no bytes, so the record gets two find
      // indexes and the integer is field 1.
      for (int i = 0; i < fieldCount && !in.failed(); ++i) {
        switch (type.elements[size_t(i)]) {
          case UISourceControlType::Text: {
            const std::string_view text = readUIString(in);
            // The view serves as the lookup key, while the pool gets its own copy that stays valid
            // after the stream is gone.
            record.findIndexes.push_back(Pools::findIndex(pools.strings, text, stringPool_, std::string(text)));
            break;
          }
          case UISourceControlType::Int32: {
            const int32_t value = in.ReadJInt32();
            record.findIndexes.push_back(Pools::findIndex(pools.ints, value, intPool_, value));
            break;
          }
          case UISourceControlType::Int16:
          case UISourceControlType::Int16B: {
            // Widened to 32 bits, so a 5 read here and a 5 read as Int32 share one pool entry.
            const int32_t value = in.ReadJInt16();
            record.findIndexes.push_back(Pools::findIndex(pools.ints, value, intPool_, value));
            break;
          }
          case UISourceControlType::UInt32: {
            const uint32_t value = in.ReadJUInt32();
            record.findIndexes.push_back(Pools::findIndex(pools.uints, value, uintPool_, value));
            break;
          }
          case UISourceControlType::Fixed100: {
            // A stored 250 becomes 2.5.
            const float value = float(in.ReadJInt32()) / 100.0f;
            record.findIndexes.push_back(
                Pools::findIndex(pools.floats, std::bit_cast<uint32_t>(value), floatPool_, value));
            break;
          }
          default:
            break;
        }
      }
      if (in.failed()) return false;
      const auto [it, added] = records.insert_or_assign(std::string(controlName), std::move(record));
      // The counter moves only when a record was replaced, and the name is taken at the first
      // replacement. Three controls of one name count as 2.
      if (!added && duplicates++ == 0) firstDuplicate = where() + "\"";
    }
  }
  if (duplicates > 0) {
    // Handed back instead of logged, because the path is known only to the caller.
    warning = std::to_string(duplicates) + " controls are named twice in their group (the first is " + firstDuplicate +
              "): the last record of a name is kept";
  }
  return true;
}

// --- Queries

const UISourceControlType* UIControlData::getControlType(int typeIndex) const {
  if (typeIndex < 0 || size_t(typeIndex) >= types_.size()) return nullptr;
  return &types_[size_t(typeIndex)];
}

const UIControlRecordMap* UIControlData::getControlRecordMap(std::string_view form) const {
  const auto it = groups_.find(form);
  return it == groups_.end() ? nullptr : &it->second;
}

const UISourceControlData* UIControlData::getControlRecord(std::string_view form, std::string_view control) const {
  const UIControlRecordMap* records = getControlRecordMap(form);
  if (!records) return nullptr;
  const auto it = records->find(control);
  return it == records->end() ? nullptr : &it->second;
}

// A 0 can also be a stored value; fieldKind tells a missing field from a zero one.
int UIControlData::getControlIntDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < intPool_.size() ? intPool_[size_t(findIndex)] : 0;
}

uint32_t UIControlData::getControlUIntDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < uintPool_.size() ? uintPool_[size_t(findIndex)] : 0;
}

float UIControlData::getControlFloatDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < floatPool_.size() ? floatPool_[size_t(findIndex)] : 0.0f;
}

const std::string& UIControlData::getControlStringDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < stringPool_.size() ? stringPool_[size_t(findIndex)] : kNoText;
}

// Both lengths are checked because a record may hold fewer fields than its type: with kinds 1, 2,
// 5 and two find indexes, field 2 gives 0. Field codes start at 1, so 0 cannot be mistaken for
// one. A nonzero result also guarantees that the field is a valid position in findIndexes, which
// the typed reads below rely on when they index without a check.
int UIControlData::fieldKind(const UISourceControlData& record, int field) const {
  const UISourceControlType* type = getControlType(record.typeIndex);
  if (!type || field < 0 || size_t(field) >= record.findIndexes.size() || size_t(field) >= type->fieldKinds.size()) {
    return 0;
  }
  return type->fieldKinds[size_t(field)];
}

// These three kinds share the integer pool. An index of any other kind would point at an unrelated
// integer here.
int UIControlData::fieldInt(const UISourceControlData& record, int field) const {
  const int kind = fieldKind(record, field);
  if (kind != UISourceControlType::Int32 && kind != UISourceControlType::Int16 && kind != UISourceControlType::Int16B) {
    return 0;
  }
  return getControlIntDataByFindIndex(record.findIndexes[size_t(field)]);
}

uint32_t UIControlData::fieldUInt(const UISourceControlData& record, int field) const {
  if (fieldKind(record, field) != UISourceControlType::UInt32) return 0;
  return getControlUIntDataByFindIndex(record.findIndexes[size_t(field)]);
}

float UIControlData::fieldFloat(const UISourceControlData& record, int field) const {
  if (fieldKind(record, field) != UISourceControlType::Fixed100) return 0.0f;
  return getControlFloatDataByFindIndex(record.findIndexes[size_t(field)]);
}

// The reference points into the pool or at kNoText; copy the text if it must survive a reload.
const std::string& UIControlData::fieldString(const UISourceControlData& record, int field) const {
  if (fieldKind(record, field) != UISourceControlType::Text) return kNoText;
  return getControlStringDataByFindIndex(record.findIndexes[size_t(field)]);
}

}  // namespace kx
