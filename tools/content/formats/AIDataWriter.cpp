/*
 * Lays out an AIDataSource as bytes: the two schemas, then the AI types down to their single
 * conditions and actions. Each record is written as its type id followed by its values, encoded by
 * the codes of the schema entry for that id, so the schemas must describe the values given. A
 * value that is missing, left over or of the wrong kind throws ContentError with the place in
 * words, such as "AI type 0 state stand block 1 condition 0 parameter 1", and no bytes are
 * returned. aiValueKindOf is the one mapping from code to kind, which the JSON side uses too.
 */
#include "tools/content/formats/AIDataWriter.h"

#include <map>

#include "component/ai/AIDataManager.h"
#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

namespace {

using Schema = std::map<int, const AIDataSource::SchemaEntry*>;

// Holds pointers into the entry vector, which must neither change nor go away while the map is
// used. The last entry of an id wins, as it does for the readers.
Schema effectiveSchema(const std::vector<AIDataSource::SchemaEntry>& entries) {
  Schema schema;
  for (const AIDataSource::SchemaEntry& entry : entries) schema[entry.id] = &entry;
  return schema;
}

void writeSchema(OutputStream& out, const std::vector<AIDataSource::SchemaEntry>& entries) {
  out.WriteCount16(entries.size());
  // Entries are written as listed, repeated ids and codes that take no value included, so nothing
  // of the source's schema is lost.
  for (const AIDataSource::SchemaEntry& entry : entries) {
    out.WriteJInt16(entry.id);
    out.WriteCount16(entry.elements.size());
    for (int code : entry.elements) out.WriteJInt16(code);
  }
}

const char* kindName(AIValueKind kind) {
  switch (kind) {
    // Both widths share one text because both are given as an int32_t.
    case AIValueKind::Int32:
    case AIValueKind::Int16:
      return "an integer";
    case AIValueKind::String:
      return "a string";
    case AIValueKind::Pair:
      return "a list of two integers";
    case AIValueKind::List:
      return "a list";
    case AIValueKind::None:
      break;
  }
  return "nothing";
}

void writeValue(OutputStream& out, AIValueKind kind, const AIDataSource::Value& value, const std::string& where) {
  // Testing first means the std::get calls below cannot fail, and a wrong value is reported with
  // its place instead of as a bare variant error. None would fall to the integer case, but
  // writeRecord skips it beforehand.
  const bool fits = kind == AIValueKind::String ? std::holds_alternative<std::string>(value)
                    : kind == AIValueKind::Pair || kind == AIValueKind::List
                        ? std::holds_alternative<std::vector<int32_t>>(value)
                        : std::holds_alternative<int32_t>(value);
  if (!fits) throw ContentError(where + ": expected " + kindName(kind));
  switch (kind) {
    case AIValueKind::Int32:
      out.WriteJInt32(std::get<int32_t>(value));
      break;
    case AIValueKind::Int16:
      out.WriteJInt16(std::get<int32_t>(value));
      break;
    case AIValueKind::String:
      out.WriteStringUTF8(std::get<std::string>(value));
      break;
    case AIValueKind::Pair: {
      const std::vector<int32_t>& pair = std::get<std::vector<int32_t>>(value);
      // A pair goes out without a count, so any other length would shift the rest of the file for
      // its reader.
      if (pair.size() != 2) throw ContentError(where + ": expected a list of two integers");
      out.WriteJInt32(pair[0]);
      out.WriteJInt32(pair[1]);
      break;
    }
    case AIValueKind::List: {
      const std::vector<int32_t>& list = std::get<std::vector<int32_t>>(value);
      out.WriteCount32(list.size());
      for (int32_t item : list) out.WriteJInt32(item);
      break;
    }
    case AIValueKind::None:
      break;
  }
}

void writeRecord(OutputStream& out, const Schema& schema, const AIDataSource::Record& record,
                 const std::string& where) {
  out.WriteJInt16(record.type);
  const auto found = schema.find(record.type);
  // Counts the values used up, which is not the position among the codes. With codes [0, 9, 1] and
  // values 5 and "a", 5 goes to code 0, 9 is passed over and "a" goes to code 1, leaving next at
  // 2.
  size_t next = 0;
  if (found != schema.end()) {
    for (int code : found->second->elements) {
      const AIValueKind kind = aiValueKindOf(code);
      if (kind == AIValueKind::None) continue;
      if (next >= record.values.size()) {
        throw ContentError(where + ": type " + std::to_string(record.type) + " needs a value at parameter " +
                           std::to_string(next));
      }
      writeValue(out, kind, record.values[next], where + " parameter " + std::to_string(next));
      ++next;
    }
  }
  // Values left over would otherwise vanish silently. For a type without a schema entry next is
  // still 0, so a single value is already too many.
  if (next < record.values.size()) {
    throw ContentError(where + ": type " + std::to_string(record.type) + " takes " + std::to_string(next) +
                       " values, " + std::to_string(record.values.size()) + " given");
  }
}

}  // namespace

// Two codes each lead to Int16 and to String. The original code is what the schema stores; the
// kind only decides how a value is given and encoded.
AIValueKind aiValueKindOf(int elementCode) {
  switch (elementCode) {
    case kx::AIElementInt32:
      return AIValueKind::Int32;
    case kx::AIElementInt16:
    case kx::AIElementInt16B:
      return AIValueKind::Int16;
    case kx::AIElementString:
    case kx::AIElementString3:
      return AIValueKind::String;
    case kx::AIElementPair:
      return AIValueKind::Pair;
    case kx::AIElementList:
      return AIValueKind::List;
    default:
      return AIValueKind::None;
  }
}

engine::Bytes writeAIData(const AIDataSource& data) {
  const Schema conds = effectiveSchema(data.condTypes);
  const Schema actions = effectiveSchema(data.actionTypes);
  OutputStream out;
  writeSchema(out, data.condTypes);
  writeSchema(out, data.actionTypes);
  out.WriteCount16(data.aiTypes.size());
  for (size_t t = 0; t < data.aiTypes.size(); ++t) {
    const AIDataSource::AIType& type = data.aiTypes[t];
    out.WriteStringUTF8(type.name);
    out.WriteCount16(type.states.size());
    for (const AIDataSource::State& state : type.states) {
      out.WriteStringUTF8(state.name);
      out.WriteCount16(state.blocks.size());
      for (size_t b = 0; b < state.blocks.size(); ++b) {
        const AIDataSource::Block& block = state.blocks[b];
        // Names the block by positions and state name; the loops below add the record and
        // writeRecord adds the parameter.
        const std::string where =
            "AI type " + std::to_string(t) + " state " + state.name + " block " + std::to_string(b);
        // The three counts go together before any record, because the reader sizes all three lists
        // before it reads the first condition.
        out.WriteCount16(block.conds.size());
        out.WriteCount16(block.actions.size());
        out.WriteCount16(block.elseActions.size());
        for (size_t c = 0; c < block.conds.size(); ++c) {
          out.WriteInt8(block.conds[c].orNext);  // before the type id
          writeRecord(out, conds, block.conds[c], where + " condition " + std::to_string(c));
        }
        for (size_t a = 0; a < block.actions.size(); ++a) {
          writeRecord(out, actions, block.actions[a], where + " action " + std::to_string(a));
        }
        // Else-actions follow the actions directly and are numbered from 0 again in messages; only
        // the count above marks where they begin.
        for (size_t a = 0; a < block.elseActions.size(); ++a) {
          writeRecord(out, actions, block.elseActions[a], where + " else-action " + std::to_string(a));
        }
      }
    }
  }
  return out.take();
}

}  // namespace content
