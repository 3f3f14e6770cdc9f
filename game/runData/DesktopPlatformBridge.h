// The bridge the game uses on the desktop, standing in for the phone's platform layer:
// - configuration values and the player's profile come from DesktopPlatformSettings ("platform.json" in
//   the writable directory); the player is logged in at start when the settings hold a profile id, and
//   login() / logout() change that for the run only;
// - a rewarded advert "plays" for the settings' delay on a helper thread and then answers through
//   PlatformCallbacks::rr, as the phone's advert service answers from a thread of its own;
// - analytics events are appended to "analytics.log" in the writable directory, one tab-separated line
//   each with the UTC time; banners and interstitials are only logged;
// - pictures are cached by URL through DesktopPictureCache ("pictures/" in the writable directory);
// - onQuit ends the application, as leaving the phone's activity would.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "game/runData/DesktopPictureCache.h"
#include "game/runData/DesktopPlatformSettings.h"
#include "game/runData/PlatformBridge.h"

namespace moq {

class DesktopPlatformBridge final : public PlatformBridge {
 public:
  static constexpr const char* kAnalyticsFileName = "analytics.log";
  static constexpr const char* kPictureFolder = "pictures/";

  // Reads (or creates) the settings in `directory`, which also receives the log and the pictures.
  explicit DesktopPlatformBridge(std::string directory);
  // Adverts still playing are dropped unanswered.
  ~DesktopPlatformBridge() override;
  DesktopPlatformBridge(const DesktopPlatformBridge&) = delete;
  DesktopPlatformBridge& operator=(const DesktopPlatformBridge&) = delete;

  const DesktopPlatformSettings& settings() const { return settings_; }

  std::string getConfig(int key) override;
  std::string me() override;
  bool isLogin() override { return loggedIn_; }
  // Answers through PlatformCallbacks::sns(0, ok, 1): ok when the settings hold a profile.
  void login() override;
  void logout() override { loggedIn_ = false; }
  void showBanner(int position) override;
  void closeBanner() override;
  void showFullAd(const std::string& placement) override;
  void showRewardAd(int id) override;
  std::string cacheUrl(const std::string& url) override;
  void cacheUrl(int tag, const std::string& url) override;
  void pauseGame() override;
  void rate() override;
  void onQuit() override;
  void UM_startLevel(const std::string& level) override;
  void UM_finishLevel(const std::string& level) override;
  void UM_failLevel(const std::string& level) override;
  void UM_onEvent(const std::string& event) override;
  void UM_onEvent(const std::string& event, const std::string& value) override;

 private:
  struct Advert {
    std::chrono::steady_clock::time_point due;
    int id = 0;
  };

  void appendAnalytics(const char* method, const std::string& first, const std::string* second = nullptr);
  void playAdverts();

  std::string directory_;
  DesktopPlatformSettings settings_;
  bool loggedIn_ = false;
  DesktopPictureCache pictures_;

  std::mutex advertMutex_;
  std::condition_variable advertChanged_;
  std::deque<Advert> adverts_;
  bool stopping_ = false;
  std::thread advertThread_;  // started with the first advert
};

}  // namespace moq
