// Writes "gamedata.bin" from its parts: type definitions (name and field kinds), then the records of
// every type in definition order, each with its links and one value per field in the field's encoding.
// Tests and the benchmark build their game data through it; the "gamedata" format builds JSON with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct GameDataSource {
  struct Field {
    std::string name;  // only in the sources: the file keeps the kinds alone
    int kind = 1;      // 0 string, 1 JInt32, 2 and 3 pair, 4 to 6 JInt16
    int reserved = 0;  // the second number of a field definition
  };
  struct Link {
    int type = 0;
    int index = 0;
    int value1 = 0;
    int value2 = 0;
  };
  // One field's value: `text` for kind 0, `a` for the integer kinds, `a` then `b` for pairs.
  struct Value {
    int32_t a = 0;
    int32_t b = 0;
    std::string text;
    static Value integer(int32_t value) { return {value, 0, {}}; }
    static Value pair(int32_t first, int32_t second) { return {first, second, {}}; }
    static Value string(std::string value) { return {0, 0, std::move(value)}; }
  };
  struct Record {
    std::vector<Link> links;
    std::vector<Value> values;
    std::optional<int> valueCount = std::nullopt;  // written in place of the field count when set
  };
  struct Type {
    std::string name;
    std::vector<Field> fields;
    std::vector<Record> records;
  };

  std::vector<Type> types;
  int reserved = 0;  // the number between the type definitions and the records
};

// Throws ContentError for a kind outside 0..6, a record whose values do not match its type's fields, or
// a value its encoding cannot hold.
engine::Bytes writeGameData(const GameDataSource& data);

}  // namespace content
