#include "game/runData/PlatformBridge.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/TaskQueue.h"

namespace {

using moq::PlatformBridge;
using moq::PlatformCallbacks;

class PlatformCallbacksTest : public testing::Test {
 protected:
  void SetUp() override {
    // Tasks left in the queue by an earlier test would otherwise run in this one's drain and be
    // counted in pending().
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
  }
  void TearDown() override {
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
  }

  static PlatformCallbacks& callbacks() { return PlatformCallbacks::getInstance(); }
};

TEST(PlatformBridgeTest, WithoutAnInstalledBridgeEveryCallIsSkippedAndTextsReadUnavailable) {
  PlatformBridge::install(nullptr);
  EXPECT_FALSE(PlatformBridge::isInstalled());
  PlatformBridge& bridge = PlatformBridge::get();
  EXPECT_EQ(bridge.getConfig(PlatformBridge::ConfigAppId), "{}");
  EXPECT_EQ(bridge.me(), "{}");
  EXPECT_EQ(bridge.cacheUrl("http://pictures.test/a.png"), "{}");
  EXPECT_FALSE(bridge.isLogin());
  // Calls without a result are dropped without queuing an answer, so a caller must not wait for
  // one.
  bridge.showRewardAd(0);
  bridge.cacheUrl(11111, "http://pictures.test/a.png");
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
}

TEST_F(PlatformCallbacksTest, TheRewardHookRunsOnceOnTheMainThreadForThePendingRequestOnly) {
  std::vector<std::pair<bool, int>> rewards;
  std::thread::id ranOn;
  callbacks().expectReward(0, [&](bool ok, int id) {
    rewards.emplace_back(ok, id);
    ranOn = std::this_thread::get_id();
  });
  // A wrong id, the right one twice (a duplicated answer), all from the platform's own thread.
  std::thread platform([] {
    // Id 7 matches no request and must leave the pending one in place. The first answer for id 0
    // uses the request up, so the later false for the same id finds nothing to answer.
    PlatformCallbacks::rr(true, 7);
    PlatformCallbacks::rr(true, 0);
    PlatformCallbacks::rr(false, 0);
  });
  // Joining first guarantees that all three answers are queued before the checks, and that the
  // vector is not read while another thread runs.
  platform.join();
  EXPECT_TRUE(rewards.empty()) << "the answer waits for the main thread's drain";
  EXPECT_TRUE(callbacks().isRewardPending());
  engine::TaskQueue::main().drain();
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, int>>{{true, 0}}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(callbacks().isRewardPending());

  // With no request pending, or after a cancelled one, an answer grants nothing.
  PlatformCallbacks::rr(true, 0);
  callbacks().expectReward(0, [&](bool ok, int id) { rewards.emplace_back(ok, id); });
  callbacks().cancelReward();
  PlatformCallbacks::rr(true, 0);
  engine::TaskQueue::main().drain();
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(PlatformCallbacksTest, HooksAreReadWhenTheAnswerRunsNotWhenItArrives) {
  std::vector<std::string> seen;
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) { seen.push_back("old " + path); });
  PlatformCallbacks::url(11111, true, "/cache/a.png");
  // No social hook is set yet at this point; the answer still reaches the one set below, because
  // the hook is looked up during the drain.
  PlatformCallbacks::sns(0, true, 1);
  // The hooks change after the answers arrived and before they run: the new ones see them.
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) {
    seen.push_back(std::to_string(tag) + (ok ? " ok " : " failed ") + path);
  });
  callbacks().setSocialHook([&](int code, bool ok, int kind) {
    seen.push_back("sns " + std::to_string(code) + (ok ? " ok " : " failed ") + std::to_string(kind));
  });
  // The answers the game has no use for are dropped at once.
  PlatformCallbacks::lb(true, true, "a", "b");
  PlatformCallbacks::sr(1, true, "c");
  PlatformCallbacks::aws(1, "d");
  PlatformCallbacks::awc(1, "e");
  PlatformCallbacks::awd(1, "f");
  PlatformCallbacks::lar("g", true);
  PlatformCallbacks::nd("h");
  // Just the picture and social answers are queued; the seven calls above add no task.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 2u);
  engine::TaskQueue::main().drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"11111 ok /cache/a.png", "sns 0 ok 1"}));
}

TEST_F(PlatformCallbacksTest, AnAnswerArrivingAfterTheCallbacksWereResetFindsEmptyHooks) {
  int rewards = 0;
  callbacks().expectReward(0, [&](bool, int) { ++rewards; });
  PlatformCallbacks::rr(true, 0);
  // The task queued by the answer survives the reset, so it has to look up the callbacks when it
  // runs instead of holding on to the old hook.
  PlatformCallbacks::resetInstance();
  engine::TaskQueue::main().drain();
  EXPECT_EQ(rewards, 0);
}

}  // namespace
