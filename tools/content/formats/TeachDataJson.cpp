/*
 * Turns tutorial bytes into a TeachDataSource, writes that as JSON, and reads such JSON back. A
 * step's values do not say what they are: the source type it refers to gives the kind of each
 * position, so source types are handled before tutorials in both directions. The kind decides how
 * many bytes a value takes, how long a list is and whether a number counts hundredths. Where a
 * source type matches the game's kind at the same position, values go by name and usual ones are
 * left out; otherwise they are listed by position. Reader and writer share usualValue, so what one
 * omits the other restores.
 */
#include "tools/content/formats/TeachDataJson.h"

#include "component/teach/TeachDataManager.h"
#include "game/teach/TeachTypes.h"
#include "tools/content/formats/EditorValueJson.h"
#include "tools/content/formats/FormatSupport.h"

namespace content {

namespace {

using Kind = kx::SourceTeachType;
using Value = TeachDataSource::Value;

struct KindName {
  int code;
  const char* name;
};
// Serves kindName on the way out and kindFromJson on the way in, so a name that is written can be
// read again. The error text in kindFromJson spells the names out separately and has to be kept in
// step.
constexpr KindName kKindNames[] = {{Kind::Int, "int"},     {Kind::String, "string"},    {Kind::Rect, "rect"},
                                   {Kind::Float, "float"}, {Kind::AniPair, "pair"},     {Kind::ListChoice, "list"},
                                   {Kind::Vec2, "point"},  {Kind::NodeAction, "action"}};

const char* kindName(int code) {
  for (const KindName& kind : kKindNames) {
    if (kind.code == code) return kind.name;
  }
  // A code without a name is no error: teachDataToJson writes the bare number instead.
  return nullptr;
}

// Gives 0, meaning no kind, for positions past the type's elements: with 3 elements and 5 values,
// positions 3 and 4 get 0. The step's source type must already be known to be in range, as it is
// used as an index.
int kindAt(const TeachDataSource& data, const TeachDataSource::Step& step, size_t position) {
  const std::vector<int>& elements = data.sourceTypes[size_t(step.sourceType)].elements;
  return position < elements.size() ? elements[position] : 0;
}

// The game's kind of step for a source type of the file, when the type is at the kind's position and has
// exactly its elements: its values then have names.
const moq::TeachTypeInfo* namedKind(const TeachDataSource& data, int sourceType) {
  const std::vector<moq::TeachTypeInfo>& infos = moq::teachTypeInfos();
  // Tests the index against the game's list only. That it also lies inside data.sourceTypes is up
  // to the caller; readTeachDataForDump and sourceTypeFromJson reject one that does not.
  if (sourceType < 0 || size_t(sourceType) >= infos.size()) return nullptr;
  const moq::TeachTypeInfo& info = infos[size_t(sourceType)];
  const std::vector<int>& elements = data.sourceTypes[size_t(sourceType)].elements;
  // Names are not compared, so a type that was merely renamed keeps named values. A differing
  // count or order of elements rules them out, since a name would then point at the wrong
  // position.
  if (elements.size() != info.elements.size()) return nullptr;
  for (size_t e = 0; e < elements.size(); ++e) {
    if (elements[e] != info.elements[e].kind) return nullptr;
  }
  return &info;
}

// What a named value left out of a source stands for.
Value usualValue(int code) {
  // teachDataToJson drops a value equal to this and stepFromJson puts it back, so changing a
  // default changes what existing JSON builds. The variant's type matters as well as the number,
  // because the comparison tells an int32_t from a list or a string.
  switch (code) {
    case Kind::String:
      return std::string();
    case Kind::Rect:
      return std::vector<int32_t>{0, 0, 0, 0};
    case Kind::AniPair:
      // Negative numbers stand for no animation, whereas 0 would name the first file.
      return std::vector<int32_t>{-1, -1};
    case Kind::Vec2:
      return std::vector<int32_t>{0, 0};
    case Kind::NodeAction:
      // As with pairs, 0 is a usable id, so "no action" has to be negative.
      return int32_t(-1);
    case Kind::Int:
    case Kind::Float:
    case Kind::ListChoice:
      return int32_t(0);
    default:
      return std::monostate();
  }
}

// ---- bytes --------------------------------------------------------------------------------------

Value readValue(DumpReader& in, int code) {
  // The code is first reduced to the way the value is stored, as several codes share one form. A
  // float, for instance, arrives as a plain integer of hundredths and is told apart again by its
  // code in emit.
  switch (teachValueKindOf(code)) {
    case TeachValueKind::Int32:
      return in.int32();
    case TeachValueKind::Int16:
      // Widened so that all single numbers use the same alternative of Value, which emit and the
      // comparison with usualValue rely on.
      return int32_t(in.int16());
    case TeachValueKind::String:
      return in.string();
    case TeachValueKind::Rect: {
      std::vector<int32_t> rect(4);
      for (int32_t& number : rect) number = in.int32();
      return rect;
    }
    case TeachValueKind::Pair: {
      // Read in its own statement, so the file number is taken from the stream before the number
      // that follows it.
      const int32_t file = in.int16();
      return std::vector<int32_t>{file, int32_t(in.int16())};
    }
    case TeachValueKind::Point: {
      const int32_t x = in.int32();
      return std::vector<int32_t>{x, in.int32()};
    }
    case TeachValueKind::None:
      // Takes nothing from the stream, which is why readTeachDataForDump has to limit how many
      // such values a file may have.
      break;
  }
  return std::monostate();
}

// ---- JSON out -----------------------------------------------------------------------------------

// Adds the value under `key` of an object, or pushes it onto an array when there is no key.
void emit(JsonOut& out, const char* key, int code, const Value& value) {
  // Generic because numbers, hundredths and text arrive as different types, while the choice
  // between adding and pushing is the same for each.
  const auto put = [&](auto scalar) {
    if (key) {
      out.add(key, scalar);
    } else {
      out.push(scalar);
    }
  };
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    // Int and float values are both held as int32_t, so the code alone tells them apart: a stored
    // 50 is written as 0.5 for a float and as 50 for an int.
    if (code == Kind::Float) {
      put(hundredthsToJson(*number));
    } else {
      put(int64_t(*number));
    }
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    put(std::string_view(*text));
  } else if (const std::vector<int32_t>* list = std::get_if<std::vector<int32_t>>(&value)) {
    JsonOut numbers = key ? out.array(key) : out.pushArray();
    for (int32_t number : *list) {
      // Of the lists, points alone are held in hundredths; the numbers of rects and pairs are
      // written as they stand.
      if (code == Kind::Vec2) {
        numbers.push(hundredthsToJson(number));
      } else {
        numbers.push(int64_t(number));
      }
    }
  } else {
    // Only positions given by "values" can be of no kind.
    out.raw().PushBack(rapidjson::Value(), out.allocator());
  }
}

void addType(JsonOut& step, const TeachDataSource& data, int sourceType) {
  const std::string& name = data.sourceTypes[size_t(sourceType)].name;
  int named = 0;
  // Counts the types sharing the name, this one included, so 1 means that it is unique. Two types
  // with one name are both written by position, because sourceTypeFromJson refuses an ambiguous
  // name.
  for (const TeachDataSource::SourceType& type : data.sourceTypes) named += type.name == name ? 1 : 0;
  if (named == 1 && !name.empty()) {
    step.add("type", name);
  } else {
    step.add("type", sourceType);
  }
}

// Order counts, since steps refer to source types by position. Names count too, unlike in
// namedKind, because the standard list that replaces an omitted one brings its own names.
bool sameSourceTypes(const std::vector<TeachDataSource::SourceType>& a,
                     const std::vector<TeachDataSource::SourceType>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].elements != b[i].elements) return false;
  }
  return true;
}

