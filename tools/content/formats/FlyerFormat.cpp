// "Scene/flyer.bin" in the content tool. Each set is a list of units; a unit names its animation and
// gives its launch and flight values by name (a value left out is 0):
//
//   {"format": "flyer",
//    "sets": [
//      [{"name": "knife", "flightKind": 0, "actionID": 1, "launchAngle": 0, "launchSpeed": 10,
//        "endAction": -1, "flags": 16}]]}
//
// "leadingTable" (lists of [a, b, c]) is kept in the file but skipped by the game.
#include <algorithm>

#include "component/editorData/ParticleDataManager.h"
#include "tools/content/formats/FlyerWriter.h"
#include "tools/content/formats/FormatSupport.h"

namespace content {

namespace {

using Unit = kx::ParticleDataManager::ParticleUnit;

// JSON names of the unit values, by value number.
constexpr std::array<const char*, Unit::kValueCount> kValueNames = {
    "flightKind",    "actionID", "unused2",       "launchAngle", "launchSpeed",  "endAction",
    "accelerationX", "offsetX",  "offsetDepth",   "flags",       "hiddenFrames", "heightOffset",
    "airFactor",     "replays",  "verticalSpeed", "homingSpeed", "homingTurn"};

// Checks all member names before reading any value, because a value left out silently becomes 0
// and a misspelt one would otherwise do the same. "launchSped": 10, say, stops here, and the
// message lists the names it could have been.
FlyerSource::Unit unitFromJson(const JsonIn& in) {
  if (!in.isObject()) in.fail("expected a unit object");
  for (auto it = in.raw().MemberBegin(); it != in.raw().MemberEnd(); ++it) {
    const std::string_view key(it->name.GetString(), it->name.GetStringLength());
    if (key == "name" || std::find(kValueNames.begin(), kValueNames.end(), key) != kValueNames.end()) continue;
    std::string names;
    for (const char* name : kValueNames) names += std::string(", ") + name;
    in.fail("unknown member \"" + std::string(key) + "\" (expected name" + names + ")");
  }
  FlyerSource::Unit unit;
  unit.name = in["name"].string();
  for (size_t v = 0; v < kValueNames.size(); ++v) {
    // The range is that of the 16-bit field, so 40000 is refused here instead of being cut when
    // written.
    unit.values[v] = int(in.integerOr(kValueNames[v], 0, INT16_MIN, INT16_MAX));
  }
  return unit;
}

// Carries the flyer file through FlyerSource both ways: dump fills one from bytes and prints it,
// build fills one from JSON and hands it to writeFlyer. dump must read in the order writeFlyer
// writes.
class FlyerFormat : public Format {
 public:
  std::string name() const override { return "flyer"; }
  std::string description() const override { return "flyer sets: units with an animation and flight values"; }
  std::vector<std::string> patterns() const override { return {"Scene/flyer.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    FlyerSource data;
    // Each count is checked by count16 before it sizes a list; plain int16 reads are checked
    // later, by the next count or string or by finish.
    data.leadingTable.resize(size_t(in.count16("leading table")));
    for (auto& entry : data.leadingTable) {
      entry.resize(size_t(in.count16("triple")));
      // Braces evaluate their elements left to right, which keeps the three reads in file order;
      // function arguments would give no such promise.
      for (auto& triple : entry) triple = {in.int16(), in.int16(), in.int16()};
    }
    data.sets.resize(size_t(in.count16("set")));
    for (auto& units : data.sets) {
      units.resize(size_t(in.count16("unit")));
      for (FlyerSource::Unit& unit : units) {
        // Value 0 stands before the name in the file, so it is read apart and the loop starts at
        // 1.
        unit.values[0] = in.int16();
        unit.name = in.string();
        for (size_t v = 1; v < unit.values.size(); ++v) unit.values[v] = in.int16();
      }
    }

    // Left out when it has no entries: build takes a missing table as a count of 0, so the bytes
    // stay the same.
    if (!data.leadingTable.empty()) {
      JsonOut table = out.array("leadingTable");
      for (const auto& entry : data.leadingTable) {
        JsonOut triples = table.pushArray();
        for (const auto& triple : entry) triples.pushArray().push(triple[0]).push(triple[1]).push(triple[2]);
      }
    }
    JsonOut sets = out.array("sets");
    for (const auto& units : data.sets) {
      JsonOut set = sets.pushArray();
      for (const FlyerSource::Unit& unit : units) {
        JsonOut entry = set.pushObject();
        entry.add("name", unit.name);
        // Zeros are written too, though build would fill them in.
        for (size_t v = 0; v < unit.values.size(); ++v) entry.add(kValueNames[v], unit.values[v]);
      }
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "leadingTable", "sets", "trailingBytes"});
    FlyerSource data;
    if (const std::optional<JsonIn> table = in.find("leadingTable")) {
      for (size_t i = 0; i < table->size(); ++i) {
        const JsonIn entry = table->at(i);
        data.leadingTable.emplace_back();
        for (size_t k = 0; k < entry.size(); ++k) {
          const JsonIn triple = entry.at(k);
          // The writer puts out the three values of a triple with no count of their own, so
          // another length could not be stored.
          if (triple.size() != 3) triple.fail("expected [a, b, c]");
          data.leadingTable.back().push_back({triple.at(0).int16(), triple.at(1).int16(), triple.at(2).int16()});
        }
      }
    }
    const JsonIn sets = in["sets"];
    for (size_t s = 0; s < sets.size(); ++s) {
      const JsonIn units = sets.at(s);
      data.sets.emplace_back();
      for (size_t u = 0; u < units.size(); ++u) data.sets.back().push_back(unitFromJson(units.at(u)));
    }
    return withTrailingBytes(writeFlyer(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::ParticleDataManager> fresh;
    // Depth 2 keeps the folder, so the loader gets "Scene/flyer.bin", the path form the pattern
    // names.
    checkWithLoader(root, relativePath, 2, report,
                    [](const std::string& path) { kx::ParticleDataManager::getInstance().initWithFile(path); });
  }
};
RUCKWERK_CONTENT_FORMAT(FlyerFormat);

}  // namespace

}  // namespace content
