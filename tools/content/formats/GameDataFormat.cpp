// "gamedata.bin" in the content tool. The JSON form is a table per type: the type's name, its fields
// with a name and a kind, and its records as objects keyed by field name:
//
//   {"format": "gamedata",
//    "types": [
//      {"name": "hero",
//       "fields": [{"name": "name", "kind": "string"}, {"name": "hp", "kind": "int32"},
//                  {"name": "levels", "kind": "pair"}, {"name": "speed", "kind": "int16"}],
//       "records": [
//         {"name": "Knight", "hp": 1200, "levels": [1, 30], "speed": 4,
//          "links": [{"type": 4, "index": 0, "value1": 0, "value2": 0}]}]}]}
//
// Kinds are "string" (0), "int32" (1), "pair" (2, or 3 with "code": 3) and "int16" (4, or 5 and 6 with
// "code"). A field missing from a record takes 0, "" or [0, 0]. Field names live only in the sources: a
// dump names the fields f0, f1, ... ("reserved" members and "valueCount" keep numbers the game ignores,
// so that a dump builds back to the same bytes).
#include <unordered_map>

#include "component/editorData/EditorDataManager.h"
#include "tools/content/ContentError.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/GameDataWriter.h"

namespace content {

namespace {

// One JSON kind name with the inclusive range of binary codes it covers; defaultCode is the one
// used when a field gives no "code".
struct KindName {
  const char* name;
  int defaultCode;
  int lastCode;
};
// The ranges are adjacent and do not overlap, so each code from 0 to 6 has exactly one name: code
// 3 misses string (0..0) and int32 (1..1) and lands in pair (2..3). The numeric codes are also
// tested directly in valueFromJson, readGameData, typeToJson and writeGameData, so a changed range
// has to be carried there too.
constexpr KindName kKinds[] = {{"string", 0, 0}, {"int32", 1, 1}, {"pair", 2, 3}, {"int16", 4, 6}};

const KindName& kindNameOf(int code) {
  for (const KindName& kind : kKinds) {
    if (code >= kind.defaultCode && code <= kind.lastCode) return kind;
  }
  throw ContentError("field kind " + std::to_string(code) + " is not 0..6");
}

// The kind name supplies a default code, which an explicit "code" may then replace, so the
// returned kind is one of 0..6.
GameDataSource::Field fieldFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"name", "kind", "code", "reserved"});
  GameDataSource::Field field;
  field.name = in["name"].string();
  if (field.name.empty()) in["name"].fail("a field needs a name");
  // Record objects hold these two keys beside the field values, and typeFromJson tests for them
  // before it looks up fields, so a field with either name could never receive a value.
  if (field.name == "links" || field.name == "valueCount") {
    in["name"].fail("\"" + field.name + "\" is a record member of its own; choose another field name");
  }
  const JsonIn kind = in["kind"];
  const std::string kindName = kind.string();
  const KindName* known = nullptr;
  for (const KindName& candidate : kKinds) {
    if (kindName == candidate.name) known = &candidate;
  }
  if (!known) kind.fail("unknown kind \"" + kindName + "\" (expected string, int32, pair or int16)");
  field.kind = known->defaultCode;
  // The code has to agree with the kind name: "int16" with code 5 gives kind 5, while "int16" with
  // code 3 is refused.
  if (const std::optional<JsonIn> code = in.find("code")) {
    field.kind = code->int16();
    if (field.kind < known->defaultCode || field.kind > known->lastCode) {
      // A kind with a single code is reported as one number, "0" for string, and a wider one as a
      // range, "4..6" for int16.
      code->fail("a " + kindName + " field has code " + std::to_string(known->defaultCode) +
                 (known->lastCode > known->defaultCode ? ".." + std::to_string(known->lastCode) : ""));
    }
  }
  field.reserved = int(in.integerOr("reserved", 0, INT16_MIN, INT16_MAX));
  return field;
}

// The kind comes from fieldFromJson, so the default case sees only 4, 5 and 6.
GameDataSource::Value valueFromJson(const JsonIn& in, int kind) {
  switch (kind) {
    case 0:
      return GameDataSource::Value::string(in.string());
    case 1:
      return GameDataSource::Value::integer(in.int32());
    case 2:
    case 3:
      if (in.size() != 2) in.fail("expected a pair [a, b]");
      return GameDataSource::Value::pair(in.at(0).int16(), in.at(1).int16());
    default:
      return GameDataSource::Value::integer(in.int16());
  }
}

