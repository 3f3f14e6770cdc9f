// The leaderboard client against the local leaderboard server on 127.0.0.1: the real libcurl client is
// installed, the platform bridge hands over an application id, the server's base URL and a profile, and
// the run data's network record is fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TaskQueue.h"
#include "engine/net/CurlHttpClient.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "tests/support/MainQueue.h"
#include "tools/leaderboard/LeaderBoardServer.h"

namespace leaderboard_test {

using namespace std::chrono_literals;

// Answers the client from values the test sets and records what it asks for, so picture requests
// can be checked without a platform behind them. The text "{}" stands for "nothing there" in its
// answers.
class ProfileBridge : public moq::SkippingPlatformBridge {
 public:
  std::string getConfig(int key) override {
    auto found = config.find(key);
    return found == config.end() ? "{}" : found->second;
  }
  std::string me() override { return profile; }
  bool isLogin() override { return true; }
  std::string cacheUrl(const std::string& url) override {
    // Recorded before the lookup, so requests without a local copy are kept too, in order and with
    // repeats.
    cached.push_back(url);
    auto found = localCopies.find(url);
    return found == localCopies.end() ? "{}" : found->second;
  }
  // Only notes the request. No answer follows from here.
  void cacheUrl(int tag, const std::string& url) override { tagged.emplace_back(tag, url); }

  std::map<int, std::string> config;
  std::string profile = "{}";
  std::map<std::string, std::string> localCopies;
  std::vector<std::string> cached;
  std::vector<std::pair<int, std::string>> tagged;
};

// The parts go into the JSON unescaped, so callers pass text without quotes or backslashes.
inline std::string profileJson(const std::string& id, const std::string& name, const std::string& picture) {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","picture":")" + picture + R"("})";
}

class LeaderBoardTest : public testing::Test {
 protected:
  static constexpr const char* kAppId = "ruckwerk.test";

  // The queue is emptied first so that no task left by an earlier test runs in this one. Client
  // and bridge are installed before the network record is created, and the record still needs
  // configure() before use.
  void SetUp() override {
    engine::TaskQueue::main().clear();
    http = std::make_shared<engine::CurlHttpClient>();
    engine::HttpClient::install(http);
    bridge = std::make_shared<ProfileBridge>();
    bridge->profile = profileJson("u1", "Nadja", "http://127.0.0.1/pic/u1.png");
    moq::PlatformBridge::install(bridge);
    moq::RunDataManager::getInstance().init<moq::RDManagerTrait::netWorkDatas>(1);
  }
  // The server stops first and the queue is cleared last, so answers that were already queued are
  // dropped and do not reach a record that is gone.
  void TearDown() override {
    server.stop();
    moq::RunDataManager::getInstance().init<moq::RDManagerTrait::netWorkDatas>(0);
    moq::PlatformBridge::install(nullptr);
    engine::HttpClient::install(nullptr);
    engine::TaskQueue::main().clear();
  }

  // Starts the server and points the configuration at it (base is what follows the server's address).
  void startServer(const std::string& prefix = "", const std::string& configuredSuffix = "") {
    leaderboard::LeaderBoardServer::Options options;
    options.prefix = prefix;
    // A failed ASSERT leaves only this helper, not the calling test; the configuration then stays
    // unset.
    ASSERT_TRUE(server.start(options));
    configure(server.baseUrl() + configuredSuffix);
  }
  void configure(const std::string& base, const std::string& appId = kAppId) {
    bridge->config[moq::PlatformBridge::ConfigLeaderBoardBaseUrl] = base;
    bridge->config[moq::PlatformBridge::ConfigAppId] = appId;
    // Whether init() succeeds depends on the application id alone: empty and "{}" both count as
    // missing. The base URL plays no part in this expectation.
    ASSERT_EQ(net().init(), !appId.empty() && appId != "{}");
  }

  // Valid between SetUp and TearDown only, since the record is removed there and the pointer is
  // not checked.
  static moq::RDNetWorkData& net() { return *moq::RunDataManager::getInstance().getNetWorkData(); }

  template <class Done>
  static bool pumpUntil(Done&& done, std::chrono::milliseconds limit = 10s) {
    return testing_support::drainUntil(std::forward<Done>(done), limit);
  }

  leaderboard::LeaderBoardServer server;
  std::shared_ptr<engine::CurlHttpClient> http;
  std::shared_ptr<ProfileBridge> bridge;
};

}  // namespace leaderboard_test
