/*
 * Runs the desktop platform bridge against a temporary directory, a fake HTTP client and the main
 * task queue. A test writes the settings file if it needs one, builds a bridge on the directory,
 * sets hooks on the callbacks and calls the bridge; the answers arrive only when the main queue is
 * drained. Queue, callbacks, HTTP client and clock are shared by the whole process, so the fixture
 * resets them around each test. Building a second bridge on the same directory stands for the next
 * run of the game.
 */
#include "game/runData/DesktopPlatformBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/support/MainQueue.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using moq::DesktopPictureCache;
using moq::DesktopPlatformBridge;
using moq::PlatformBridge;
using moq::PlatformCallbacks;

// A file that cannot be read gives "(missing)", so a comparison fails with a readable text instead
// of reading an empty optional.
std::string readText(const std::string& path) {
  const auto bytes = engine::Assets::readFileAt(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

class DesktopPlatformBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Emptied before the callbacks are reset, so that a task left by an earlier test cannot answer
    // into this one's hooks.
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
    http = std::make_shared<engine::FakeHttpClient>();
    engine::HttpClient::install(http);
  }
  void TearDown() override {
    engine::HttpClient::install(nullptr);
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
    // The analytics test fixes the shared clock; without this the fixed time would reach later
    // tests.
    engine::Clock::shared().useSystem();
  }

  static PlatformCallbacks& callbacks() { return PlatformCallbacks::getInstance(); }

  // The settings file as the player would write it.
  void writeSettings(const std::string& json) const { dir.write(moq::DesktopPlatformSettings::kFileName, json); }

  // Answers from helper threads.
  template <class Done>
  static bool drainUntil(Done&& done) {
    // Five seconds only bound a failing test; a passing one returns as soon as the condition
    // holds.
    return testing_support::drainUntil(std::forward<Done>(done), 5s);
  }

  // Fresh for each test, but kept between the bridges of one test, which is how a second bridge
  // finds the first one's files.
  testing_support::TempDir dir;
  std::shared_ptr<engine::FakeHttpClient> http;
};

// The first bridge starts on an empty directory and writes the default settings; the file is then
// replaced and a second bridge reads it.
TEST_F(DesktopPlatformBridgeTest, ConfigurationAndProfileComeFromTheSettingsAndThePlayerStartsLoggedOut) {
  {
    DesktopPlatformBridge bridge(dir.str());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / moq::DesktopPlatformSettings::kFileName));
    EXPECT_EQ(bridge.getConfig(PlatformBridge::ConfigAppId), "ruckwerk-desktop");
    // An empty address is answered as "{}", not as an empty text, just like the key 3 below.
    EXPECT_EQ(bridge.getConfig(PlatformBridge::ConfigLeaderBoardBaseUrl), "{}") << "no server set";
    EXPECT_EQ(bridge.getConfig(3), "{}");
    EXPECT_FALSE(bridge.isLogin());
    EXPECT_EQ(bridge.me(), R"({"id":"","name":"","picture":""})");
  }
  writeSettings(R"({"appId": "app-7", "leaderBoardBaseUrl": "http://127.0.0.1:8780",
                    "profile": {"id": "u7", "name": "M\u00e4\"x", "picture": "http://pictures.test/u7.png"}})");
  DesktopPlatformBridge bridge(dir.str());
  EXPECT_EQ(bridge.getConfig(PlatformBridge::ConfigAppId), "app-7");
  EXPECT_EQ(bridge.getConfig(PlatformBridge::ConfigLeaderBoardBaseUrl), "http://127.0.0.1:8780");
  EXPECT_TRUE(bridge.isLogin()) << "a profile id in the settings logs in at start";
  EXPECT_EQ(bridge.me(), "{\"id\":\"u7\",\"name\":\"M\xC3\xA4\\\"x\",\"picture\":\"http://pictures.test/u7.png\"}");
  bridge.logout();
  EXPECT_FALSE(bridge.isLogin());
  EXPECT_EQ(bridge.me(), R"({"id":"","name":"","picture":""})");
}

