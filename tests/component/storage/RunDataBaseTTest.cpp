/*
 * Checks how a record whose members are declared in a trait is saved and loaded by number.
 * SampleTrait gives a member its first key, its type and whether it persists; saveMembers writes
 * the Persist::Yes members into a two-key store under one record number, and loadMembers reads
 * them back through the same keys. Key order is checked at compile time. The fixture opens a
 * database for the storage tests, while the token and vector tests at the end run without one.
 */
#include "component/storage/RunDataBaseT.h"

#include <gtest/gtest.h>

#include <vector>

#include "component/storage/RunDataManagerT.h"
#include "tests/support/TestFiles.h"

namespace {

using kx::Persist;
using kx::RunMember;

struct SampleTrait {
  // An array takes one key per element, so levels covers 3, 4 and 5 and the next member can start
  // no earlier than 6. Gaps are allowed: key 2 belongs to no member.
  enum Index : int { id = 0, name = 1, levels = 3, pairs = 6, scratch = 7, special = 8, flag = 9 };
  using Members = std::tuple<RunMember<id, int>, RunMember<name, std::string, Persist::Yes>,
                             RunMember<levels, std::array<int, 3>, Persist::Yes>,
                             RunMember<pairs, std::map<int, int>, Persist::Yes>, RunMember<scratch, float>,
                             RunMember<special, std::string, Persist::Custom>, RunMember<flag, bool, Persist::Yes>>;
};

class Sample : public kx::RunDataBaseT<Sample, SampleTrait> {};

struct OverlappingTrait {
  enum Index : int { a = 0, b = 2 };
  using Members = std::tuple<RunMember<a, std::array<int, 3>>, RunMember<b, int>>;
};
struct DescendingTrait {
  enum Index : int { a = 4, b = 2 };
  using Members = std::tuple<RunMember<a, int>, RunMember<b, int>>;
};
static_assert(kx::detail::membersAreOrdered<SampleTrait>());
static_assert(!kx::detail::membersAreOrdered<OverlappingTrait>(), "keys 0-2 of a run into b");
static_assert(!kx::detail::membersAreOrdered<DescendingTrait>());

class RunDataBaseTTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a closed database.
  void SetUp() override { ASSERT_TRUE(db->open(dir.str() + "/t.db")); }
  testing_support::TempDir dir;
  // Declared after dir, so it is destroyed first: the fixture lets go of the connection before the
  // directory object ends.
  std::shared_ptr<kx::SQLite> db = std::make_shared<kx::SQLite>();
};

TEST_F(RunDataBaseTTest, MembersStartValueInitialisedAndAreReachedByNumber) {
  Sample sample;
  EXPECT_EQ(sample.get<SampleTrait::id>(), 0);
  EXPECT_EQ(sample.get<SampleTrait::levels>(), (std::array<int, 3>{0, 0, 0}));
  EXPECT_FALSE(sample.get<SampleTrait::flag>());
  sample.set<SampleTrait::name>("hero");
  sample.get<SampleTrait::levels>()[2] = 9;
  const Sample& view = sample;
  EXPECT_EQ(view.get<SampleTrait::name>(), "hero");
  EXPECT_EQ(view.get<SampleTrait::levels>()[2], 9);
}

