/*
 * Tests a store that makes objects of mixed types and destroys them itself: one test logs
 * destructor calls across moves, the other mixes sizes and alignments.
 */
#include "component/ai/AICallStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kx::AICallStore;

// Logs its name on destruction through a reference, so the log must outlive the store.
struct Noted {
  Noted(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  ~Noted() { log.push_back(name); }
  std::vector<std::string>& log;
  std::string name;
};

TEST(AICallStore, DestroysItsObjectsOnceLastMadeFirstAndKeepsThemInPlaceWhenMoved) {
  std::vector<std::string> destroyed;
  const Noted* first = nullptr;
  {
    AICallStore store;
    first = store.make<Noted>(destroyed, "first");
    store.make<Noted>(destroyed, "second");
    AICallStore moved(std::move(store));
    AICallStore target;
    target.make<Noted>(destroyed, "replaced");
    // The target destroys its own object before taking over the others; the moved-from stores then
    // log nothing, so each name appears once.
    target = std::move(moved);
    EXPECT_EQ(destroyed, std::vector<std::string>{"replaced"});
    EXPECT_EQ(first->name, "first");  // still where it was made
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"replaced", "second", "first"}));
}

// Objects beyond the first chunk and larger than a chunk get room of their own, each aligned.
TEST(AICallStore, GivesAlignedRoomBeyondItsFirstChunk) {
  struct alignas(16) Wide {
    char bytes[48];
  };
  struct Huge {
    char bytes[5000];
  };
  AICallStore store;
  std::vector<const void*> places;
  for (int i = 0; i < 200; ++i) {
    // One odd byte before each Wide, so packing them back to back would break the 16-byte
    // alignment.
    store.make<char>('x');
    const Wide* wide = store.make<Wide>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 16, 0u);
    places.push_back(wide);
  }
  const Huge* huge = store.make<Huge>();
  int* numbers = store.makeArray<int>(3);
  numbers[2] = 7;
  EXPECT_EQ(numbers[0], 0);
  EXPECT_NE(huge, nullptr);
  // A lower bound, 200 * 49 + 5000 = 14800, that leaves out padding and the int array.
  EXPECT_GE(store.bytesUsed(), 200 * (1 + sizeof(Wide)) + sizeof(Huge));
  // No two objects share room.
  for (size_t i = 1; i < places.size(); ++i) EXPECT_NE(places[i], places[i - 1]);
}

}  // namespace
