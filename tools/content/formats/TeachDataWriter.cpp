/*
 * Encodes a TeachDataSource in one pass: the source types with their element codes, then the
 * tutorials, each a count followed by its steps. A step's values have no tags of their own in the
 * bytes, so the element codes of its source type decide how each position is encoded.
 * teachValueKindOf folds such a code into an encoding, and writeValue holds the value against that
 * encoding before any of its bytes go out. The first misfit throws ContentError naming tutorial,
 * step and value, so a caller gets a whole file or none.
 */
#include "tools/content/formats/TeachDataWriter.h"

#include "component/teach/TeachDataManager.h"
#include "tools/content/ContentError.h"
#include "tools/content/OutputStream.h"

namespace content {

namespace {

using Kind = kx::SourceTeachType;

// Worded to follow "expected " in the message of writeValue; None falls out of the switch and
// gives "nothing".
const char* expected(TeachValueKind kind) {
  switch (kind) {
    case TeachValueKind::Int32:
    case TeachValueKind::Int16:
      return "an integer";
    case TeachValueKind::String:
      return "a string";
    case TeachValueKind::Rect:
      return "a rectangle of four integers";
    case TeachValueKind::Pair:
    case TeachValueKind::Point:
      return "a list of two integers";
    case TeachValueKind::None:
      break;
  }
  return "nothing";
}

void writeValue(OutputStream& out, TeachValueKind kind, const TeachDataSource::Value& value, const std::string& where) {
  const std::vector<int32_t>* list = std::get_if<std::vector<int32_t>>(&value);
  // The variant must hold exactly the alternative its kind needs. [1, 2, 3] fails for Rect, which
  // needs four numbers, and for Pair and Point, which need two. Int32 and Int16 have list length 0
  // and so reach the last test, for a plain integer.
  const bool fits = kind == TeachValueKind::None     ? std::holds_alternative<std::monostate>(value)
                    : kind == TeachValueKind::String ? std::holds_alternative<std::string>(value)
                    : teachListLength(kind) > 0      ? list && list->size() == teachListLength(kind)
                                                     : std::holds_alternative<int32_t>(value);
  if (!fits) throw ContentError(where + ": expected " + expected(kind));
  switch (kind) {
    case TeachValueKind::Int32:
      out.WriteJInt32(std::get<int32_t>(value));
      break;
    case TeachValueKind::Int16:
      out.WriteJInt16(std::get<int32_t>(value));
      break;
    case TeachValueKind::String:
      out.WriteStringUTF8(std::get<std::string>(value));
      break;
    case TeachValueKind::Rect:
    case TeachValueKind::Point:
      // The test above has shown that list is not null for the list kinds.
      for (int32_t number : *list) out.WriteJInt32(number);
      break;
    case TeachValueKind::Pair:
      for (int32_t number : *list) out.WriteJInt16(number);
      break;
    case TeachValueKind::None:
      break;
  }
}

}  // namespace

TeachValueKind teachValueKindOf(int kind) {
  switch (kind) {
    case Kind::Int:
    case Kind::Float:
      return TeachValueKind::Int32;
    case Kind::ListChoice:
    case Kind::NodeAction:
      return TeachValueKind::Int16;
    case Kind::String:
      return TeachValueKind::String;
    case Kind::Rect:
      return TeachValueKind::Rect;
    case Kind::AniPair:
      return TeachValueKind::Pair;
    case Kind::Vec2:
      return TeachValueKind::Point;
    default:
      return TeachValueKind::None;
  }
}

// The 0 also tells writeValue that a kind takes no list, so a new list kind needs its length here.
size_t teachListLength(TeachValueKind kind) {
  return kind == TeachValueKind::Rect ? 4 : kind == TeachValueKind::Pair || kind == TeachValueKind::Point ? 2 : 0;
}

engine::Bytes writeTeachData(const TeachDataSource& data) {
  OutputStream out;
  out.WriteCount16(data.sourceTypes.size());
  for (const TeachDataSource::SourceType& type : data.sourceTypes) {
    out.WriteStringUTF8(type.name);
    out.WriteCount16(type.elements.size());
    for (int kind : type.elements) out.WriteJInt16(kind);
  }
  out.WriteCount16(data.tutorials.size());
  for (size_t t = 0; t < data.tutorials.size(); ++t) {
    const std::vector<TeachDataSource::Step>& steps = data.tutorials[t];
    out.WriteCount16(steps.size());
    for (size_t s = 0; s < steps.size(); ++s) {
      const TeachDataSource::Step& step = steps[s];
      const std::string where = "tutorial " + std::to_string(t) + " step " + std::to_string(s);
      if (step.sourceType < 0 || size_t(step.sourceType) >= data.sourceTypes.size()) {
        throw ContentError(where + ": source type " + std::to_string(step.sourceType) + " is not one of the " +
                           std::to_string(data.sourceTypes.size()) + " the file declares");
      }
      const std::vector<int>& kinds = data.sourceTypes[size_t(step.sourceType)].elements;
      out.WriteJInt16(step.sourceType);
      out.WriteCount16(step.values.size());
      for (size_t v = 0; v < step.values.size(); ++v) {
        // Positions past the element list count as None: their value must be empty and writes no
        // bytes, though it is part of the count above. With one Int element and the values 5 and
        // nothing, the count is 2 and only the 5 follows.
        const TeachValueKind kind = v < kinds.size() ? teachValueKindOf(kinds[v]) : TeachValueKind::None;
        writeValue(out, kind, step.values[v], where + " value " + std::to_string(v));
      }
    }
  }
  return out.take();
}

}  // namespace content
