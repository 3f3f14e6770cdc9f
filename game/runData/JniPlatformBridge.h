// The bridge on the phone: every call goes to a static method of the Java class PlatformBridge through
// JNI, and the class's native methods are bound to PlatformCallbacks. The same code builds against any
// JDK's jni.h, so it is tested on the desktop against a real JVM.
//
// The rules that keep the JVM healthy: each method is looked up once, and one the class lacks (or has
// with another signature) is skipped from then on; every Java exception is cleared right after the call
// that raised it, so none leaks into the next call; every call runs in its own local frame, because the
// engine thread never returns to Java and would otherwise pile up local references; texts cross as
// UTF-16 (the JVM's "UTF" functions speak a modified UTF-8 that mangles emoji).
#pragma once

#include <jni.h>

#include <array>

#include "game/runData/PlatformBridge.h"

namespace moq {

class JniPlatformBridge final : public PlatformBridge {
 public:
  // The Java class, as FindClass names it.
  static constexpr const char* kClassName = "org/ruckwerk/PlatformBridge";

  // Looks up every method the game calls on `bridgeClass` and keeps a global reference to the class.
  // `env` is the calling thread's. Calls may later come from any thread: one that is not attached to the
  // VM yet is attached on its first call and detached when it ends. Destroy the bridge before the VM.
  JniPlatformBridge(JavaVM* vm, JNIEnv* env, jclass bridgeClass);
  ~JniPlatformBridge() override;
  JniPlatformBridge(const JniPlatformBridge&) = delete;
  JniPlatformBridge& operator=(const JniPlatformBridge&) = delete;

  // Binds the class's natives rr, sns, url, lb, sr, aws, awc, awd, lar and nd to PlatformCallbacks. A
  // native the class does not declare (or declares with another signature) is skipped. Returns how many
  // were bound.
  static int registerNatives(JNIEnv* env, jclass bridgeClass);

  // What the library's load hook does: finds kClassName through the loading thread (the only one whose
  // class loader sees the app's classes; the class is then held for good), binds the natives and
  // installs the bridge. False, with the skipping bridge left in place, when the class is missing.
  static bool attach(JavaVM* vm);

  std::string getConfig(int key) override;
  std::string me() override;
  bool isLogin() override;
  void login() override;
  void logout() override;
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
  enum Method : size_t {
    GetConfig,
    Me,
    IsLogin,
    Login,
    Logout,
    ShowBanner,
    CloseBanner,
    ShowFullAd,
    ShowRewardAd,
    CacheUrlPath,
    CacheUrlTagged,
    PauseGame,
    Rate,
    OnQuit,
    StartLevel,
    FinishLevel,
    FailLevel,
    OnEvent,
    OnEventValue,
    MethodCount
  };

  // This thread's JNIEnv, attaching the thread when it is not attached yet; nullptr when that fails.
  JNIEnv* currentEnv() const;
  // Runs `call` (env, method id) in a local frame and clears whatever it threw. False when the method
  // is missing, the thread cannot reach the VM or the call threw.
  template <class Call>
  bool invoke(Method method, Call&& call);
  void callVoid(Method method);
  void callVoid(Method method, jint value);
  void callVoid(Method method, const std::string& text);
  void callVoid(Method method, const std::string& first, const std::string& second);

  JavaVM* vm_ = nullptr;
  jclass class_ = nullptr;
  std::array<jmethodID, MethodCount> methods_{};
};

}  // namespace moq
