// The rank screen's board loader against the local server: which steps run for a board that was or was
// not submitted, the cache, and failures at each step, which a later load gets past.
#include "game/runData/RankBoardLoader.h"

#include <optional>

#include "tests/game/runData/LeaderBoardFixture.h"

namespace {

using leaderboard::Endpoint;
using leaderboard::Fault;
using leaderboard_test::LeaderBoardTest;
using moq::RankBoardLoader;
using moq::RDNetWorkData;

class RankBoardLoaderTest : public LeaderBoardTest {
 protected:
  void SetUp() override {
    LeaderBoardTest::SetUp();
    net().setHeroSource([] { return std::vector<moq::NetWorkHeroLevels>{{0, {3, 3, 3, 3, 3, 3}}}; });
    startServer();
  }

  // Loads a board to its end: the rows, or none after a failure. Counts the failures.
  std::optional<RDNetWorkData::PlayerList> load(int kind) {
    std::optional<RDNetWorkData::PlayerList> rows;
    bool ended = false;
    RankBoardLoader::load(
        net(), kind,
        [&](int k, const RDNetWorkData::PlayerList& list) {
          EXPECT_EQ(k, kind);
          rows = list;
          ended = true;
        },
        [&](int k) {
          EXPECT_EQ(k, kind);
          ++failures;
          ended = true;
        });
    EXPECT_TRUE(pumpUntil([&] { return ended; }));
    return rows;
  }

  // The endpoints the server saw since the last call, in order.
  std::vector<std::string> steps() {
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path.substr(7));  // after "/index/"
    server.clearRequests();
    return paths;
  }

  int failures = 0;
};

TEST_F(RankBoardLoaderTest, ABoardNotSubmittedIsRegisteredSubmittedFetchedAndCached) {
  const auto rows = load(1);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(steps(), (std::vector<std::string>{"commit_info", "commit", "mobile_sv"}));
  EXPECT_EQ((*rows)[0].score, 18);
  EXPECT_TRUE(net().isDone(1));
  EXPECT_TRUE(net().isDone(RDNetWorkData::kRegisteredBit));
  ASSERT_NE(net().getCachedPlayerData(1), nullptr);
  EXPECT_EQ(net().getCachedPlayerData(1)->size(), rows->size());

  // Loaded again: from the cache, with nothing sent, even when the server has changed since.
  server.queueFault(Endpoint::Board, Fault::reply(500, ""));
  const auto again = load(1);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ((*again)[0].score, 18);
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(RankBoardLoaderTest, ASubmittedBoardThatIsNotCachedIsOnlyFetched) {
  ASSERT_TRUE(load(0).has_value());
  steps();
  // Board 2 counts as submitted (the mask says so), but nothing is cached for it.
  bool submitted = false;
  net().commitLeaderBoard(
      2, [&](int) { submitted = true; }, [](int) {});
  ASSERT_TRUE(pumpUntil([&] { return submitted; }));
  steps();
  ASSERT_TRUE(load(2).has_value());
  EXPECT_EQ(steps(), (std::vector<std::string>{"mobile_sv"}));
}

TEST_F(RankBoardLoaderTest, EachFailingStepEndsTheLoadOnceAndALaterLoadGetsThrough) {
  // No profile id: the registration fails at once, with nothing sent.
  bridge->profile = leaderboard_test::profileJson("", "", "");
  EXPECT_FALSE(load(0).has_value());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(steps().empty());
  bridge->profile = leaderboard_test::profileJson("u1", "Nadja", "");

  struct Case {
    Endpoint endpoint;
    std::vector<std::string> steps;
  };
  const std::vector<Case> cases = {
      {Endpoint::CommitInfo, {"commit_info"}},
      {Endpoint::Commit, {"commit_info", "commit"}},
      {Endpoint::Board, {"commit_info", "commit", "mobile_sv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.back());
    failures = 0;
    net().clearDoneMask();
    server.queueFault(c.endpoint, Fault::reply(500, R"({"status":1})"));
    EXPECT_FALSE(load(3).has_value());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(net().getCachedPlayerData(3), nullptr);
  }
  // The board was submitted by the last try, so loading it again only fetches it.
  EXPECT_TRUE(net().isDone(3));
  ASSERT_TRUE(load(3).has_value());
  EXPECT_EQ(steps(), (std::vector<std::string>{"mobile_sv"}));
  EXPECT_EQ(server.score(kAppId, "hero3", "u1"), 0);  // hero index 2 is not among the fixture's heroes
}

TEST_F(RankBoardLoaderTest, AfterTheScoresChangeTheBoardIsSubmittedAgainButTheCacheKeepsTheFirst) {
  ASSERT_TRUE(load(0).has_value());
  steps();
  // A raised base property clears the mask.
  net().setHeroSource([] { return std::vector<moq::NetWorkHeroLevels>{{0, {4, 3, 3, 3, 3, 3}}}; });
  net().clearDoneMask();
  const auto fresh = load(0);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(steps(), (std::vector<std::string>{"commit_info", "commit", "mobile_sv"}));
  EXPECT_EQ((*fresh)[0].score, 19);
  EXPECT_EQ(net().getCachedPlayerData(0)->front().score, 18);
}

}  // namespace
