/*
 * Converts AI data from bytes to AIDataSource, from there to JSON, and from JSON back to
 * AIDataSource, which writeAIData can then turn into bytes. Both ways in read the two schemas
 * first and make them into maps by type id, since a condition or action does not say itself how
 * many values it has or of what kind. valueKinds answers that question for the byte reader and the
 * JSON reader alike, so both follow one rule. The way out to JSON needs no schema: it goes by the
 * alternative each value holds. Input that does not fit is refused at the JSON node concerned.
 */
#include "tools/content/formats/AIDataJson.h"

#include <map>

#include "tools/content/formats/AISignatures.h"
#include "tools/content/formats/FormatSupport.h"

namespace content {

namespace {

using Schema = std::map<int, std::vector<int>>;

// Assignment lets the last entry of an id win: with id 9 listed first as [0] and later as [0, 0],
// type 9 takes two integers. The entry list itself keeps both, so a dump loses nothing.
Schema effectiveSchema(const std::vector<AIDataSource::SchemaEntry>& entries) {
  Schema schema;
  for (const AIDataSource::SchemaEntry& entry : entries) schema[entry.id] = entry.elements;
  return schema;
}

// The element codes that take a value, in order, for a type id; none when the schema lacks the id.
std::vector<AIValueKind> valueKinds(const Schema& schema, int type) {
  // The result can be shorter than the entry's elements, because codes that read nothing are
  // dropped: [0, 9, 1] gives Int32 and String. Parameter numbers in this file count these kinds,
  // not the raw elements.
  std::vector<AIValueKind> kinds;
  const auto found = schema.find(type);
  if (found == schema.end()) return kinds;
  for (int code : found->second) {
    if (aiValueKindOf(code) != AIValueKind::None) kinds.push_back(aiValueKindOf(code));
  }
  return kinds;
}

// One table serves both directions: addElements searches it by code and elementCode by name. A new
// row therefore changes what is written as well as what is accepted, and codes and names must both
// stay unique.
struct ElementName {
  int code;
  const char* name;
};
// Codes 3 and 4 read like 1 and 2; the editor alone tells them apart, so they keep their number.
constexpr ElementName kElementNames[] = {{0, "int32"}, {1, "string"}, {2, "int16"}, {5, "pair"}, {6, "list"}};

// ---- bytes --------------------------------------------------------------------------------------

std::vector<AIDataSource::SchemaEntry> readSchema(DumpReader& in, const char* what) {
  // An entry is its id, a count and that many codes. The vectors are sized from the counts and
  // then filled in place, so the loops need no counter of their own.
  std::vector<AIDataSource::SchemaEntry> entries(size_t(in.count16(what)));
  for (AIDataSource::SchemaEntry& entry : entries) {
    entry.id = in.int16();
    entry.elements.resize(size_t(in.count16("element")));
    for (int& code : entry.elements) code = in.int16();
  }
  return entries;
}

// Needs record.type to be set, as the type decides which bytes follow. It appends one value per
// kind, and for a type the schema lacks it consumes nothing.
void readValues(DumpReader& in, const Schema& schema, AIDataSource::Record& record) {
  for (AIValueKind kind : valueKinds(schema, record.type)) {
    switch (kind) {
      case AIValueKind::Int32:
        record.values.emplace_back(in.int32());
        break;
      case AIValueKind::Int16:
        // Widened because the variant has a single integer alternative. The 16-bit width is not
        // lost: the writer takes it again from the schema code.
        record.values.emplace_back(int32_t(in.int16()));
        break;
      case AIValueKind::String:
        record.values.emplace_back(in.string());
        break;
      case AIValueKind::Pair: {
        // The two integers must be taken in file order, so the first is read in a statement of its
        // own before the list is built.
        const int32_t first = in.int32();
        record.values.emplace_back(std::vector<int32_t>{first, in.int32()});
        break;
      }
      case AIValueKind::List: {
        // A list has a 32-bit count, unlike the 16-bit counts of the structure around it.
        std::vector<int32_t> list(size_t(in.count32("list value")));
        for (int32_t& value : list) value = in.int32();
        record.values.emplace_back(std::move(list));
        break;
      }
      // valueKinds has already dropped this kind; the case only completes the switch.
      case AIValueKind::None:
        break;
    }
  }
}

// ---- JSON out -----------------------------------------------------------------------------------

void addElements(JsonOut elements, const std::vector<int>& codes) {
  for (int code : codes) {
    const ElementName* named = nullptr;
    for (const ElementName& element : kElementNames) {
      if (element.code == code) named = &element;
    }
    // Codes without a row go out as plain numbers, which elementCode takes back unchanged. Code 3
    // thus returns as 3; written as "string" it would come back as 1 and the rebuilt file would
    // differ.
    if (named) {
      elements.push(std::string_view(named->name));
    } else {
      elements.push(code);
    }
  }
}

void addSchema(JsonOut list, const std::vector<AIDataSource::SchemaEntry>& entries) {
  for (const AIDataSource::SchemaEntry& entry : entries) {
    JsonOut item = list.pushObject();
    item.add("id", entry.id);
    addElements(item.array("elements"), entry.elements);
  }
}

// Prefers the catalogue's class name and falls back to the number, both of which typeFromJson
// accepts. Type 9 among the conditions becomes "CondKeyStateTest", while an id such as 40, which
// has no row, stays 40.
void addRecord(JsonOut item, const char* key, const std::vector<AISignature>& catalogue,
               const AIDataSource::Record& record) {
  if (const AISignature* signature = findAISignature(catalogue, record.type)) {
    item.add(key, signature->className);
  } else {
    item.add(key, record.type);
  }
  // Leaving "params" out is enough for a record without values, since recordFromJson counts a
  // missing list as zero.
  if (record.values.empty()) return;
  JsonOut params = item.array("params");
  for (const AIDataSource::Value& value : record.values) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      params.push(*number);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
      params.push(*text);
    } else {
      // Pairs and lists hold the same alternative and look alike in JSON; the schema tells them
      // apart when they are read again.
      JsonOut list = params.pushArray();
      for (int32_t number : std::get<std::vector<int32_t>>(value)) list.push(number);
    }
  }
}