// Two logins, one without a profile id and one with it, leave two answers in the queue. The first
// is still delivered although its bridge is destroyed before the drain.
TEST_F(DesktopPlatformBridgeTest, LoginAnswersThroughTheSocialHookOnTheNextDrain) {
  std::vector<std::string> answers;
  callbacks().setSocialHook([&](int code, bool ok, int kind) {
    answers.push_back(std::to_string(code) + (ok ? " ok " : " failed ") + std::to_string(kind));
  });
  {
    engine::LogCapture log;
    DesktopPlatformBridge bridge(dir.str());
    bridge.login();
    EXPECT_FALSE(bridge.isLogin());
    EXPECT_TRUE(log.contains("; the login fails"));
  }
  writeSettings(R"({"profile": {"id": "u7"}})");
  DesktopPlatformBridge bridge(dir.str());
  // The profile id has already logged the player in at start, so without this logout the check
  // after login() would prove nothing.
  bridge.logout();
  bridge.login();
  EXPECT_TRUE(bridge.isLogin());
  // The login state changes inside the call, while the hook has to wait for the drain.
  EXPECT_TRUE(answers.empty());
  engine::TaskQueue::main().drain();
  EXPECT_EQ(answers, (std::vector<std::string>{"0 failed 1", "0 ok 1"}));
}

TEST_F(DesktopPlatformBridgeTest, ARewardAdvertAnswersOnceFromItsOwnThreadAfterItsDelay) {
  writeSettings(R"({"rewardAdMilliseconds": 150})");
  DesktopPlatformBridge bridge(dir.str());
  std::vector<std::pair<bool, int>> rewards;
  std::thread::id ranOn;
  // Registered before the advert starts, so the answer finds its receiver however short the delay
  // is.
  callbacks().expectReward(0, [&](bool ok, int id) {
    rewards.emplace_back(ok, id);
    ranOn = std::this_thread::get_id();
  });
  const auto start = std::chrono::steady_clock::now();
  bridge.showRewardAd(0);
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u) << "the advert is still playing";
  ASSERT_TRUE(drainUntil([&] { return !rewards.empty(); }));
  // The start is taken before the call, so the measured time contains the whole delay and cannot
  // come out shorter than 150 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, int>>{{true, 0}}));
  // The delay passes on a helper thread, but the callback must run on the thread that drains the
  // queue, here the test's own.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(callbacks().isRewardPending());

  // Each advert answers its own request.
  for (const int id : {1, 2}) {
    // An answer uses up its registration, so each advert needs a new one; waiting until nothing is
    // pending keeps the two requests from overlapping.
    callbacks().expectReward(id, [&](bool ok, int answered) { rewards.emplace_back(ok, answered); });
    bridge.showRewardAd(id);
    ASSERT_TRUE(drainUntil([&] { return !callbacks().isRewardPending(); }));
  }
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}, {true, 2}}));
}

