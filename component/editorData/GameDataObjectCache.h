// The objects that game data lookups hand out by reference (a text as a std::string, a pair as a
// std::vector<int>), each made from its pool entry the first time it is asked for. Loading then only
// stores the pools' raw values: a large file holds far more distinct texts and pairs than a run reads,
// and one allocation per value was the largest cost of the load.
//
// Lookups run on any thread. When two threads make the same entry at once, the first to store its
// object wins and the other drops its own, so every caller of an entry gets the same address, and that
// address stays valid until the cache is reset for the next load.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kx {

template <class T>
class GameDataObjectCache {
 public:
  GameDataObjectCache() = default;
  GameDataObjectCache(const GameDataObjectCache&) = delete;
  GameDataObjectCache& operator=(const GameDataObjectCache&) = delete;
  ~GameDataObjectCache() { clear(); }

  // Room for `count` entries, none made yet; objects made before are freed.
  void reset(size_t count) {
    clear();
    slots_.reset(count > 0 ? new std::atomic<T*>[count]() : nullptr);
    count_ = count;
  }

  // The object of entry `id` (below the count), made by `make()` if no caller asked for it before.
  template <class Make>
  const T& get(uint32_t id, Make&& make) const {
    std::atomic<T*>& slot = slots_[id];
    T* made = slot.load(std::memory_order_acquire);
    if (made) return *made;
    std::unique_ptr<T> fresh(new T(make()));
    if (slot.compare_exchange_strong(made, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
      return *fresh.release();
    }
    return *made;
  }

 private:
  void clear() {
    for (size_t i = 0; i < count_; ++i) delete slots_[i].load(std::memory_order_relaxed);
    slots_.reset();
    count_ = 0;
  }

  std::unique_ptr<std::atomic<T*>[]> slots_;
  size_t count_ = 0;
};

}  // namespace kx