void addActions(JsonOut list, const std::vector<AIDataSource::Record>& actions) {
  for (const AIDataSource::Record& action : actions)
    addRecord(list.pushObject(), "action", aiActionSignatures(), action);
}

// ---- JSON in ------------------------------------------------------------------------------------

int elementCode(const JsonIn& in) {
  if (in.isString()) {
    const std::string name = in.string();
    for (const ElementName& element : kElementNames) {
      if (name == element.name) return element.code;
    }
    in.fail("unknown element kind \"" + name + "\" (expected int32, string, int16, pair, list or a code)");
  }
  return in.int16();
}

std::vector<AIDataSource::SchemaEntry> schemaFromJson(const JsonIn& root, const char* key,
                                                      const std::vector<AISignature>& catalogue) {
  const std::optional<JsonIn> list = root.find(key);
  // An absent key and an empty list differ: the first brings in the catalogue's schema, the second
  // leaves the schema empty, so that no type may take a value.
  if (!list) return aiStandardSchema(catalogue);
  std::vector<AIDataSource::SchemaEntry> entries;
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonIn item = list->at(i);
    rejectUnknownMembers(item, {"id", "elements"});
    AIDataSource::SchemaEntry& entry = entries.emplace_back();
    entry.id = item["id"].int16();
    const JsonIn elements = item["elements"];
    for (size_t e = 0; e < elements.size(); ++e) entry.elements.push_back(elementCode(elements.at(e)));
  }
  return entries;
}

int typeFromJson(const JsonIn& in, const std::vector<AISignature>& catalogue) {
  // A number is taken without asking the catalogue, so dumped records of types it does not know
  // can be built again.
  if (!in.isString()) return in.int16();
  const std::string name = in.string();
  const AISignature* signature = findAISignature(catalogue, name);
  // fail has to throw here, because the next line dereferences the signature.
  if (!signature) in.fail("no catalogue class is called \"" + name + "\" (give the type id as a number)");
  return signature->id;
}

