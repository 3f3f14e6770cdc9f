// Writes "teachData.bin" from its parts: the source types with their element kinds, then the tutorials,
// each a list of steps. A step carries its values as the file holds them, position by position, and the
// writer encodes each by the kind its source type gives that position, so a source never deals in pool
// indices. Tests, the fuzz corpus and the "teach-data" format build their files with it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct TeachDataSource {
  // One value: nothing (a position without a kind), an integer (kinds 1, 6 and 8, and kind 4 as its
  // hundredths), a string (kind 2), or a list: four integers for a rectangle (3), two for a pair (5),
  // two hundredths for a point (7).
  using Value = std::variant<std::monostate, int32_t, std::string, std::vector<int32_t>>;

  struct SourceType {
    std::string name;
    std::vector<int> elements;  // kind codes; codes outside 1..8 read nothing
  };
  struct Step {
    int sourceType = 0;
    std::vector<Value> values;  // the value count of the file is their number
  };

  std::vector<SourceType> sourceTypes;
  std::vector<std::vector<Step>> tutorials;
};

// How a value of each kind code is given; None for codes that read nothing.
enum class TeachValueKind { None, Int32, Int16, String, Rect, Pair, Point };
TeachValueKind teachValueKindOf(int kind);
// The number of integers a list value of the kind holds (0 for kinds that take no list).
size_t teachListLength(TeachValueKind kind);

// Throws ContentError for a step of a source type the file does not declare (its values could not be
// read back), a value that does not match the kind of its position, a value its encoding cannot hold,
// or a count or string too long for the file.
engine::Bytes writeTeachData(const TeachDataSource& data);

}  // namespace content
