// A small table of game data, variates, frame rate and clock for run-data tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/runData/RunDataSource.h"

namespace run_data_test {

// Tests fill the public members directly, and each getter looks them up when called, so a change
// shows at the next call. Whatever is not filled in gets a neutral answer instead of an error.
class FakeRunDataSource : public moq::RunDataSource {
 public:
  using Key = std::tuple<int, int, int>;

  int getDataCountByType(int type) const override {
    auto found = counts.find(type);
    return found == counts.end() ? 0 : found->second;
  }
  // Keys are ordered type, record, field in all three value tables.
  int getValue(int type, int record, int field) const override { return lookup(values, {type, record, field}, 0); }
  std::string getString(int type, int record, int field) const override {
    return lookup(strings, {type, record, field}, std::string());
  }
  std::pair<int, int> getVector(int type, int record, int field) const override {
    return lookup(vectors, {type, record, field}, std::pair<int, int>(-1, -1));
  }
  std::vector<Link> getLinks(int type, int record) const override {
    auto found = links.find({type, record});
    return found == links.end() ? std::vector<Link>() : found->second;
  }
  int getSystemVariateCount() const override { return int(variates.size()); }
  int getSystemVariate(int index) const override {
    // The sign is tested before the conversion to size_t, which would turn -1 into a huge index.
    return index >= 0 && index < int(variates.size()) ? variates[size_t(index)] : -1;
  }
  void setSystemVariate(int index, int value) override {
    // Cut to 16 bits, so 70000 is stored as 4464; a write outside the list is ignored and does not
    // extend it.
    if (index >= 0 && index < int(variates.size())) variates[size_t(index)] = int16_t(value);
  }
  int getLanguageIndex() const override { return languageIndex; }
  // The second argument has no effect, and a text without an entry comes back unchanged.
  std::string translate(const std::string& text, int) const override {
    auto found = translations.find(text);
    return found == translations.end() ? text : found->second;
  }
  int getFps() const override { return fps; }
  uint64_t getCurrentTimeStamp() const override { return now; }

  std::map<int, int> counts;
  std::map<Key, int> values;
  std::map<Key, std::string> strings;
  std::map<Key, std::pair<int, int>> vectors;
  // Keyed by type and record only, since links belong to a whole record.
  std::map<std::pair<int, int>, std::vector<Link>> links;
  std::vector<int16_t> variates;
  int languageIndex = 0;
  std::map<std::string, std::string> translations;
  int fps = 60;
  // Returned as it stands, so a test must set it in the packed form its code expects.
  uint64_t now = 0;

 private:
  // T is deduced from the fallback alone and is also the return type, so the fallback must have
  // the map's value type: std::string() works, a plain "" would not compile.
  template <class Map, class T>
  static T lookup(const Map& map, const Key& key, T fallback) {
    auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
  }
};

}  // namespace run_data_test
