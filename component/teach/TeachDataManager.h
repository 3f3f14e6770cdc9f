// The tutorials of "teachData.bin", read once at preload. A tutorial is a list of steps; each step
// belongs to a source type (tap, drag, wait, act on the mask, show the mask: the type's position in the
// file is also the id its callbacks are registered under) and carries one value per element of that
// type. The values themselves live in pools, one per kind, and a step keeps only their pool indices.
//
// The pools are deduplicated while loading: an equal value gets the index it got the first time, and a
// new one the pool's size, so each pool's indices run 0, 1, 2 ... in order of first appearance. Integers,
// list choices and node-action ids share the integer pool and its lookup, so the number 3 has one index
// whichever of the three kinds wrote it.
#pragma once

#include <string>
#include <vector>

#include "component/common/SingletonT.h"
#include "engine/core/Geometry.h"

namespace kx {

class InputStream;

struct SourceTeachType {
  // What a value is in the file and which pool holds it. Codes outside 1..8 read nothing, and a step's
  // value at such a position (or past the type's elements) holds index 0.
  enum BaseElementType : int {
    Int = 1,         // JInt32, integer pool
    String = 2,      // StringUTF8, string pool
    Rect = 3,        // four JInt32 x, y, width, height as they stand, rectangle pool
    Float = 4,       // JInt32 / 100, float pool
    AniPair = 5,     // two JInt16: UI animation file id, action; pair pool
    ListChoice = 6,  // JInt16, integer pool
    Vec2 = 7,        // two JInt32, each / 100, point pool
    NodeAction = 8,  // JInt16, integer pool
  };

  std::string name;  // kept from the file; nothing reads it at run time
  std::vector<BaseElementType> elements;

  // The kind at a position; -1 outside the list.
  int operator[](int position) const;
};

// One step: its source type's index and one pool index per value position.
struct TeachData {
  int sourceType = -1;
  std::vector<int> values;
};

class TeachDataManager : public SingletonT<TeachDataManager> {
 public:
  // A step may hold more values than its type has elements; those read nothing. Their number in a whole
  // file is bounded, so a few bytes cannot ask for gigabytes of empty values.
  static constexpr int kMaxValuesWithoutKind = 1 << 16;

  // Replaces everything loaded before. A missing, empty or truncated file is logged and leaves the
  // manager empty. A step whose source type the file does not declare ends the loading there: the
  // tutorials completed before it stay, the rest is logged as lost.
  void initWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);

  int getTeachDataCount() const { return int(teaches_.size()); }
  // Steps of the tutorial; -1 outside the list.
  int getTeachDataCountByIndex(int teach) const;
  // The step's source-type index; -1 when either index is outside its list.
  int getTeachDataSourceTypeByIndex(int teach, int step) const;
  // The step, or a shared empty record (source type -1, no values) outside the lists.
  const TeachData& getTeachDataByIndex(int teach, int step) const;
  // All three indices are 0 or more and inside their lists (element against the step's values).
  bool checkIndexVaild(int teach, int step, int element) const;

  // A step's value by kind, or the default when the indices are not valid or the pool lacks the index.
  int getTeachIntDataBy(int teach, int step, int element) const;                    // 0
  const std::string& getTeachStringDataBy(int teach, int step, int element) const;  // ""
  float getTeachFloatDataBy(int teach, int step, int element) const;                // 0
  engine::Rect getTeachRectDataBy(int teach, int step, int element) const;          // (0, 0, 0, 0)
  engine::Vec2 getTeachVec2DataBy(int teach, int step, int element) const;          // (0, 0)
  int getTeachListDataBy(int teach, int step, int element) const;                   // -1
  int getTeachActionDataBy(int teach, int step, int element) const;                 // -1
  // [UI animation file id, action]; [-1, -1] by default.
  const std::vector<int>& getTeachAniDataBy(int teach, int step, int element) const;

  int getSourceTypeCount() const { return int(sourceTypes_.size()); }
  // Null outside the list.
  const SourceTeachType* getSourceType(int index) const;
  const std::vector<SourceTeachType>& getSourceTypes() const { return sourceTypes_; }
  const std::vector<std::vector<TeachData>>& getTeaches() const { return teaches_; }

  // Sizes of the pools: how many distinct values of each the file holds.
  int intCounter() const { return int(intValues_.size()); }
  int stringCounter() const { return int(stringValues_.size()); }
  int floatCounter() const { return int(floatValues_.size()); }
  int vec2Counter() const { return int(vec2Values_.size()); }
  int rectCounter() const { return int(rectValues_.size()); }
  int aniCounter() const { return int(aniValues_.size()); }

 private:
  friend class SingletonT<TeachDataManager>;
  TeachDataManager() = default;

  struct Reader;

  // The pool index a value of the step holds, or -1 when the position does not name one.
  int valueIndex(int teach, int step, int element) const;

  std::vector<SourceTeachType> sourceTypes_;
  std::vector<std::vector<TeachData>> teaches_;
  // Indices are handed out densely from 0, so each pool is a vector indexed by them.
  std::vector<int> intValues_;
  std::vector<std::string> stringValues_;
  std::vector<float> floatValues_;
  std::vector<engine::Vec2> vec2Values_;
  std::vector<engine::Rect> rectValues_;
  std::vector<std::vector<int>> aniValues_;
};

}  // namespace kx