AIDataSource::Value valueFromJson(const JsonIn& in, AIValueKind kind) {
  switch (kind) {
    case AIValueKind::Int32:
      return in.int32();
    case AIValueKind::Int16:
      return int32_t(in.int16());
    case AIValueKind::String:
      return in.string();
    case AIValueKind::Pair:
    case AIValueKind::List: {
      // Pairs and lists share the parsing below; a pair only adds the demand for exactly two
      // items, so [0, 3] passes and [0] is refused.
      if (!in.isArray()) in.fail(kind == AIValueKind::Pair ? "expected a list of two integers" : "expected a list");
      if (kind == AIValueKind::Pair && in.size() != 2) in.fail("expected a list of two integers");
      std::vector<int32_t> list;
      for (size_t i = 0; i < in.size(); ++i) list.push_back(in.at(i).int32());
      return list;
    }
    case AIValueKind::None:
      break;
  }
  // Reached only for None. No value is returned after it, so fail must not come back.
  in.fail("takes no value");
}

// The type comes first because its schema entry decides how many params are right and how each is
// read. Under the catalogue's schema, CondKeyStateTest with "params": [1] fails with 2 wanted and
// 1 given. The error is placed at "params" when it exists, otherwise at the record.
void recordFromJson(const JsonIn& in, const char* key, const std::vector<AISignature>& catalogue, const Schema& schema,
                    AIDataSource::Record& record) {
  record.type = typeFromJson(in[key], catalogue);
  const std::vector<AIValueKind> kinds = valueKinds(schema, record.type);
  const std::optional<JsonIn> params = in.find("params");
  const size_t given = params ? params->size() : 0;
  if (given != kinds.size()) {
    (params ? *params : in)
        .fail("type " + std::to_string(record.type) + " takes " + std::to_string(kinds.size()) +
              " values by its schema entry, " + std::to_string(given) + " given");
  }
  // params is dereferenced only when given is above zero, which implies that the member was found.
  for (size_t k = 0; k < given; ++k) record.values.push_back(valueFromJson(params->at(k), kinds[k]));
}

std::vector<AIDataSource::Record> actionsFromJson(const JsonIn& block, const char* key, const Schema& schema) {
  std::vector<AIDataSource::Record> actions;
  const std::optional<JsonIn> list = block.find(key);
  // A missing list means no actions, so both "then" and "else" may be left out.
  if (!list) return actions;
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonIn item = list->at(i);
    rejectUnknownMembers(item, {"action", "params"});
    recordFromJson(item, "action", aiActionSignatures(), schema, actions.emplace_back());
  }
  return actions;
}

AIDataSource::Block blockFromJson(const JsonIn& in, const Schema& conds, const Schema& actions) {
  rejectUnknownMembers(in, {"if", "then", "else"});
  AIDataSource::Block block;
  if (const std::optional<JsonIn> list = in.find("if")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const JsonIn item = list->at(i);
      rejectUnknownMembers(item, {"cond", "params", "or"});
      AIDataSource::Cond& cond = block.conds.emplace_back();
      recordFromJson(item, "cond", aiCondSignatures(), conds, cond);
      if (const std::optional<JsonIn> join = item.find("or")) {
        // true becomes 1 and false 0, while a number is kept as it is, so a join byte such as 2
        // survives a dump and a build. Without "or" the condition keeps its default of 0.
        cond.orNext = join->raw().IsBool() ? int(join->boolean()) : join->int8();
      }
    }
  }
  block.actions = actionsFromJson(in, "then", actions);
  block.elseActions = actionsFromJson(in, "else", actions);
  return block;
}

}  // namespace

// The order of the reads is the file's layout and must match writeAIData step for step; one field
// out of place shifts everything behind it.
AIDataSource readAIDataForDump(DumpReader& in) {
  AIDataSource data;
  data.condTypes = readSchema(in, "condition type");
  data.actionTypes = readSchema(in, "action type");
  // The maps are built once both schema lists are complete and before the first record, whose
  // values cannot be measured without them.
  const Schema conds = effectiveSchema(data.condTypes);
  const Schema actions = effectiveSchema(data.actionTypes);
  data.aiTypes.resize(size_t(in.count16("AI type")));
  for (AIDataSource::AIType& type : data.aiTypes) {
    type.name = in.string();
    type.states.resize(size_t(in.count16("state")));
    for (AIDataSource::State& state : type.states) {
      state.name = in.string();
      state.blocks.resize(size_t(in.count16("block")));
      for (AIDataSource::Block& block : state.blocks) {
        // All three counts stand before the first record of the block, so the lists are sized here
        // and filled by the loops below.
        block.conds.resize(size_t(in.count16("condition")));
        block.actions.resize(size_t(in.count16("action")));
        block.elseActions.resize(size_t(in.count16("else-action")));
        for (AIDataSource::Cond& cond : block.conds) {
          // Only conditions carry this join byte. The type id has to follow it and be stored
          // before readValues looks it up.
          cond.orNext = in.int8();
          cond.type = in.int16();
          readValues(in, conds, cond);
        }
        // The loop over pointers fills the block's own vectors, first the actions and then the
        // else-actions, as the file has them.
        for (auto* list : {&block.actions, &block.elseActions}) {
          for (AIDataSource::Record& action : *list) {
            action.type = in.int16();
            readValues(in, actions, action);
          }
        }
      }
    }
  }
  return data;
}

