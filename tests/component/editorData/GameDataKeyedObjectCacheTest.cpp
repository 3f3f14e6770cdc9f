// The cache behind getString, getVector and getData: one object per value, made once even when many
// threads ask for it at the same time, kept where it is while others are made, and freed on reset.
#include "component/editorData/GameDataKeyedObjectCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using kx::GameDataKeyedObjectCache;

TEST(GameDataKeyedObjectCache, MakesEachValueOnceAndKeepsItsAddress) {
  GameDataKeyedObjectCache<uint32_t, std::vector<int>> cache;
  int made = 0;
  const auto make = [&](uint32_t key) {
    return [&made, key] {
      ++made;
      return std::vector<int>{int(key), made};
    };
  };
  const std::vector<int>& first = cache.get(0xFFFF0001u, make(0xFFFF0001u));
  EXPECT_EQ(first, (std::vector<int>{int(0xFFFF0001u), 1}));
  // Many more values later (the map grows), the first object has not moved.
  for (uint32_t key = 0; key < 5000; ++key) cache.get(key, make(key));
  EXPECT_EQ(&cache.get(0xFFFF0001u, make(0xFFFF0001u)), &first);
  EXPECT_EQ(first, (std::vector<int>{int(0xFFFF0001u), 1}));
  EXPECT_EQ(made, 5001);

  // A reset drops what was made: the same value is made again.
  cache.reset();
  EXPECT_EQ(cache.get(0xFFFF0001u, make(0xFFFF0001u)), (std::vector<int>{int(0xFFFF0001u), 5002}));
}

TEST(GameDataKeyedObjectCache, ThreadsAskingAtOnceAllGetTheSameObject) {
  constexpr int kThreads = 8;
  constexpr uint32_t kKeys = 256;
  GameDataKeyedObjectCache<uint32_t, std::vector<int>> cache;
  std::atomic<bool> go{false};
  std::atomic<int> made{0};
  std::vector<std::vector<const std::vector<int>*>> seen(kThreads, std::vector<const std::vector<int>*>(kKeys));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (uint32_t i = 0; i < kKeys; ++i) {
        const uint32_t key = (i + uint32_t(t) * 37) % kKeys;
        seen[size_t(t)][key] = &cache.get(key << 16, [&made, key] {
          ++made;
          return std::vector<int>{int(key), -int(key)};
        });
      }
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(made.load(), int(kKeys));
  for (uint32_t key = 0; key < kKeys; ++key) {
    SCOPED_TRACE(key);
    EXPECT_EQ(*seen[0][key], (std::vector<int>{int(key), -int(key)}));
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[size_t(t)][key], seen[0][key]);
  }
}

TEST(GameDataKeyedObjectCache, TextsAreKeyedByTheirBytesWhereverTheyLie) {
  // Two copies of "Knight" at different places give one object; "Knigh" is another text.
  const std::string bytes = "Knight Knight";
  GameDataKeyedObjectCache<std::string_view, std::string> cache;
  const auto make = [](std::string_view text) { return [text] { return std::string(text); }; };
  const std::string_view first(bytes.data(), 6), second(bytes.data() + 7, 6), prefix(bytes.data(), 5);
  const std::string& knight = cache.get(first, make(first));
  EXPECT_EQ(knight, "Knight");
  EXPECT_EQ(&cache.get(second, make(second)), &knight);
  EXPECT_EQ(cache.get(prefix, make(prefix)), "Knigh");
  EXPECT_NE(&cache.get(prefix, make(prefix)), &knight);
}
