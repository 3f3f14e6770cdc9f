// The objects that game data lookups hand out by reference (a text as a std::string, a pair as a
// std::vector<int>), made the first time a value is asked for and keyed by the value itself: every
// record cell holding the same text or pair gives the same object. Loading then stores nothing but the
// record cells, and only the values a run reads ever get an object; a large file holds far more distinct
// texts and pairs than a run reads, and one allocation per value was the largest cost of the load.
//
// Lookups run on any thread; one lock guards the map, and an object never moves once made, so its address
// stays valid until the cache is reset for the next load. These objects are asked for while a game reads
// its tables into its own structures, not per frame, so the lock is not on a hot path.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace kx {

// `Key` must stay valid while the cache holds it (a std::string_view into bytes that outlive the cache's
// objects, or a number).
template <class Key, class T>
class GameDataKeyedObjectCache {
 public:
  GameDataKeyedObjectCache() = default;
  GameDataKeyedObjectCache(const GameDataKeyedObjectCache&) = delete;
  GameDataKeyedObjectCache& operator=(const GameDataKeyedObjectCache&) = delete;

  // Frees every object made so far.
  void reset() {
    const std::lock_guard<std::mutex> lock(mutex_);
    objects_.clear();
  }

  // The object of `key`, made by `make()` if no caller asked for that key before.
  template <class Make>
  const T& get(const Key& key, Make&& make) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<const T>& slot = objects_[key];
    if (!slot) slot = std::make_unique<const T>(make());
    return *slot;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::unordered_map<Key, std::unique_ptr<const T>> objects_;
};

}  // namespace kx