void aiDataToJson(const AIDataSource& data, JsonOut out) {
  addSchema(out.array("conditionTypes"), data.condTypes);
  addSchema(out.array("actionTypes"), data.actionTypes);
  JsonOut types = out.array("aiTypes");
  for (size_t t = 0; t < data.aiTypes.size(); ++t) {
    const AIDataSource::AIType& type = data.aiTypes[t];
    JsonOut typeOut = types.pushObject();
    // The id is not stored in the file; it is the position, written out for the person editing the
    // JSON.
    typeOut.add("aiID", int(t)).add("name", type.name);
    JsonOut states = typeOut.array("states");
    for (const AIDataSource::State& state : type.states) {
      JsonOut stateOut = states.pushObject();
      stateOut.add("name", state.name);
      JsonOut blocks = stateOut.array("blocks");
      for (const AIDataSource::Block& block : state.blocks) {
        JsonOut blockOut = blocks.pushObject();
        JsonOut conds = blockOut.array("if");
        for (const AIDataSource::Cond& cond : block.conds) {
          JsonOut condOut = conds.pushObject();
          addRecord(condOut, "cond", aiCondSignatures(), cond);
          // A zero join is left out and returns as the default when the JSON is read.
          if (cond.orNext != 0) addBoolByte(condOut, "or", cond.orNext);
        }
        addActions(blockOut.array("then"), block.actions);
        // "if" and "then" are written even when empty, "else" only when it has actions; an absent
        // one reads back as empty.
        if (!block.elseActions.empty()) addActions(blockOut.array("else"), block.elseActions);
      }
    }
  }
}

AIDataSource aiDataFromJson(const JsonIn& in) {
  // "format" and "trailingBytes" are allowed but not read here; the format's build passes the same
  // JSON on for the trailing bytes.
  rejectUnknownMembers(in, {"format", "conditionTypes", "actionTypes", "aiTypes", "trailingBytes"});
  AIDataSource data;
  data.condTypes = schemaFromJson(in, "conditionTypes", aiCondSignatures());
  data.actionTypes = schemaFromJson(in, "actionTypes", aiActionSignatures());
  const Schema conds = effectiveSchema(data.condTypes);
  const Schema actions = effectiveSchema(data.actionTypes);
  const JsonIn types = in["aiTypes"];
  for (size_t t = 0; t < types.size(); ++t) {
    const JsonIn typeIn = types.at(t);
    rejectUnknownMembers(typeIn, {"aiID", "name", "states"});
    // Catches an AI type that was inserted or moved without renumbering: the third entry has t =
    // 2, so an "aiID" of 3 there is refused.
    if (const std::optional<JsonIn> id = typeIn.find("aiID"); id && id->int16() != int(t)) {
      id->fail("is the type's position in the list, " + std::to_string(t));
    }
    // The reference stays valid through this pass because the vector grows again only in the next
    // one.
    AIDataSource::AIType& type = data.aiTypes.emplace_back();
    type.name = typeIn["name"].string();
    const JsonIn states = typeIn["states"];
    for (size_t s = 0; s < states.size(); ++s) {
      const JsonIn stateIn = states.at(s);
      rejectUnknownMembers(stateIn, {"name", "blocks"});
      AIDataSource::State& state = type.states.emplace_back();
      state.name = stateIn["name"].string();
      const JsonIn blocks = stateIn["blocks"];
      for (size_t b = 0; b < blocks.size(); ++b) state.blocks.push_back(blockFromJson(blocks.at(b), conds, actions));
    }
  }
  return data;
}

}  // namespace content
