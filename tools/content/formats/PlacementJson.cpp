/*
 * Turns an actor's list of 16-bit values into named JSON members and back; the index of a value
 * decides its meaning. Both directions walk kNames, so one table keeps them in step. Flags, the
 * activation rectangle and the values from index 14 on are handled apart from it. A list too short
 * for the names is written as a plain baseInfo list.
 */
#include "tools/content/formats/PlacementJson.h"

#include <array>

#include "component/editorData/SceneDataManager.h"
#include "tools/content/formats/FieldNames.h"

namespace content {

namespace {

constexpr size_t kNamedCount = kx::SceneDataManager::kExInfoBase;
constexpr size_t kActivation = 9;

// The names of the single values by index; the activation rectangle (9..12) is one member of its own.
constexpr std::array<const char*, kNamedCount> kNames = {"info0", "class",  "flags", "info3",    "info4",
                                                         "info5", "action", "x",     "y",        nullptr,
                                                         nullptr, nullptr,  nullptr, "dataIndex"};
// These indices must match the positions of the same names in kNames.
constexpr size_t kClass = 1, kFlags = 2, kX = 7, kY = 8;

// A plain number may be signed or unsigned: -1 and 65535 end as the same 16 bits once the caller
// narrows them. In a list the entries are combined with OR, so a repeated flag changes nothing.
int flagsFromJson(const JsonIn& in) {
  if (!in.isArray()) return int(in.integer(INT16_MIN, UINT16_MAX));
  unsigned bits = 0;
  for (size_t i = 0; i < in.size(); ++i) bits |= unsigned(placementFlagNames().read(in.at(i), 0, UINT16_MAX));
  return int(bits & 0xFFFF);
}

// The value 19 (0x13) gives entries for 0x02 and 0x10 and then the number 1 for the bit left over.
// Masking to 16 bits keeps a negative value within the range that flagsFromJson accepts.
void flagsToJson(int value, JsonOut& out) {
  unsigned rest = unsigned(value) & 0xFFFF;
  JsonOut list = out.array("flags");
  for (const unsigned bit : {0x02u, 0x10u, 0x20u}) {
    if (!(rest & bit)) continue;
    placementFlagNames().push(list, int(bit));
    rest &= ~bit;
  }
  if (rest != 0) list.push(int(rest));
}

void int16List(const JsonIn& list, std::vector<int16_t>& out) {
  for (size_t i = 0; i < list.size(); ++i) out.push_back(int16_t(list.at(i).int16()));
}

std::vector<int16_t> listFromJson(const JsonIn& actor) {
  std::vector<int16_t> values;
  int16List(actor["baseInfo"], values);
  if (const std::optional<JsonIn> extended = actor.find("extended")) {
    // The extended values are simply appended, so any other length of baseInfo would put them at
    // the wrong indices.
    if (values.size() != kNamedCount) {
      extended->fail("extended values start at index 14, so baseInfo needs exactly 14 values (it has " +
                     std::to_string(values.size()) + ")");
    }
    int16List(*extended, values);
  }
  return values;
}

}  // namespace

std::vector<int16_t> placementFromJson(const JsonIn& actor) {
  bool named = false;
  // The null entries of kNames stand for the activation rectangle, which is looked up separately
  // below.
  for (const char* name : kNames) named = named || (name && actor.has(name));
  named = named || actor.has("activation") || actor.has("exInfo");
  if (actor.has("baseInfo")) {
    if (named) actor["baseInfo"].fail("give either baseInfo or the named members (class, x, y, ...), not both");
    return listFromJson(actor);
  }
  std::vector<int16_t> values(kNamedCount, 0);
  for (size_t i = 0; i < kNamedCount; ++i) {
    if (!kNames[i]) continue;
    const std::optional<JsonIn> member = actor.find(kNames[i]);
    if (!member) continue;
    values[i] = int16_t(i == kFlags ? flagsFromJson(*member) : member->int16());
  }
  if (const std::optional<JsonIn> activation = actor.find("activation")) {
    if (activation->size() != 4) activation->fail("expected the corners [x1, y1, x2, y2]");
    for (size_t k = 0; k < 4; ++k) values[kActivation + k] = int16_t(activation->at(k).int16());
  }
  // The list has exactly 14 entries here, so appending puts the first extended value at index 14.
  if (const std::optional<JsonIn> exInfo = actor.find("exInfo")) int16List(*exInfo, values);
  return values;
}

void placementToJson(const std::vector<int16_t>& values, JsonOut& actor) {
  if (values.size() < kNamedCount) {
    JsonOut list = actor.array("baseInfo");
    for (int16_t value : values) list.push(int(value));
    return;
  }
  for (size_t i = 0; i < kNamedCount; ++i) {
    if (i == kActivation) {
      // An all-zero rectangle is left out, since reading fills missing members with 0. Indices 10
      // to 12 have no name and are skipped further down.
      if (values[9] || values[10] || values[11] || values[12]) {
        JsonOut corners = actor.array("activation");
        for (size_t k = 0; k < 4; ++k) corners.push(int(values[kActivation + k]));
      }
      continue;
    }
    if (!kNames[i]) continue;
    // The class and the position are what a reader looks for first, so they are written even when 0.
    if (values[i] == 0 && i != kClass && i != kX && i != kY) continue;
    if (i == kFlags) {
      flagsToJson(values[i], actor);
    } else {
      actor.add(kNames[i], int(values[i]));
    }
  }
  if (values.size() > kNamedCount) {
    JsonOut exInfo = actor.array("exInfo");
    for (size_t i = kNamedCount; i < values.size(); ++i) exInfo.push(int(values[i]));
  }
}

}  // namespace content