// Accepts a short and a long form: [4, 0, 0, 0] gives the same link as {"type": 4, "index": 0}.
// The array must hold all four numbers, while the object may omit value1 and value2.
GameDataSource::Link linkFromJson(const JsonIn& in) {
  GameDataSource::Link link;
  if (in.isArray()) {
    if (in.size() != 4) in.fail("expected [type, index, value1, value2]");
    link = {in.at(0).int16(), in.at(1).int16(), in.at(2).int16(), in.at(3).int16()};
    return link;
  }
  rejectUnknownMembers(in, {"type", "index", "value1", "value2"});
  link.type = in["type"].int16();
  link.index = in["index"].int16();
  link.value1 = int(in.integerOr("value1", 0, INT16_MIN, INT16_MAX));
  link.value2 = int(in.integerOr("value2", 0, INT16_MIN, INT16_MAX));
  return link;
}

GameDataSource::Type typeFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"name", "fields", "records"});
  GameDataSource::Type type;
  type.name = in["name"].string();
  // Maps a field name to its position in type.fields, which is also the position of that field's
  // value in each record. The fields are therefore handled before the records, whichever comes
  // first in the JSON.
  std::unordered_map<std::string, size_t> fieldIndex;
  std::string fieldList;
  if (const std::optional<JsonIn> fields = in.find("fields")) {
    for (size_t f = 0; f < fields->size(); ++f) {
      type.fields.push_back(fieldFromJson(fields->at(f)));
      // emplace keeps the earlier entry and returns false in second when the name is already
      // there, which is how a duplicate shows.
      if (!fieldIndex.emplace(type.fields.back().name, f).second) {
        fields->at(f)["name"].fail("field \"" + type.fields.back().name + "\" is named twice");
      }
      fieldList += (f ? ", " : "") + type.fields.back().name;
    }
  }
  const std::optional<JsonIn> records = in.find("records");
  for (size_t r = 0; records && r < records->size(); ++r) {
    const JsonIn record = records->at(r);
    if (!record.isObject()) record.fail("expected an object of field values");
    GameDataSource::Record out;
    // Every slot is filled before the members are read, so a record that omits fields still has
    // one value per field, the count writeGameData insists on.
    for (const GameDataSource::Field& field : type.fields) {
      out.values.push_back(field.kind == 0 ? GameDataSource::Value::string("") : GameDataSource::Value{});
    }
    // Members may come in any order. With fields name and hp, a record that lists hp first still
    // stores it in values[1].
    for (const auto& [name, member] : record.members()) {
      if (name == "links") {
        for (size_t l = 0; l < member.size(); ++l) out.links.push_back(linkFromJson(member.at(l)));
      } else if (name == "valueCount") {
        out.valueCount = member.int16();
      } else if (auto field = fieldIndex.find(name); field != fieldIndex.end()) {
        out.values[field->second] = valueFromJson(member, type.fields[field->second].kind);
      } else {
        record.fail("\"" + name + "\" is not a field of type \"" + type.name + "\" (fields: " + fieldList + ")");
      }
    }
    type.records.push_back(std::move(out));
  }
  return type;
}

// Parses in two passes because the file holds the field lists of all types before the first
// record. The second pass visits the types in the same order and uses the kinds from the first to
// know how to read each value.
GameDataSource readGameData(DumpReader& in) {
  GameDataSource data;
  data.types.resize(size_t(in.count16("type")));
  for (GameDataSource::Type& type : data.types) {
    type.name = in.string();
    type.fields.resize(size_t(in.count16("field")));
    for (size_t f = 0; f < type.fields.size(); ++f) {
      type.fields[f].name = std::string("f").append(std::to_string(f));
      type.fields[f].kind = in.int16();
      type.fields[f].reserved = in.int16();
      // The kind decides how many bytes a value takes, so an unknown one has to stop the read
      // before the records, where every later position would depend on it.
      if (type.fields[f].kind < 0 || type.fields[f].kind > 6) {
        in.fail("field kind " + std::to_string(type.fields[f].kind) + " is not 0..6");
      }
    }
  }
  data.reserved = in.int16();
  for (GameDataSource::Type& type : data.types) {
    type.records.resize(size_t(in.count16("record")));
    for (GameDataSource::Record& record : type.records) {
      record.links.resize(size_t(in.count16("link")));
      // A braced list evaluates its elements from left to right, so the four reads follow the file
      // order; plain function arguments would not guarantee that.
      for (GameDataSource::Link& link : record.links) link = {in.int16(), in.int16(), in.int16(), in.int16()};
      const int valueCount = in.int16();
      // Kept only when it differs from the field count. With four fields, a stored 4 is dropped
      // and the writer derives it again, while a stored 0 is kept so the rebuilt file has it too.
      // The number of values read follows the fields, not this count.
      if (valueCount != int(type.fields.size())) record.valueCount = valueCount;
      for (const GameDataSource::Field& field : type.fields) {
        if (field.kind == 0) {
          record.values.push_back(GameDataSource::Value::string(in.string()));
        } else if (field.kind == 1) {
          record.values.push_back(GameDataSource::Value::integer(in.int32()));
        } else if (field.kind == 2 || field.kind == 3) {
          // The first half is read in its own statement because the order in which function
          // arguments are evaluated is unspecified, and two reads inside the call could swap a and
          // b.
          const int a = in.int16();
          record.values.push_back(GameDataSource::Value::pair(a, in.int16()));
        } else {
          record.values.push_back(GameDataSource::Value::integer(in.int16()));
        }
      }
    }
  }
  return data;
}