// ---- JSON in ------------------------------------------------------------------------------------

int kindFromJson(const JsonIn& in) {
  // A number is accepted without looking it up, so codes that have no name survive a dump and a
  // build.
  if (!in.isString()) return in.int16();
  const std::string name = in.string();
  for (const KindName& kind : kKindNames) {
    if (name == kind.name) return kind.code;
  }
  // No return follows, so this relies on fail not coming back.
  in.fail("unknown element kind \"" + name +
          "\" (expected int, string, rect, float, pair, list, point, action or a code)");
}

Value valueFromJson(const JsonIn& in, int code) {
  const TeachValueKind kind = teachValueKindOf(code);
  // Above zero for the kinds written as a list, zero for single values and for positions without a
  // kind.
  const size_t length = teachListLength(kind);
  if (length > 0) {
    // The length must match exactly: a rect of three numbers is refused, not filled up with zeros.
    if (!in.isArray() || in.size() != length) in.fail("expected a list of " + std::to_string(length) + " numbers");
    std::vector<int32_t> list;
    for (size_t i = 0; i < length; ++i) {
      const JsonIn item = in.at(i);
      // Each kind of list has its own range and scale. The point [0.5, 1.25] becomes 50 and 125,
      // the numbers of a pair must fit 16 bits, and those of a rect are taken as 32-bit integers.
      list.push_back(kind == TeachValueKind::Pair    ? item.int16()
                     : kind == TeachValueKind::Point ? int32_t(hundredthsFromJson(item))
                                                     : item.int32());
    }
    return list;
  }
  switch (kind) {
    case TeachValueKind::Int32:
      // The reverse of emit: 0.5 becomes 50 for a float, while an int is taken unscaled.
      return code == Kind::Float ? int32_t(hundredthsFromJson(in)) : in.int32();
    case TeachValueKind::Int16:
      return int32_t(in.int16());
    case TeachValueKind::String:
      return in.string();
    default:
      break;
  }
  // emit writes null for a value without a kind, so that is what is accepted back. Anything else
  // would be lost, as such a position takes up no bytes.
  if (!in.isNull()) in.fail("this position's kind reads nothing: the value must be null");
  return std::monostate();
}

