// Writes "AIData.bin" from its parts: the condition and action schemas (which value kinds follow each
// type id), then the AI types with their states and blocks. Each condition and action carries its
// values as they are, and the writer lays them out by the kinds of its type's schema entry, so a source
// never deals in pool indices. Tests, the fuzz corpus and the "ai-data" format build their files with it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct AIDataSource {
  // One parameter value: an integer for kinds 0, 2 and 4, a string for 1 and 3, a list for 5 (exactly
  // two values) and 6.
  using Value = std::variant<int32_t, std::string, std::vector<int32_t>>;

  struct SchemaEntry {
    int id = 0;
    std::vector<int> elements;  // kind codes in file order; codes outside 0..6 take no value
  };
  struct Record {
    int type = 0;
    std::vector<Value> values;  // one per element of a known kind of the type's schema entry
  };
  struct Cond : Record {
    int orNext = 0;  // non-zero joins the condition to the next one by OR
  };
  struct Block {
    std::vector<Cond> conds;
    std::vector<Record> actions;
    std::vector<Record> elseActions;
  };
  struct State {
    std::string name;
    std::vector<Block> blocks;
  };
  struct AIType {
    std::string name;
    std::vector<State> states;
  };

  // File order; a later entry with the same id is the one the values follow.
  std::vector<SchemaEntry> condTypes;
  std::vector<SchemaEntry> actionTypes;
  std::vector<AIType> aiTypes;
};

// The kinds a value of each code must be given as. None for codes that read nothing.
enum class AIValueKind { None, Int32, Int16, String, Pair, List };
AIValueKind aiValueKindOf(int elementCode);

// Throws ContentError for a record whose values do not match its type's schema entry (count or kind),
// a value its encoding cannot hold, or a count or string too long for the file.
engine::Bytes writeAIData(const AIDataSource& data);

}  // namespace content