// The advert would last a minute, so leaving the block within five seconds shows that the
// destructor ends the wait instead of sitting it out. The empty queue shows that no answer was
// posted on the way.
TEST_F(DesktopPlatformBridgeTest, AnAdvertStillPlayingWhenTheBridgeGoesIsDroppedAtOnce) {
  writeSettings(R"({"rewardAdMilliseconds": 60000})");
  const auto start = std::chrono::steady_clock::now();
  {
    DesktopPlatformBridge bridge(dir.str());
    bridge.showRewardAd(0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
}

TEST_F(DesktopPlatformBridgeTest, AnalyticsEventsAreAppendedOneLineEachAndTextsCannotSplitALine) {
  engine::Clock::shared().setFixed(1767225600);  // 2026-01-01 00:00:00 UTC
  const std::string path = (dir.path() / DesktopPlatformBridge::kAnalyticsFileName).string();
  {
    DesktopPlatformBridge bridge(dir.str());
    bridge.UM_startLevel("Stage_3_Easy");
    bridge.UM_finishLevel("Stage_3_Easy");
  }
  // Opened on the file the first bridge wrote: the two earlier lines must still be there, since
  // events are appended.
  DesktopPlatformBridge bridge(dir.str());
  // Moved on after the bridge was built, so the expected 00:01:01 shows that the time is taken at
  // each event.
  engine::Clock::shared().advance(61);
  bridge.UM_failLevel("Stage_4_Hard");
  bridge.UM_onEvent("EnterGoldShop");
  // Tab separates the fields and a line feed ends the event, so both are escaped inside a text, as
  // are the backslash and the control byte 01. The UTF-8 bytes E5 8B 87 pass unchanged.
  bridge.UM_onEvent("HeroLevelUp", "\xE5\x8B\x87\tx\ny\\\x01");
  bridge.showBanner(4);  // only logged
  // Read while the bridge is still alive: every event must have reached the file by the time its
  // call returns.
  EXPECT_EQ(readText(path),
            "2026-01-01T00:00:00Z\tUM_startLevel\tStage_3_Easy\n"
            "2026-01-01T00:00:00Z\tUM_finishLevel\tStage_3_Easy\n"
            "2026-01-01T00:01:01Z\tUM_failLevel\tStage_4_Hard\n"
            "2026-01-01T00:01:01Z\tUM_onEvent\tEnterGoldShop\n"
            "2026-01-01T00:01:01Z\tUM_onEvent\tHeroLevelUp\t\xE5\x8B\x87\\tx\\ny\\\\\\x01\n");
}

TEST_F(DesktopPlatformBridgeTest, APictureIsDownloadedOnceAndServedFromTheWritableDirectory) {
  http->respond("http://pictures.test/u7.png", 200, "picture bytes");
  DesktopPlatformBridge bridge(dir.str());
  std::vector<std::string> answers;
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) {
    answers.push_back(std::to_string(tag) + (ok ? " ok " : " failed ") + path);
  });
  const std::string cached =
      (dir.path() / "pictures" / DesktopPictureCache::fileNameFor("http://pictures.test/u7.png")).string();

  // Two requests while the download runs, and the untagged lookup: one download.
  bridge.cacheUrl(1, "http://pictures.test/u7.png");
  bridge.cacheUrl(2, "http://pictures.test/u7.png");
  // The untagged form has no hook to answer; it returns the path of a cached picture, or "{}" as
  // long as there is none.
  EXPECT_EQ(bridge.cacheUrl("http://pictures.test/u7.png"), "{}");
  engine::TaskQueue::main().drain();  // the download completes
  EXPECT_TRUE(answers.empty());
  engine::TaskQueue::main().drain();  // its answers run
  // Both waiting tags are answered by the one download, in the order they asked.
  EXPECT_EQ(answers, (std::vector<std::string>{"1 ok " + cached, "2 ok " + cached}));
  EXPECT_EQ(readText(cached), "picture bytes");
  EXPECT_EQ(http->requests().size(), 1u);

  // Cached: no new download, for this bridge or the next run's.
  EXPECT_EQ(bridge.cacheUrl("http://pictures.test/u7.png"), cached);
  DesktopPlatformBridge nextRun(dir.str());
  nextRun.cacheUrl(3, "http://pictures.test/u7.png");
  // One drain is enough here: with the file on disk there is no download to complete before the
  // answer is posted.
  engine::TaskQueue::main().drain();
  EXPECT_EQ(answers.back(), "3 ok " + cached);
  EXPECT_EQ(http->requests().size(), 1u);
}