TEST_F(RunDataBaseTTest, StoredMembersGoUnderTheirNumbers) {
  kx::KVStorage2D store(db, "Sample");
  Sample sample;
  sample.set<SampleTrait::id>(5);
  sample.set<SampleTrait::name>("n");
  sample.set<SampleTrait::levels>(std::array<int, 3>{1, 2, 3});
  sample.set<SampleTrait::pairs>(std::map<int, int>{{7, -1}, {2, 300}});
  sample.set<SampleTrait::scratch>(1.5f);
  sample.set<SampleTrait::special>("custom");
  sample.set<SampleTrait::flag>(true);
  EXPECT_TRUE(sample.saveMembers(store, 4, true));
  // With true as the last argument, saveMembers leaves nothing waiting in the store.
  EXPECT_EQ(store.pendingCount(), 0u);

  std::vector<std::pair<int, std::string>> stored;
  for (auto it = store.begin(4); it != store.end(4); ++it) stored.emplace_back(it->first, it->second);
  // The map is packed in key order, not in the order it was written above: 2, 300, 7, -1, as four
  // big-endian bytes each. 300 is 0x012c and -1 is four 0xff bytes. The length 16 is passed
  // because the text holds NUL bytes.
  const std::string packed("\0\0\0\x02\0\0\x01\x2c\0\0\0\x07\xff\xff\xff\xff", 16);
  // Keys 0, 7 and 8 are missing: id and scratch are not marked to persist, and special is
  // Persist::Custom, which saveMembers leaves alone.
  EXPECT_EQ(stored,
            (std::vector<std::pair<int, std::string>>{{1, "n"}, {3, "1"}, {4, "2"}, {5, "3"}, {6, packed}, {9, "1"}}));

  Sample loaded;
  // Values that differ from both the start values and the saved ones show that loadMembers does
  // not touch these two members.
  loaded.set<SampleTrait::scratch>(8.0f);
  loaded.set<SampleTrait::special>("mine");
  // A second store has none of the first one's memory, so the values must come from the database.
  kx::KVStorage2D reread(db, "Sample");
  loaded.loadMembers(reread, 4);
  EXPECT_EQ(loaded.get<SampleTrait::name>(), "n");
  EXPECT_EQ(loaded.get<SampleTrait::levels>(), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(loaded.get<SampleTrait::pairs>(), (std::map<int, int>{{2, 300}, {7, -1}}));
  EXPECT_TRUE(loaded.get<SampleTrait::flag>());
  EXPECT_EQ(loaded.get<SampleTrait::scratch>(), 8.0f) << "not stored";
  EXPECT_EQ(loaded.get<SampleTrait::special>(), "mine") << "stored by its record's own code";
}

TEST_F(RunDataBaseTTest, AbsentKeysKeepStartValuesAndPartialPairsAreDropped) {
  kx::KVStorage2D store(db, "Sample");
  std::string packed;
  kx::Tools::encode(packed, 1, 10, 2);  // the last pair lacks its value
  store.set(0, SampleTrait::pairs, packed);
  // Key 4 is the middle element of levels. Keys 3 and 5 stay absent, so {1, 1, 1} becomes {1, 6,
  // 1}: an array loads element by element.
  store.set(0, SampleTrait::levels + 1, 6);
  Sample sample;
  sample.set<SampleTrait::name>("default");
  sample.set<SampleTrait::levels>(std::array<int, 3>{1, 1, 1});
  sample.loadMembers(store, 0);
  EXPECT_EQ(sample.get<SampleTrait::name>(), "default");
  EXPECT_EQ(sample.get<SampleTrait::levels>(), (std::array<int, 3>{1, 6, 1}));
  EXPECT_EQ(sample.get<SampleTrait::pairs>(), (std::map<int, int>{{1, 10}}));
}

TEST(SelfWatcher, CallbacksOutliveTheirRecordHarmlessly) {
  // Weak pointers see whether a token still exists without keeping it alive themselves.
  std::weak_ptr<void> original, copied;
  {
    Sample sample;
    original = sample.watch();
    {
      Sample copy = sample;
      copied = copy.watch();
    }
    // The copy has ended while sample lives on. A token shared between them would still be held by
    // sample here.
    EXPECT_TRUE(copied.expired()) << "a copy has a life, and a token, of its own";
    EXPECT_FALSE(original.expired());
  }
  EXPECT_TRUE(original.expired());
}

struct ManagerTrait {
  enum Index : int { samples = 0, others = 1 };
  using Members = std::tuple<RunMember<samples, std::vector<Sample>>, RunMember<others, std::vector<int>>>;
};
class Manager : public kx::RunDataManagerT<Manager, ManagerTrait> {};

TEST(RunDataManagerT, InitReplacesAVectorByDefaultRecords) {
  Manager manager;
  manager.init<ManagerTrait::samples>(3);
  ASSERT_EQ(manager.get<ManagerTrait::samples>().size(), 3u);
  manager.get<ManagerTrait::samples>()[1].set<SampleTrait::id>(4);
  manager.init<ManagerTrait::samples>(2);
  ASSERT_EQ(manager.get<ManagerTrait::samples>().size(), 2u);
  // Record 1 had id 4 before the second init. A mere shrink from three records to two would have
  // kept it; 0 shows the records were made anew.
  EXPECT_EQ(manager.get<ManagerTrait::samples>()[1].get<SampleTrait::id>(), 0);
  // A negative count gives an empty vector.
  manager.init<ManagerTrait::others>(-5);
  EXPECT_TRUE(manager.get<ManagerTrait::others>().empty());
}

}  // namespace