// Accepts a position or a name, the two forms that addType writes. data.sourceTypes must be
// complete by now, or valid references would be refused.
int sourceTypeFromJson(const JsonIn& in, const TeachDataSource& data) {
  if (!in.isString()) {
    const int index = in.int16();
    if (index < 0 || size_t(index) >= data.sourceTypes.size()) {
      in.fail("source type " + std::to_string(index) + " is not one of the " + std::to_string(data.sourceTypes.size()) +
              " the file declares");
    }
    return index;
  }
  const std::string name = in.string();
  int found = -1;
  // Goes on after a match, so that a second type of the same name is noticed and not silently
  // passed over.
  for (size_t i = 0; i < data.sourceTypes.size(); ++i) {
    if (data.sourceTypes[i].name != name) continue;
    if (found >= 0) in.fail("two source types are named \"" + name + "\": give the position instead");
    found = int(i);
  }
  if (found < 0) in.fail("no source type is named \"" + name + "\"");
  return found;
}

TeachDataSource::Step stepFromJson(const JsonIn& in, const TeachDataSource& data) {
  TeachDataSource::Step step;
  step.sourceType = sourceTypeFromJson(in["type"], data);
  const std::vector<int>& elements = data.sourceTypes[size_t(step.sourceType)].elements;
  // "values" takes precedence: when it is present, named values beside it are not looked up. The
  // list may be shorter or longer than the type's elements; positions past them have kind 0 and
  // must be null.
  if (const std::optional<JsonIn> values = in.find("values")) {
    for (size_t v = 0; v < values->size(); ++v) {
      step.values.push_back(valueFromJson(values->at(v), v < elements.size() ? elements[v] : 0));
    }
    return step;
  }
  const moq::TeachTypeInfo* named = namedKind(data, step.sourceType);
  if (!named) {
    in.fail("source type " + std::to_string(step.sourceType) +
            " is not one of the game's kinds of step with its elements: give its \"values\" by position");
  }
  // Follows the order of the kind's table, not of the JSON keys, because values are stored by
  // position. Each element adds one value, given or usual, so the step ends up with the full
  // count.
  for (const moq::TeachElementInfo& element : named->elements) {
    const std::optional<JsonIn> given = in.find(element.name);
    step.values.push_back(given ? valueFromJson(*given, element.kind) : usualValue(element.kind));
  }
  return step;
}

}  // namespace

// Keeps the order of the game's list, as the position is what ties a source type to its kind of
// step.
std::vector<TeachDataSource::SourceType> standardTeachSourceTypes() {
  std::vector<TeachDataSource::SourceType> types;
  for (const moq::TeachTypeInfo& info : moq::teachTypeInfos()) {
    TeachDataSource::SourceType& type = types.emplace_back();
    type.name = info.name;
    for (const moq::TeachElementInfo& element : info.elements) type.elements.push_back(element.kind);
  }
  return types;
}

