// The cache behind getString, getVector and getData: one object per entry, made once even when many
// threads ask for it at the same time, and freed when the cache is reset for the next load.
#include "component/editorData/GameDataObjectCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using kx::GameDataObjectCache;

TEST(GameDataObjectCache, MakesEachEntryOnceAndKeepsItsAddress) {
  GameDataObjectCache<std::string> cache;
  cache.reset(3);
  int made = 0;
  const auto make = [&] {
    ++made;
    return std::string("text ") + std::to_string(made);
  };
  const std::string& first = cache.get(1, make);
  EXPECT_EQ(first, "text 1");
  EXPECT_EQ(&cache.get(1, make), &first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(cache.get(0, make), "text 2");
  EXPECT_NE(&cache.get(0, make), &first);
  EXPECT_EQ(made, 2);

  // A reset drops what was made: the same entry is made again from the new load's values.
  cache.reset(1);
  EXPECT_EQ(cache.get(0, make), "text 3");
}

TEST(GameDataObjectCache, ThreadsAskingAtOnceAllGetTheSameObject) {
  constexpr int kThreads = 8;
  constexpr uint32_t kEntries = 64;
  GameDataObjectCache<std::vector<int>> cache;
  cache.reset(kEntries);
  std::atomic<bool> go{false};
  std::vector<std::vector<const std::vector<int>*>> seen(kThreads, std::vector<const std::vector<int>*>(kEntries));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (uint32_t i = 0; i < kEntries; ++i) {
        const uint32_t id = (i + uint32_t(t) * 7) % kEntries;
        seen[size_t(t)][id] = &cache.get(id, [id] { return std::vector<int>{int(id), -int(id)}; });
      }
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  for (uint32_t id = 0; id < kEntries; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(*seen[0][id], (std::vector<int>{int(id), -int(id)}));
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[size_t(t)][id], seen[0][id]);
  }
}
