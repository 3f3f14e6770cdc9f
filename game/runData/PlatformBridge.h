// The phone's platform layer as the game sees it: adverts, analytics, social login, configuration values
// and picture caching. The game calls the methods below on the main thread; the platform answers through
// PlatformCallbacks, from any thread. On the desktop the host installs its own bridge; with none
// installed, every call is skipped and every text answer is "{}", as when the platform lacks a method.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/common/SingletonT.h"

namespace moq {

class PlatformBridge {
 public:
  // getConfig keys.
  static constexpr int ConfigAppId = 1;
  static constexpr int ConfigLeaderBoardBaseUrl = 2;

  virtual ~PlatformBridge() = default;

  virtual std::string getConfig(int key) = 0;
  // The profile as JSON with "id", "name" and "picture"; an empty "id" means logged out.
  virtual std::string me() = 0;
  virtual bool isLogin() = 0;
  virtual void login() = 0;
  virtual void logout() = 0;

  virtual void showBanner(int position) = 0;
  virtual void closeBanner() = 0;
  virtual void showFullAd(const std::string& placement) = 0;
  // Answered by PlatformCallbacks::rr.
  virtual void showRewardAd(int id) = 0;

  // An untagged picture: the local path of its cached copy ("{}" when there is none yet).
  virtual std::string cacheUrl(const std::string& url) = 0;
  // A tagged picture: answered by PlatformCallbacks::url with the same tag.
  virtual void cacheUrl(int tag, const std::string& url) = 0;

  virtual void pauseGame() = 0;
  virtual void rate() = 0;
  virtual void onQuit() = 0;

  // Analytics.
  virtual void UM_startLevel(const std::string& level) = 0;
  virtual void UM_finishLevel(const std::string& level) = 0;
  virtual void UM_failLevel(const std::string& level) = 0;
  virtual void UM_onEvent(const std::string& event) = 0;
  virtual void UM_onEvent(const std::string& event, const std::string& value) = 0;

  // The bridge the game calls. Until one is installed this is a bridge that skips everything.
  static PlatformBridge& get();
  // Installs the bridge (nullptr goes back to the skipping one). At start-up, before the frame loop runs
  // (the phone installs its bridge when the native library loads), or in tests.
  static void install(std::shared_ptr<PlatformBridge> bridge);
  // Whether a bridge other than the skipping one is installed.
  static bool isInstalled();
};

// What the game meets when the platform has no such method: calls are skipped, texts read "{}". The
// bridge until one is installed, and a base for bridges that answer only a few calls.
class SkippingPlatformBridge : public PlatformBridge {
 public:
  std::string getConfig(int) override { return "{}"; }
  std::string me() override { return "{}"; }
  bool isLogin() override { return false; }
  void login() override {}
  void logout() override {}
  void showBanner(int) override {}
  void closeBanner() override {}
  void showFullAd(const std::string&) override {}
  void showRewardAd(int) override {}
  std::string cacheUrl(const std::string&) override { return "{}"; }
  void cacheUrl(int, const std::string&) override {}
  void pauseGame() override {}
  void rate() override {}
  void onQuit() override {}
  void UM_startLevel(const std::string&) override {}
  void UM_finishLevel(const std::string&) override {}
  void UM_failLevel(const std::string&) override {}
  void UM_onEvent(const std::string&) override {}
  void UM_onEvent(const std::string&, const std::string&) override {}
};

// The platform's answers. Each entry may be called from any thread (the platform answers from its own):
// it copies its arguments and runs its hook on the main thread, in the frame's task-queue drain, reading
// the hook there, never on the caller's thread, so a hook replaced in between is never raced. The entries
// are static for the same reason: they touch no instance off the main thread. Hooks are empty by
// default; an entry whose hook is empty when its task runs does nothing.
class PlatformCallbacks : public kx::SingletonT<PlatformCallbacks> {
 public:
  using RewardHook = std::function<void(bool ok, int id)>;
  using SocialHook = std::function<void(int code, bool ok, int kind)>;
  using PictureHook = std::function<void(int tag, bool ok, const std::string& path)>;

  // The reward hook is set per request and is one-shot: the first rr for the pending request takes it
  // and clears it; an rr with no pending request or with another id is ignored, so a repeated answer
  // never grants a reward twice. Main thread.
  void expectReward(int id, RewardHook hook);
  bool isRewardPending() const { return static_cast<bool>(rewardHook_); }
  void cancelReward();

  void setSocialHook(SocialHook hook) { socialHook_ = std::move(hook); }
  void setPictureHook(PictureHook hook) { pictureHook_ = std::move(hook); }

  // Entries (any thread).
  static void rr(bool ok, int id);
  static void sns(int code, bool ok, int kind);
  // The picture hook must ignore a tag it did not ask for.
  static void url(int tag, bool ok, const std::string& path);
  // Answers the game has no use for (leaderboard, server, advert shown, clicked, closed and loaded,
  // notification data): their hooks are always empty, so they are accepted and dropped where they arrive.
  static void lb(bool a, bool b, const std::string& c, const std::string& d);
  static void sr(int a, bool b, const std::string& c);
  static void aws(int a, const std::string& b);
  static void awc(int a, const std::string& b);
  static void awd(int a, const std::string& b);
  static void lar(const std::string& a, bool b);
  static void nd(const std::string& a);

 private:
  friend class kx::SingletonT<PlatformCallbacks>;
  PlatformCallbacks() = default;

  RewardHook rewardHook_;
  int rewardId_ = 0;
  SocialHook socialHook_;
  PictureHook pictureHook_;
};

}  // namespace moq
