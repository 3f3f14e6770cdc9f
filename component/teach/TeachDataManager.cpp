/*
 * Loads tutorial steps from a binary stream into pools of distinct values and answers lookups by
 * tutorial, step and element. Source types are read first, because their lists of kinds tell how
 * each later step value is stored. A Reader fills a separate manager in which a step holds only
 * pool indices, and the result replaces the current data once the stream has been read without
 * failure. The getters turn a position into a pool index through valueIndex and give a fallback
 * where there is none.
 */
#include "component/teach/TeachDataManager.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

// The fewest bytes each item of the file can take, for checking a count before looping by it.
constexpr uint32_t kSourceTypeBytes = 4;  // name count, element count
constexpr uint32_t kElementBytes = 2;
constexpr uint32_t kTeachBytes = 2;  // step count
constexpr uint32_t kStepBytes = 4;   // source-type index, value count

// Getters that return references hand out these shared objects for positions that do not exist, so
// they must outlive every caller.
const TeachData kNoStep;
const std::string kNoString;
const std::vector<int> kNoPair{-1, -1};

// A JInt16 count of the file, or 0 when it is negative (nothing is read) or cannot fit in the bytes
// left (the stream has failed then).
int readCount(InputStream& in, uint32_t minItemBytes) {
  const int count = in.ReadJInt16();
  return in.checkCount(count, minItemBytes) ? std::max(count, 0) : 0;
}

}  // namespace

// A step may hold more values than its source type has elements; the -1 given for the extra
// positions leads readValue to its default case.
int SourceTeachType::operator[](int position) const {
  return position >= 0 && size_t(position) < elements.size() ? elements[size_t(position)] : -1;
}

// The loading pass: the lookups that deduplicate the pools live only as long as it does.
struct TeachDataManager::Reader {
  Reader(TeachDataManager& into, InputStream& in, const std::string& path) : data(into), in(in), path(path) {}

  void read() {
    readSourceTypes();
    const int teachCount = readCount(in, kTeachBytes);
    for (int t = 0; t < teachCount && !in.failed() && !stopped; ++t) {
      std::vector<TeachData> steps;
      const int stepCount = readCount(in, kStepBytes);
      for (int s = 0; s < stepCount && !in.failed() && !stopped; ++s) readStep(t, s, steps.emplace_back());
      // A tutorial cut short by a step of an undeclared source type is not kept half.
      if (!stopped) data.teaches_.push_back(std::move(steps));
    }
  }

  void readSourceTypes() {
    const int count = readCount(in, kSourceTypeBytes);
    for (int i = 0; i < count && !in.failed(); ++i) {
      SourceTeachType& type = data.sourceTypes_.emplace_back();
      type.name = in.ReadStringUTF8();
      const int elementCount = readCount(in, kElementBytes);
      type.elements.reserve(size_t(elementCount));
      // Kinds are stored unchecked; one that readValue does not know is treated there like a
      // missing kind.
      for (int e = 0; e < elementCount; ++e) type.elements.push_back(SourceTeachType::BaseElementType(in.ReadJInt16()));
    }
  }

  void readStep(int teach, int step, TeachData& record) {
    record.sourceType = in.ReadJInt16();
    // This count is not checked against the bytes left, since values without a kind take none;
    // readValue limits those instead.
    const int valueCount = std::max(in.ReadJInt16(), 0);
    if (in.failed()) return;
    const SourceTeachType* type = data.getSourceType(record.sourceType);
    if (!type) {
      // The sizes of its values are unknown, so nothing after it can be read.
      engine::log("LoadFile :%s tutorial %d step %d names source type %d of %d: the tutorials from %d on are lost",
                  path.c_str(), teach, step, record.sourceType, data.getSourceTypeCount(), teach);
      // Unlike a stream failure, which discards the whole load, this only ends the reading: the
      // tutorials completed before this one are kept.
      stopped = true;
      return;
    }
    for (int position = 0; position < valueCount && !in.failed(); ++position) {
      record.values.push_back(readValue((*type)[position]));
    }
  }

