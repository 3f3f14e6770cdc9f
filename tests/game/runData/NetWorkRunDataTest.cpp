// The network record inside the run data: set up by the start of the game from the platform's
// configuration, its profile built from the run data's own heroes, and the profile read again when a
// social login completes.
#include <gtest/gtest.h>

#include "engine/net/FakeHttpClient.h"
#include "game/runData/LeaderBoard.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace {

using run_data_test::RunDataRulesTest;

// Answers the two configuration keys the start of the game is tested with and falls back to the
// empty JSON object for other keys, so an unlisted key still reads as parseable text.
class ConfiguredBridge : public run_data_test::RecordingBridge {
 public:
  std::string getConfig(int key) override {
    if (key == moq::PlatformBridge::ConfigAppId) return "ruckwerk";
    if (key == moq::PlatformBridge::ConfigLeaderBoardBaseUrl) return "https://boards.test/lb/";
    return "{}";
  }
  std::string me() override { return profile; }

  // Public so that a test can change the platform's answer after the start; the empty id stands
  // for nobody logged in.
  std::string profile = R"({"id":"","name":"","picture":""})";
};

class NetWorkRunDataTest : public RunDataRulesTest {
 protected:
  void SetUp() override {
    RunDataRulesTest::SetUp();
    // Has to happen before a test calls start(), which reads the configuration and the first
    // profile through the installed bridge.
    moq::PlatformBridge::install(configured);
    engine::HttpClient::install(http);
  }
  void TearDown() override {
    engine::HttpClient::install(nullptr);
    RunDataRulesTest::TearDown();
  }

  moq::RDNetWorkData& net() { return *moq::RunDataManager::getInstance().getNetWorkData(); }

  std::shared_ptr<ConfiguredBridge> configured = std::make_shared<ConfiguredBridge>();
  std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
};

TEST_F(NetWorkRunDataTest, TheStartOfTheGameConfiguresTheNetworkRecord) {
  start();
  EXPECT_EQ(net().getAppId(), "ruckwerk");
  EXPECT_EQ(net().getBaseUrl(), "https://boards.test/lb");
  EXPECT_EQ(http->connectTimeout(), moq::LeaderBoard::kConnectTimeout);
  EXPECT_FALSE(net().isLogined());
  EXPECT_EQ(net().getDoneMask(), 0u);
}

TEST_F(NetWorkRunDataTest, TheProfileListsTheRunDatasHeroes) {
  start();
  // The array runs hp, sp, spR, atk, cri, criD, while the JSON puts atk second: the 5 in fourth
  // place comes out as "atk":5. The count is the sum, 2+3+4+5+6+7 = 27.
  hero(1).set<moq::RDHeroTrait::propertyLevels>(std::array<int, 6>{2, 3, 4, 5, 6, 7});
  const std::string json = net().createJsonByUserData();
  EXPECT_NE(json.find(R"({"index":0,"hp":1,"atk":1,"sp":1,"spR":1,"cri":1,"criD":1,"count":6})"), std::string::npos)
      << json;
  EXPECT_NE(json.find(R"({"index":1,"hp":2,"atk":5,"sp":3,"spR":4,"cri":6,"criD":7,"count":27})"), std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("index":2)"), std::string::npos);
  // The last value is the total of those before it: 6 + 27 + 6 + 0 = 39.
  EXPECT_EQ(net().getBoardValues(), (std::array<int, 5>{6, 27, 6, 0, 39}));
}

TEST_F(NetWorkRunDataTest, ACompletedSocialLoginReadsTheProfileAgain) {
  start();
  configured->profile = R"({"id":"fb-7","name":"Mara","picture":"https://pictures.test/fb-7.png"})";
  // The new profile is already in place here, so a failed answer that read it anyway would show up
  // as a login.
  moq::PlatformCallbacks::sns(0, false, 1);
  frameEnd();
  EXPECT_FALSE(net().isLogined()) << "a failed login changes nothing";
  moq::PlatformCallbacks::sns(0, true, 1);
  frameEnd();
  EXPECT_TRUE(net().isLogined());
  EXPECT_EQ(net().getUid(), "fb-7");
  EXPECT_EQ(net().getNick(), "Mara");
  EXPECT_EQ(net().getPicUrl(), "https://pictures.test/fb-7.png");
}

}  // namespace