// Mirrors typeFromJson and leaves out whatever that function fills in by itself: a default code, a
// zero reserved, an empty link list and an unset valueCount.
void typeToJson(const GameDataSource::Type& type, JsonOut out) {
  out.add("name", type.name);
  JsonOut fields = out.array("fields");
  for (const GameDataSource::Field& field : type.fields) {
    JsonOut entry = fields.pushObject();
    const KindName& kind = kindNameOf(field.kind);
    entry.add("name", field.name).add("kind", kind.name);
    // Kind 3 becomes "pair" with "code": 3, while kind 2 is "pair" alone, since the name already
    // implies 2.
    if (field.kind != kind.defaultCode) entry.add("code", field.kind);
    if (field.reserved != 0) entry.add("reserved", field.reserved);
  }
  JsonOut records = out.array("records");
  for (const GameDataSource::Record& record : type.records) {
    JsonOut entry = records.pushObject();
    if (!record.links.empty()) {
      JsonOut links = entry.array("links");
      for (const GameDataSource::Link& link : record.links) {
        links.pushObject()
            .add("type", link.type)
            .add("index", link.index)
            .add("value1", link.value1)
            .add("value2", link.value2);
      }
    }
    if (record.valueCount) entry.add("valueCount", *record.valueCount);
    for (size_t f = 0; f < type.fields.size(); ++f) {
      // values runs parallel to type.fields; readGameData pushes exactly one value per field.
      const GameDataSource::Value& value = record.values[f];
      const int kind = type.fields[f].kind;
      if (kind == 0) {
        entry.add(type.fields[f].name, value.text);
      } else if (kind == 2 || kind == 3) {
        entry.array(type.fields[f].name).push(value.a).push(value.b);
      } else {
        entry.add(type.fields[f].name, value.a);
      }
    }
  }
}

class GameDataFormat : public Format {
 public:
  std::string name() const override { return "gamedata"; }
  std::string description() const override {
    return "game data tables: types with named, typed fields and their records with links";
  }
  std::vector<std::string> patterns() const override { return {"gamedata.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const GameDataSource data = readGameData(in);
    // Omitted when 0 because build takes 0 for a missing member.
    if (data.reserved != 0) out.add("reserved", data.reserved);
    JsonOut types = out.array("types");
    for (const GameDataSource::Type& type : data.types) typeToJson(type, types.pushObject());
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "reserved", "types", "trailingBytes"});
    GameDataSource data;
    data.reserved = int(in.integerOr("reserved", 0, INT16_MIN, INT16_MAX));
    const JsonIn types = in["types"];
    for (size_t t = 0; t < types.size(); ++t) data.types.push_back(typeFromJson(types.at(t)));
    return withTrailingBytes(writeGameData(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    // Has to outlive both steps: the loader callback fills the EditorDataManager singleton, and
    // checkLinks then reads the tables back from that same singleton.
    const FreshInstance<kx::EditorDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 1, report, [](const std::string& path) {
      kx::EditorDataManager::getInstance().initGameDataWithFile(path);
    });
    // Links are examined only after a successful load, since they are looked up in the loaded
    // tables.
    if (loaded) checkLinks(relativePath, report);
  }

 private:
  // Links name a type and a record of it; one that names neither is a broken reference.
  static void checkLinks(const std::string& file, CheckReport& report) {
    const kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
    constexpr int kMostReported = 20;
    int broken = 0;
    for (int t = 0; t < data.getGameDataTypeCount(); ++t) {
      for (int r = 0; r < data.getDataCountByType(t); ++r) {
        for (int l = 0; l < data.getLinkDataCount(t, r); ++l) {
          const int type = data.getLinkDataType(t, r, l);
          const int index = data.getLinkDataIndex(t, r, l);
          // Valid indexes run from 0 to one less than the target type's record count, so a type
          // with three records accepts 0, 1 and 2.
          if (index >= 0 && index < data.getDataCountByType(type)) continue;
          // The counter goes on past the limit so that the summary can give the remainder: 23
          // broken links yield 20 detailed problems and then "3 more broken links".
          if (++broken <= kMostReported) {
            report.problem(file, "type " + std::to_string(t) + " record " + std::to_string(r) + " link " +
                                     std::to_string(l) + " names record " + std::to_string(index) + " of type " +
                                     std::to_string(type) + ", which does not exist");
          }
        }
      }
    }
    if (broken > kMostReported) {
      report.problem(file, std::to_string(broken - kMostReported) + " more broken links");
    }
  }
};
RUCKWERK_CONTENT_FORMAT(GameDataFormat);

}  // namespace

}  // namespace content