  // The pool index of the value at a position of this kind; 0, reading nothing, for no kind.
  int readValue(int kind) {
    switch (kind) {
      case SourceTeachType::Int:
        return intIndex(in.ReadJInt32());
      case SourceTeachType::ListChoice:
      case SourceTeachType::NodeAction:
        return intIndex(in.ReadJInt16());
      case SourceTeachType::String:
        return indexOf(strings, data.stringValues_, in.ReadStringUTF8());
      // The four reads go into locals because the order matters and C++ does not fix the order in
      // which function arguments are evaluated. The tuple serves as the map key because it has the
      // ordering std::map needs.
      case SourceTeachType::Rect: {
        const float x = float(in.ReadJInt32());
        const float y = float(in.ReadJInt32());
        const float w = float(in.ReadJInt32());
        const float h = float(in.ReadJInt32());
        return indexOf(rects, data.rectValues_, engine::Rect(x, y, w, h), std::make_tuple(x, y, w, h));
      }
      case SourceTeachType::Float:
        // Stored in hundredths: 150 in the file becomes 1.5.
        return indexOf(floats, data.floatValues_, float(in.ReadJInt32()) / 100.0f);
      case SourceTeachType::AniPair: {
        const int file = in.ReadJInt16();
        const int action = in.ReadJInt16();
        return indexOf(pairs, data.aniValues_, std::vector<int>{file, action}, std::make_pair(file, action));
      }
      case SourceTeachType::Vec2: {
        const float x = float(in.ReadJInt32()) / 100.0f;
        const float y = float(in.ReadJInt32()) / 100.0f;
        return indexOf(points, data.vec2Values_, engine::Vec2(x, y), std::make_pair(x, y));
      }
      default:
        // Such values consume no bytes, so the stream would never run out and stop a file that
        // declares huge numbers of them. The limit counts over the whole load, not per step.
        if (++valuesWithoutKind > kMaxValuesWithoutKind) {
          tooManyWithoutKind = true;
          in.fail();
        }
        return 0;
    }
  }

  int intIndex(int value) { return indexOf(ints, data.intValues_, value); }

  // Gives the index of an equal value already in the pool, or appends the value. With the pool {7,
  // 9}, the value 9 returns 1 and adds nothing, while 4 is entered in the lookup as 2, the size
  // before the push, and becomes the third entry.
  template <class Key, class Value>
  static int indexOf(std::map<Key, int>& lookup, std::vector<Value>& pool, Value value, const Key& key) {
    const auto [found, added] = lookup.emplace(key, int(pool.size()));
    if (added) pool.push_back(std::move(value));
    return found->second;
  }
  template <class Value>
  static int indexOf(std::map<Value, int>& lookup, std::vector<Value>& pool, Value value) {
    // The key is copied first because the value is moved from in the call below.
    const Value key = value;
    return indexOf(lookup, pool, std::move(value), key);
  }

  TeachDataManager& data;
  InputStream& in;
  // Held by reference, like the manager and the stream, so all three must outlive the reader.
  const std::string& path;
  bool stopped = false;
  bool tooManyWithoutKind = false;
  int valuesWithoutKind = 0;
  std::map<int, int> ints;  // kinds 1, 6 and 8 together
  std::map<std::string, int> strings;
  std::map<float, int> floats;
  std::map<std::pair<float, float>, int> points;
  std::map<std::tuple<float, float, float, float>, int> rects;
  std::map<std::pair<int, int>, int> pairs;
};

void TeachDataManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

// The old data is dropped before anything is read, so a load that fails leaves the manager empty
// rather than with the former file's tutorials. Loading into a second manager keeps partly read
// data out of this one.
void TeachDataManager::initWithStream(InputStream& in, const std::string& path) {
  *this = TeachDataManager();
  if (!hasContent(in, path)) return;

  TeachDataManager loaded;
  Reader reader(loaded, in, path);
  reader.read();
  // Has to be tested before in.failed(): exceeding the limit also fails the stream, and the file
  // would otherwise be reported as malformed.
  if (reader.tooManyWithoutKind) {
    logLoadFileFailed(path, "holds more than " + std::to_string(kMaxValuesWithoutKind) +
                                " values at positions their source type gives no kind");
    return;
  }
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  *this = std::move(loaded);
}