// Four ways to fail: a 404, a 200 without content, an address that is not HTTP, and an empty
// address. Each still answers its tag once, with an empty path.
TEST_F(DesktopPlatformBridgeTest, APictureThatCannotBeHadAnswersFailedAndLeavesNoFile) {
  http->respond("http://pictures.test/gone.png", 404, "");
  http->respond("http://pictures.test/empty.png", 200, "");
  DesktopPlatformBridge bridge(dir.str());
  std::vector<std::string> answers;
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) {
    answers.push_back(std::to_string(tag) + (ok ? " ok [" : " failed [") + path + "]");
  });
  engine::LogCapture log;
  bridge.cacheUrl(1, "http://pictures.test/gone.png");
  bridge.cacheUrl(2, "http://pictures.test/empty.png");
  bridge.cacheUrl(3, "file:///etc/passwd");
  bridge.cacheUrl(4, "");
  engine::TaskQueue::main().drain();
  engine::TaskQueue::main().drain();
  // The last two need no download and may be answered a drain earlier than the first two, so the
  // order is taken out of the comparison.
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers, (std::vector<std::string>{"1 failed []", "2 failed []", "3 failed []", "4 failed []"}));
  EXPECT_TRUE(log.contains("PlatformBridge: picture http://pictures.test/empty.png not cached: the answer is empty"));
  std::error_code error;
  // With an error code, is_empty returns false on failure instead of throwing, so this also
  // requires that the folder exists.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "pictures", error));

  // A failed picture is tried again when it is asked for again.
  http->respond("http://pictures.test/gone.png", 200, "back");
  bridge.cacheUrl(5, "http://pictures.test/gone.png");
  engine::TaskQueue::main().drain();
  engine::TaskQueue::main().drain();
  // Only the start is compared, as the path of the cached file follows.
  EXPECT_EQ(answers.back().substr(0, 6), "5 ok [");
}

// The completion stays in the main queue after the bridge is destroyed. When it runs it must
// notice this, and neither store the bytes nor call the hook. The second drain would deliver an
// answer posted by the first.
TEST_F(DesktopPlatformBridgeTest, ADownloadCompletingAfterTheBridgeIsGoneStoresNothing) {
  http->respond("http://pictures.test/u7.png", 200, "picture bytes");
  int answers = 0;
  callbacks().setPictureHook([&](int, bool, const std::string&) { ++answers; });
  {
    DesktopPlatformBridge bridge(dir.str());
    bridge.cacheUrl(1, "http://pictures.test/u7.png");
  }
  engine::TaskQueue::main().drain();
  engine::TaskQueue::main().drain();
  EXPECT_EQ(answers, 0);
  std::error_code error;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "pictures", error));
}

// The extension is taken from the last part of the path, after query and fragment are cut off. So
// "u7.JPEG?size=64#top" gives ".jpg", while "avatar?u=7.png" and the host "pictures.test.png" give
// ".img".
TEST(DesktopPictureCacheTest, FileNamesAreHashesThatKeepOnlyAPictureExtension) {
  struct Case {
    std::string url;
    std::string extension;
  };
  const Case cases[] = {
      {"http://pictures.test/a/u7.png", ".png"},
      {"https://pictures.test/u7.JPEG?size=64#top", ".jpg"},
      {"http://pictures.test/u7.jpg/../../../../etc/passwd", ".img"},
      {"http://pictures.test/avatar?u=7.png", ".img"},
      {"http://pictures.test.png", ".img"},
      {"http://pictures.test/..", ".img"},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    const std::string name = DesktopPictureCache::fileNameFor(c.url);
    EXPECT_EQ(name.size(), 16 + c.extension.size()) << c.url;
    // The first character that is no lower-case hex digit is the dot at index 16, so no slash or
    // dot of the address gets into the name.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u) << c.url;
    EXPECT_EQ(name.substr(16), c.extension) << c.url;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // unique() removes equal neighbours, and after sorting equal names are neighbours; it returns
  // the end only if all names differ.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  // The name stays the same from run to run, so a picture cached once is found again.
  EXPECT_EQ(DesktopPictureCache::fileNameFor("http://pictures.test/a/u7.png"), "6aeb513d03418baa.png");
}

}  // namespace
