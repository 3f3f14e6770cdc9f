// "UI/uicontrol.bin" in the content tool. The catalogue lists the control types with the value kinds of
// their records by name (Text, Int32, Int16, UInt32, Fixed100, Int16B; a number for any other code);
// each group (one per form) lists its controls, each naming its type (by name when the name is unique,
// else by position; a negative number for an entry without a record) and its fields in element order:
//
//   {"format": "ui-control",
//    "types": [{"name": "button", "elements": ["Int16", "Int32", "Int32", "UInt32", "Fixed100", "Text"]}],
//    "groups": [{"name": "fengmian", "controls": [
//      {"name": "bt1", "type": "button", "fields": [0, 3, -1, "0xFFFFFFFF", 1.5, "Start"]},
//      {"name": "old", "type": -1}]}]}
//
// Text fields are strings, integer fields numbers, UInt32 fields "0xAARRGGBB" (or a number), Fixed100
// fields the decimal they stand for (1.5 is stored as 150); a field whose code reads nothing is null.
#include <map>

#include "component/ui/UIManager.h"
#include "tools/content/formats/EditorValueJson.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/UIControlWriter.h"
#include "tools/content/formats/UILayoutCheck.h"

namespace content {

namespace {

using Code = kx::UISourceControlType;
using Field = UIControlSource::Field;

// Indexed by element code, so the order must match the values of the Code constants. Slot 0 is
// null because no field code is 0; test a code with isFieldCode before using it as an index.
constexpr const char* kCodeNames[] = {nullptr, "Text", "Int32", "Int16", "UInt32", "Fixed100", "Int16B"};

void addCode(JsonOut& elements, int code) {
  if (Code::isFieldCode(code)) {
    elements.push(std::string_view(kCodeNames[code]));
  } else {
    elements.push(code);
  }
}

// The inverse of addCode. A number is taken for a named code too, so Code::Text may be given as
// "Text" or as its number, while dump uses the name.
int codeFromJson(const JsonIn& in) {
  if (!in.isString()) return in.int16();
  const std::string name = in.string();
  for (int code = Code::Text; code <= Code::Int16B; ++code) {
    if (name == kCodeNames[code]) return code;
  }
  in.fail("unknown element \"" + name + "\" (expected Text, Int32, Int16, UInt32, Fixed100, Int16B or a number)");
}

// Reads in file order. The catalogue has to be complete before the first control, because a record
// holds no type marks: only the element list of its type tells how many bytes each field takes.
UIControlSource readSource(DumpReader& in) {
  UIControlSource data;
  data.types.resize(size_t(in.count16("control type")));
  for (UIControlSource::Type& type : data.types) {
    type.name = in.string();
    type.elements.resize(size_t(in.count16("element")));
    for (int& code : type.elements) code = in.int16();
  }
  data.groups.resize(size_t(in.count16("group")));
  for (UIControlSource::Group& group : data.groups) {
    group.name = in.string();
    group.controls.resize(size_t(in.count16("control")));
    for (UIControlSource::Control& control : group.controls) {
      control.name = in.string();
      control.type = in.int16();
      // A negative type ends the entry. Reading a field count here would eat into the next
      // control's name.
      if (control.type < 0) continue;
      const std::string where = "control \"" + control.name + "\" of group \"" + group.name + "\"";
      if (size_t(control.type) >= data.types.size()) {
        in.fail(where + " names control type " + std::to_string(control.type) + " outside the catalogue of " +
                std::to_string(data.types.size()) + " (the game refuses the file)");
      }
      const UIControlSource::Type& type = data.types[size_t(control.type)];
      const int count = in.count16("field");
      // Fewer fields than elements is fine and the rest are simply absent. More cannot be read,
      // since the surplus would have no element code.
      if (size_t(count) > type.elements.size()) {
        in.fail(where + " has " + std::to_string(count) + " fields for the " + std::to_string(type.elements.size()) +
                " elements of its type (the game refuses the file)");
      }
      for (int i = 0; i < count; ++i) {
        switch (type.elements[size_t(i)]) {
          case Code::Text:
            control.fields.push_back(Field::of(in.string()));
            break;
          case Code::Int32:
          case Code::Fixed100:
            control.fields.push_back(Field::of(in.int32()));
            break;
          case Code::Int16:
          case Code::Int16B:
            control.fields.push_back(Field::of(in.int16()));
            break;
          case Code::UInt32:
            // Passes through uint32_t so that the top bit is not taken for a sign: the bytes of
            // 0xFFFFFFFF arrive as -1 and are kept as 4294967295.
            control.fields.push_back(Field::of(int64_t(uint32_t(in.int32()))));
            break;
          default:
            // No bytes are read, but an empty field holds the place, so that fields[i] still
            // belongs to elements[i] and the count comes out the same when the file is built
            // again.
            control.fields.push_back({});
            break;
        }
      }
    }
  }
  return data;
}

// Types by the name JSON uses for them: a name given to one type only.
std::map<std::string, int> uniqueTypeNames(const std::vector<UIControlSource::Type>& types) {
  // Counts the uses of each name first, then keeps the names used once. Types a, b, a give only
  // {b: 1}. dump and build both go by this map, so a name that dump writes leads build back to the
  // same index.
  std::map<std::string, int> byName;
  std::map<std::string, int> uses;
  for (const auto& type : types) ++uses[type.name];
  for (size_t t = 0; t < types.size(); ++t) {
    if (uses[types[t].name] == 1) byName[types[t].name] = int(t);
  }
  return byName;
}

// The inverse of fieldFromJson; the two must agree on the JSON form of each code.
void fieldToJson(JsonOut& fields, int code, const Field& field) {
  switch (code) {
    case Code::Text:
      fields.push(field.text);
      break;
    case Code::Int32:
    case Code::Int16:
    case Code::Int16B:
      fields.push(field.number);
      break;
    case Code::UInt32:
      fields.push(hexUInt32(uint32_t(field.number)));
      break;
    case Code::Fixed100:
      fields.push(hundredthsToJson(field.number));
      break;
    default:
      // A default rapidjson value is null. It is pushed so that later fields keep their positions,
      // and fieldFromJson asks for null at such a place.
      fields.raw().PushBack(rapidjson::Value(), fields.allocator());
      break;
  }
}

// The element code decides which JSON form is accepted, so the same 1.5 is valid for Fixed100,
// where it becomes 150, and is no integer for Int32.
Field fieldFromJson(const JsonIn& in, int code) {
  switch (code) {
    case Code::Text:
      return Field::of(in.string());
    case Code::Int32:
      return Field::of(in.int32());
    case Code::Int16:
    case Code::Int16B:
      return Field::of(in.int16());
    case Code::UInt32:
      return Field::of(int64_t(uint32FromJson(in)));
    case Code::Fixed100:
      return Field::of(hundredthsFromJson(in));
    default:
      // A value given here would be lost, as the writer puts out nothing for such a code, so it is
      // refused instead of dropped.
      if (!in.isNull()) in.fail("element code " + std::to_string(code) + " reads nothing: the field must be null");
      return {};
  }
}

UIControlSource::Control controlFromJson(const JsonIn& in, const UIControlSource& data,
                                         const std::map<std::string, int>& typeNames) {
  rejectUnknownMembers(in, {"name", "type", "fields"});
  UIControlSource::Control control;
  control.name = in["name"].string();
  const JsonIn type = in["type"];
  if (type.isString()) {
    // Shared names are not in the map, so they fail here just like unknown ones; such a type has
    // to be given by position.
    const auto it = typeNames.find(type.string());
    if (it == typeNames.end()) type.fail("no control type is named \"" + type.string() + "\" (or more than one is)");
    control.type = it->second;
  } else {
    control.type = type.int16();
  }
  // Compared as int on purpose: as size_t, the -1 of an entry without a record would turn into a
  // huge number and be refused.
  if (control.type >= int(data.types.size())) {
    type.fail("type " + std::to_string(control.type) + " is not in the catalogue of " +
              std::to_string(data.types.size()));
  }
  const std::optional<JsonIn> fields = in.find("fields");
  // Nothing follows a negative type in the file, not even a count, so even an empty "fields" list
  // is refused.
  if (control.type < 0) {
    if (fields) fields->fail("an entry without a type has no fields");
    return control;
  }
  // A typed control without "fields" is legal and gets a field count of 0.
  if (!fields) return control;
  const std::vector<int>& elements = data.types[size_t(control.type)].elements;
  if (fields->size() > elements.size()) {
    fields->fail(std::to_string(fields->size()) + " fields, but the type has " + std::to_string(elements.size()) +
                 " elements");
  }
  for (size_t i = 0; i < fields->size(); ++i) control.fields.push_back(fieldFromJson(fields->at(i), elements[i]));
  return control;
}

// Groups and controls against the layout next to the file, when there is one: a record whose form or
// block does not exist is never built.
void checkAgainstLayout(const std::string& root, const std::string& relativePath, CheckReport& report) {
  // Swaps the last path component: "UI/uicontrol.bin" is 16 characters, less the 13 of
  // "uicontrol.bin" leaves "UI/", which gives "UI/uiform.bin".
  const std::string layout =
      relativePath.substr(0, relativePath.size() - trailingComponents(relativePath, 1).size()) + "uiform.bin";
  if (!loadUILayoutQuietly(root, layout)) return;
  const kx::UIManager& ui = kx::UIManager::getInstance();
  // The control groups and the forms are both looked up in the one UIManager instance, so check
  // must have loaded the control file and the layout must be in place before this loop.
  for (const auto& [form, records] : ui.getControlGroups()) {
    if (!ui.getFormTreeRoot(form)) {
      report.problem(relativePath, "group \"" + form + "\": " + layout + " has no form of that name");
      // One problem for the whole group; going on would repeat it for each of its controls.
      continue;
    }
    for (const auto& [control, record] : records) {
      if (!ui.getUIDataIndexByName(form, control).isFound()) {
        report.problem(relativePath,
                       "group \"" + form + "\" control \"" + control + "\": the form has no block of that name");
      }
    }
  }
}

// dump and build are opposite ways through UIControlSource: bytes to readSource to JSON, and JSON
// to controlFromJson to writeUIControl. check leaves that form aside and judges the file by what
// the game's own UIManager makes of it.
class UIControlFormat : public Format {
 public:
  std::string name() const override { return "ui-control"; }
  std::string description() const override { return "UI control types and the records of every form's controls"; }
  std::vector<std::string> patterns() const override { return {"UI/uicontrol.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const UIControlSource data = readSource(in);
    const std::map<std::string, int> typeNames = uniqueTypeNames(data.types);
    JsonOut types = out.array("types");
    for (const UIControlSource::Type& type : data.types) {
      JsonOut entry = types.pushObject();
      entry.add("name", type.name);
      JsonOut elements = entry.array("elements");
      for (int code : type.elements) addCode(elements, code);
    }
    JsonOut groups = out.array("groups");
    for (const UIControlSource::Group& group : data.groups) {
      JsonOut entry = groups.pushObject();
      entry.add("name", group.name);
      JsonOut controls = entry.array("controls");
      for (const UIControlSource::Control& control : group.controls) {
        JsonOut item = controls.pushObject();
        item.add("name", control.name);
        if (control.type < 0) {
          item.add("type", control.type);
          continue;
        }
        const UIControlSource::Type& type = data.types[size_t(control.type)];
        // A type whose name is shared is given by position. With types a, b, a, a control of type
        // 2 gets "type": 2, as "a" could mean 0 or 2.
        if (typeNames.count(type.name)) {
          item.add("type", type.name);
        } else {
          item.add("type", control.type);
        }
        JsonOut fields = item.array("fields");
        // elements[i] is in range because readSource refuses a record with more fields than its
        // type has elements.
        for (size_t i = 0; i < control.fields.size(); ++i) fieldToJson(fields, type.elements[i], control.fields[i]);
      }
    }
    // Comes after readSource has gone through all groups, so the reader stands at the end of the
    // data it understands.
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "types", "groups", "trailingBytes"});
    UIControlSource data;
    // Types are read in full before any group, whatever the order of the members in the JSON,
    // because controls resolve their type names and element codes against them. Without "types"
    // the catalogue is empty and only controls with a negative type are accepted.
    if (const std::optional<JsonIn> types = in.find("types")) {
      for (size_t t = 0; t < types->size(); ++t) {
        const JsonIn type = types->at(t);
        rejectUnknownMembers(type, {"name", "elements"});
        UIControlSource::Type entry{type["name"].string(), {}};
        if (const std::optional<JsonIn> elements = type.find("elements")) {
          for (size_t e = 0; e < elements->size(); ++e) entry.elements.push_back(codeFromJson(elements->at(e)));
        }
        data.types.push_back(std::move(entry));
      }
    }
    const std::map<std::string, int> typeNames = uniqueTypeNames(data.types);
    const JsonIn groups = in["groups"];
    for (size_t g = 0; g < groups.size(); ++g) {
      const JsonIn group = groups.at(g);
      rejectUnknownMembers(group, {"name", "controls"});
      UIControlSource::Group entry{group["name"].string(), {}};
      // "controls" may be left out for an empty group, while "name" and the outer "groups" are
      // required.
      if (const std::optional<JsonIn> controls = group.find("controls")) {
        for (size_t c = 0; c < controls->size(); ++c) {
          entry.controls.push_back(controlFromJson(controls->at(c), data, typeNames));
        }
      }
      data.groups.push_back(std::move(entry));
    }
    return withTrailingBytes(writeUIControl(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    // Declared before the loader runs and kept to the end of the function, since the loader, the
    // loop over the types and the layout check all work on the UIManager singleton.
    const FreshInstance<kx::UIManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      kx::UIManager::getInstance().initUIControlDataWithFile(path);
    });
    // Without a loaded catalogue there is nothing to hold the element codes or the layout against.
    if (!loaded) return;
    const kx::UIManager& ui = kx::UIManager::getInstance();
    for (int t = 0; t < ui.getControlTypeCount(); ++t) {
      const kx::UISourceControlType& type = *ui.getControlType(t);
      for (int code : type.elements) {
        // Such a code is legal in the file and survives dump and build, so it is reported here and
        // not refused there.
        if (Code::isFieldCode(code)) continue;
        report.problem(relativePath, "control type \"" + type.name + "\" lists element code " + std::to_string(code) +
                                         ", which reads nothing: the fields after it move up one place");
        // The first such code is enough for a type; the loop goes on with the next type.
        break;
      }
    }
    // Runs last because it brings in a second file, the layout, and needs the control groups
    // loaded above.
    checkAgainstLayout(root, relativePath, report);
  }
};
RUCKWERK_CONTENT_FORMAT(UIControlFormat);

}  // namespace

}  // namespace content