TeachDataSource readTeachDataForDump(DumpReader& in) {
  TeachDataSource data;
  data.sourceTypes.resize(size_t(in.count16("source type")));
  for (TeachDataSource::SourceType& type : data.sourceTypes) {
    type.name = in.string();
    type.elements.resize(size_t(in.count16("element")));
    for (int& kind : type.elements) kind = in.int16();
  }
  data.tutorials.resize(size_t(in.count16("tutorial")));
  // Counted over the whole file, not per step, so that many small steps cannot add up past the
  // bound.
  int withoutKind = 0;
  for (size_t t = 0; t < data.tutorials.size(); ++t) {
    data.tutorials[t].resize(size_t(in.count16("step")));
    for (size_t s = 0; s < data.tutorials[t].size(); ++s) {
      TeachDataSource::Step& step = data.tutorials[t][s];
      step.sourceType = in.int16();
      const int count = in.count16("value");
      // Has to come before the values are read, as kindAt uses the source type as an index. With 4
      // source types, 0 to 3 are accepted and 4 is refused.
      if (step.sourceType < 0 || size_t(step.sourceType) >= data.sourceTypes.size()) {
        in.fail("tutorial " + std::to_string(t) + " step " + std::to_string(s) + " names source type " +
                std::to_string(step.sourceType) + " of " + std::to_string(data.sourceTypes.size()) +
                ": the sizes of its values are unknown");
      }
      for (int v = 0; v < count; ++v) {
        const int kind = kindAt(data, step, size_t(v));
        // Such values cost no bytes, so a few bytes could ask for billions of them; the game refuses
        // the file past its bound.
        if (teachValueKindOf(kind) == TeachValueKind::None &&
            ++withoutKind > kx::TeachDataManager::kMaxValuesWithoutKind) {
          // The counter is raised before it is compared, so a file with exactly the maximum still
          // passes and one more fails. Values that have a kind do not raise it.
          in.fail("more than " + std::to_string(kx::TeachDataManager::kMaxValuesWithoutKind) +
                  " values at positions their source type gives no kind (the game refuses the file)");
        }
        step.values.push_back(readValue(in, kind));
      }
    }
  }
  return data;
}

void teachDataToJson(const TeachDataSource& data, JsonOut out) {
  // The list is left out when it equals the standard one, which teachDataFromJson then fills in by
  // itself.
  if (!sameSourceTypes(data.sourceTypes, standardTeachSourceTypes())) {
    JsonOut types = out.array("sourceTypes");
    for (const TeachDataSource::SourceType& type : data.sourceTypes) {
      JsonOut entry = types.pushObject();
      entry.add("name", type.name);
      JsonOut elements = entry.array("elements");
      for (int code : type.elements) {
        if (const char* name = kindName(code)) {
          elements.push(std::string_view(name));
        } else {
          elements.push(code);
        }
      }
    }
  }
  JsonOut tutorials = out.array("tutorials");
  for (const std::vector<TeachDataSource::Step>& steps : data.tutorials) {
    JsonOut list = tutorials.pushArray();
    for (const TeachDataSource::Step& step : steps) {
      JsonOut entry = list.pushObject();
      addType(entry, data, step.sourceType);
      const moq::TeachTypeInfo* named = namedKind(data, step.sourceType);
      // The count must match as well: the named form always stands for one value per element, so a
      // step with 2 values for 3 elements would gain one when read back.
      if (named && step.values.size() == named->elements.size()) {
        for (size_t e = 0; e < step.values.size(); ++e) {
          const moq::TeachElementInfo& element = named->elements[e];
          // A usual value is left out, such as -1 for a node action, and stepFromJson restores it.
          if (step.values[e] != usualValue(element.kind)) emit(entry, element.name, element.kind, step.values[e]);
        }
        continue;
      }
      JsonOut values = entry.array("values");
      // A null key makes emit push onto the array. Usual values are written here too, because
      // leaving one out would shift those after it.
      for (size_t v = 0; v < step.values.size(); ++v) emit(values, nullptr, kindAt(data, step, v), step.values[v]);
    }
  }
}

TeachDataSource teachDataFromJson(const JsonIn& in) {
  TeachDataSource data;
  // Source types come first, since stepFromJson needs them complete to resolve types and kinds. A
  // list that is given replaces the standard one entirely; the two are not merged.
  if (const std::optional<JsonIn> types = in.find("sourceTypes")) {
    for (size_t i = 0; i < types->size(); ++i) {
      const JsonIn item = types->at(i);
      TeachDataSource::SourceType& type = data.sourceTypes.emplace_back();
      type.name = item.stringOr("name", "");
      const JsonIn elements = item["elements"];
      for (size_t e = 0; e < elements.size(); ++e) type.elements.push_back(kindFromJson(elements.at(e)));
    }
  } else {
    data.sourceTypes = standardTeachSourceTypes();
  }
  const JsonIn tutorials = in["tutorials"];
  for (size_t t = 0; t < tutorials.size(); ++t) {
    const JsonIn steps = tutorials.at(t);
    if (!steps.isArray()) steps.fail("expected the list of the tutorial's steps");
    // The reference stays valid because data.tutorials does not grow again until this tutorial's
    // steps are read.
    std::vector<TeachDataSource::Step>& tutorial = data.tutorials.emplace_back();
    for (size_t s = 0; s < steps.size(); ++s) tutorial.push_back(stepFromJson(steps.at(s), data));
  }
  return data;
}

}  // namespace content
