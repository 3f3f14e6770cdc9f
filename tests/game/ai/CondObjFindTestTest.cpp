// The finding condition: its four filters, who the candidates are, the pick modes and the reuse of a
// target found earlier in the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ai/AICatalogueFixture.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::fighterAt;
using ai_catalogue_test::Values;
using List = std::vector<int32_t>;

class FindCondition : public CatalogueTest {
 protected:
  // re-search, groups, then (value, op) for distance, x gap, depth gap and height gap, then the pick.
  static Values find(List groups, int pick, int distance = 0, int distanceOp = 0, int xGap = 0, int xGapOp = 0,
                     int depthGap = 0, int depthGapOp = 0, int heightGap = 0, int heightGapOp = 0, int reSearch = 1) {
    return {reSearch, groups, distance, distanceOp, xGap, xGapOp, depthGap, depthGapOp, heightGap, heightGapOp, pick};
  }
  engine::RefPtr<moq::FightObject> activeAt(float x, float depth, int group = 1) {
    engine::RefPtr<moq::FightObject> object = fighterAt(x, depth, group);
    activate(object.get());
    objects.push_back(object);
    return object;
  }

  std::vector<engine::RefPtr<moq::FightObject>> objects;
};

// Each filter that is on must hold, gaps truncated; distances compare squared, in 64 bits.
TEST_F(FindCondition, FiltersCompareGapsAndSquaredDistances) {
  // The owner stands at (100, 200), height 0.
  const struct {
    const char* what;
    engine::Vec2 at;
    float height;
    Values values;
    bool expected;
  } cases[] = {
      {"no filter on", {5000, -300}, 0, find({1}, 0), true},
      {"within 50: exactly 50", {130, 240}, 0, find({1}, 0, 50, 6), true},
      {"within 50: just beyond", {130.5f, 240}, 0, find({1}, 0, 50, 6), false},
      {"x gap below 40: 39.9", {139.9f, 200}, 0, find({1}, 0, 0, 0, 40, 5), true},
      {"x gap below 40: 40 on the left", {60, 200}, 0, find({1}, 0, 0, 0, 40, 5), false},
      {"depth gap below 10", {100, 209}, 0, find({1}, 0, 0, 0, 0, 0, 10, 5), true},
      {"depth gap below 10: 10", {100, 190}, 0, find({1}, 0, 0, 0, 0, 0, 10, 5), false},
      {"height gap of at least 50", {100, 200}, -50, find({1}, 0, 0, 0, 0, 0, 0, 0, 50, 4), true},
      {"height gap of at least 51", {100, 200}, -50, find({1}, 0, 0, 0, 0, 0, 0, 0, 51, 4), false},
      {"the demo's reach: x and depth", {135, 205}, 0, find({1}, 0, 0, 0, 40, 5, 10, 5), true},
      {"the demo's reach: too deep", {135, 215}, 0, find({1}, 0, 0, 0, 40, 5, 10, 5), false},
      {"60000 px away is not within 50000", {60100, 200}, 0, find({1}, 0, 50000, 5), false},
      {"60000 px away is beyond 50000", {60100, 200}, 0, find({1}, 0, 50000, 3), true},
      {"a filter op past 7 never holds", {100, 200}, 0, find({1}, 0, 10, 9), false},
      {"an unlisted group is no candidate", {100, 200}, 0, find({3}, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kx::GameObjectManager::getInstance().activedObjects.clear();
    objects.clear();
    context().target = nullptr;
    engine::RefPtr<moq::FightObject> candidate = activeAt(c.at.x, c.at.y);
    candidate->height = c.height;
    EXPECT_EQ(holds(11, c.values), c.expected);
    EXPECT_EQ(context().target, c.expected ? candidate.get() : nullptr);
  }
}

// The candidates are the active objects of the listed groups, in creation order, the owner included.
// The nearest or farthest is picked by squared distance, the earlier one on a tie; whenever one passed,
// one is picked, however far away.
TEST_F(FindCondition, PicksTheFirstTheNearestOrTheFarthestInCreationOrder) {
  engine::RefPtr<moq::FightObject> inactive = fighterAt(101, 200, 1);  // never activated
  engine::RefPtr<moq::FightObject> middle = activeAt(130, 200);        // 30 away
  engine::RefPtr<moq::FightObject> nearA = activeAt(110, 200);         // 10 away
  engine::RefPtr<moq::FightObject> nearB = activeAt(90, 200);          // 10 away
  engine::RefPtr<moq::FightObject> far = activeAt(100, 20200);         // 20000 away
  engine::RefPtr<moq::FightObject> ally = activeAt(100, 200, 2);       // the owner's side
  activate(owner.get());
  const struct {
    const char* what;
    Values values;
    kx::BaseObject* expected;
  } cases[] = {
      {"first", find({1}, 0), middle.get()},
      {"nearest, the earlier on a tie", find({1}, 1), nearA.get()},
      {"any pick but 0 and 2 is the nearest", find({1}, 7), nearA.get()},
      {"farthest", find({1}, 2), far.get()},
      {"farthest beyond 10000 px", find({1}, 2, 10000, 3), far.get()},
      {"nearest beyond 10000 px", find({1}, 1, 10000, 3), far.get()},
      {"nearest beyond 15", find({1}, 1, 15, 3), middle.get()},
      {"the owner's own side: the owner is not left out", find({2}, 0), owner.get()},
      {"several groups", find({3, 2}, 0), owner.get()},
      {"no candidate passes", find({1}, 1, 5, 5), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    context().target = nullptr;
    EXPECT_EQ(holds(11, c.values), c.expected != nullptr);
    EXPECT_EQ(context().target, c.expected);
  }
  EXPECT_NE(context().target, ally.get());
}

// A target found earlier in the run is only filtered unless re-search is 1; the list [-1] is the hero.
TEST_F(FindCondition, ReusesTheRunsTargetAndTestsTheHeroAlone) {
  engine::RefPtr<moq::FightObject> nearby = activeAt(110, 200);
  engine::RefPtr<moq::FightObject> distant = activeAt(400, 200);

  context().target = distant.get();
  EXPECT_FALSE(holds(11, find({1}, 0, 50, 5, 0, 0, 0, 0, 0, 0, /*reSearch=*/0))) << "the target found is too far";
  EXPECT_EQ(context().target, distant.get()) << "and it stays the target";
  EXPECT_TRUE(holds(11, find({1}, 0, 400, 5, 0, 0, 0, 0, 0, 0, 0)));
  EXPECT_TRUE(holds(11, find({7}, 0, 400, 5, 0, 0, 0, 0, 0, 0, 0))) << "the groups are not asked again";
  EXPECT_TRUE(holds(11, find({1}, 0, 50, 5, 0, 0, 0, 0, 0, 0, /*reSearch=*/1)));
  EXPECT_EQ(context().target, nearby.get()) << "searched anew";

  // The hero: none yet in this scene.
  context().target = nullptr;
  EXPECT_FALSE(holds(11, find({-1}, 0)));
  engine::RefPtr<moq::FightObject> hero = fighterAt(160, 200, 1);  // not in the active set
  moq::GameManager::getInstance().setHero(hero.get());
  EXPECT_TRUE(holds(11, find({-1}, 1, 60, 6)));
  EXPECT_EQ(context().target, hero.get());
  context().target = nullptr;
  EXPECT_FALSE(holds(11, find({-1}, 1, 59, 6)));
  EXPECT_EQ(context().target, nullptr);
  // [-1] among other groups is a group id like any other.
  EXPECT_FALSE(holds(11, find({-1, 5}, 0)));
}

}  // namespace
