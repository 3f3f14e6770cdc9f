// The objects that game data lookups hand out by reference for values stored in the record cells
// themselves (a pair as a std::vector<int>), made the first time a value is asked for and keyed by the
// value: every cell holding the same value gives the same object. Loading then stores nothing but the
// cells, and only the values a run reads get an object.
//
// Lookups run on any thread; one lock guards the map, and an object never moves once made, so its address
// stays valid until the cache is reset for the next load. The objects are asked for while a game reads its
// tables into its own structures, not per frame, so the lock is not on a hot path.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kx {

template <class T>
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
  const T& get(uint32_t key, Make&& make) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<const T>& slot = objects_[key];
    if (!slot) slot = std::make_unique<const T>(make());
    return *slot;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::unordered_map<uint32_t, std::unique_ptr<const T>> objects_;
};

}  // namespace kx