// -1 means no such tutorial, while 0 is a tutorial without steps.
int TeachDataManager::getTeachDataCountByIndex(int teach) const {
  return teach >= 0 && size_t(teach) < teaches_.size() ? int(teaches_[size_t(teach)].size()) : -1;
}

const TeachData& TeachDataManager::getTeachDataByIndex(int teach, int step) const {
  // The count of -1 for an unknown tutorial makes this comparison true for any step, so one test
  // rejects both bad indices before the vectors are accessed.
  if (step < 0 || step >= getTeachDataCountByIndex(teach)) return kNoStep;
  return teaches_[size_t(teach)][size_t(step)];
}

int TeachDataManager::getTeachDataSourceTypeByIndex(int teach, int step) const {
  return getTeachDataByIndex(teach, step).sourceType;
}

bool TeachDataManager::checkIndexVaild(int teach, int step, int element) const {
  if (step < 0 || step >= getTeachDataCountByIndex(teach) || element < 0) return false;
  return size_t(element) < teaches_[size_t(teach)][size_t(step)].values.size();
}

// The pointer goes into the vector, so it holds only until the data is loaded again. While steps
// are being read it stays valid, as all source types were added before.
const SourceTeachType* TeachDataManager::getSourceType(int index) const {
  return index >= 0 && size_t(index) < sourceTypes_.size() ? &sourceTypes_[size_t(index)] : nullptr;
}

// The -1 for a bad position needs no check in the getters: poolEntry finds nothing at it, and they
// use their fallback.
int TeachDataManager::valueIndex(int teach, int step, int element) const {
  if (!checkIndexVaild(teach, step, element)) return -1;
  return teaches_[size_t(teach)][size_t(step)].values[size_t(element)];
}

namespace {

// The pool entry at `index`, or null for an index the pool does not hold.
template <class Value>
const Value* poolEntry(const std::vector<Value>& pool, int index) {
  return index >= 0 && size_t(index) < pool.size() ? &pool[size_t(index)] : nullptr;
}

// Returns a copy; the string and animation getters use poolEntry directly because they return
// references into the pool.
template <class Value>
Value entryOr(const std::vector<Value>& pool, int index, Value fallback) {
  const Value* entry = poolEntry(pool, index);
  return entry ? *entry : fallback;
}

}  // namespace

// The element's kind is not checked here or in the getters below. The caller must choose the
// getter that fits it, because the same index means a different value in another pool.
int TeachDataManager::getTeachIntDataBy(int teach, int step, int element) const {
  return entryOr(intValues_, valueIndex(teach, step, element), 0);
}

// The reference points into the pool, so it must not be kept across another load.
const std::string& TeachDataManager::getTeachStringDataBy(int teach, int step, int element) const {
  const std::string* entry = poolEntry(stringValues_, valueIndex(teach, step, element));
  return entry ? *entry : kNoString;
}

float TeachDataManager::getTeachFloatDataBy(int teach, int step, int element) const {
  return entryOr(floatValues_, valueIndex(teach, step, element), 0.0f);
}

engine::Rect TeachDataManager::getTeachRectDataBy(int teach, int step, int element) const {
  return entryOr(rectValues_, valueIndex(teach, step, element), engine::Rect());
}

engine::Vec2 TeachDataManager::getTeachVec2DataBy(int teach, int step, int element) const {
  return entryOr(vec2Values_, valueIndex(teach, step, element), engine::Vec2());
}

// List choices share the integer pool, but the fallback is -1, so a missing choice differs from a
// stored 0.
int TeachDataManager::getTeachListDataBy(int teach, int step, int element) const {
  return entryOr(intValues_, valueIndex(teach, step, element), -1);
}

int TeachDataManager::getTeachActionDataBy(int teach, int step, int element) const {
  return entryOr(intValues_, valueIndex(teach, step, element), -1);
}

// The pair is {file, action}, or {-1, -1} when there is no entry, so both elements can be read
// without checking the size.
const std::vector<int>& TeachDataManager::getTeachAniDataBy(int teach, int step, int element) const {
  const std::vector<int>* entry = poolEntry(aniValues_, valueIndex(teach, step, element));
  return entry ? *entry : kNoPair;
}

}  // namespace kx
