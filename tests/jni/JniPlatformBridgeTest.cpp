// The Java bridge against a real JVM running with -Xcheck:jni. The JVM's own output is caught: its checks
// print a warning for every misuse of JNI (an exception left pending, local references piling up), and
// every test ends by asserting there was none.
#include "game/runData/JniPlatformBridge.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"

namespace {

using moq::JniPlatformBridge;
using moq::PlatformBridge;
using moq::PlatformCallbacks;

// The last character lies outside the 16-bit range: four bytes in UTF-8, a surrogate pair in Java,
// and six bytes in JNI's modified UTF-8. A bridge that passed JNI's own encoding through would
// therefore not compare equal to this path.
constexpr const char* kEmojiPath = "/cache/\xE5\x8B\x87\xF0\x9F\x98\x80.png";  // "/cache/勇😀.png"

// Guards jvmOutput, since the JVM may print from whichever thread is making the faulty call, the
// double's Java threads included.
std::mutex jvmOutputMutex;
std::string jvmOutput;

// Stands in for vfprintf, so it returns the full formatted length even when the text was cut to
// the 4095 characters that fit the buffer. The stream is ignored, which keeps the JVM's text out
// of the console and in jvmOutput.
jint JNICALL catchJvmOutput(FILE*, const char* format, va_list args) {
  char line[4096];
  const int length = std::vsnprintf(line, sizeof line, format, args);
  std::lock_guard<std::mutex> lock(jvmOutputMutex);
  jvmOutput += line;
  return length;
}

// Hands out the text and empties the store under one lock, so each piece is seen once. Output
// taken in the middle of a test no longer reaches the check in TearDown.
std::string takeJvmOutput() {
  std::lock_guard<std::mutex> lock(jvmOutputMutex);
  return std::exchange(jvmOutput, {});
}

// One JVM for the whole program, loaded with the test doubles; the bridge is attached as the phone's
// library load does it.
class Jvm : public testing::Environment {
 public:
  // Creating the VM attaches this thread and yields the env that the helpers below use. JNI_OnLoad
  // is called by hand because a VM calls it only for a library that Java code loads.
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + RUCKWERK_JNI_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&catchJvmOutput)},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
    };
    // The options point into classPath, which has to live until the VM is created. JNI_FALSE makes
    // an option the VM does not know fail the creation, so the tests cannot run on silently
    // without their checks.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
    ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
    const jclass found = env->FindClass(JniPlatformBridge::kClassName);
    ASSERT_NE(found, nullptr);
    // A local reference is valid only on the thread that got it; the global one also serves
    // hasThread when a native thread calls it.
    doubleClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
  }

  void TearDown() override {
    // The bridge holds a reference into the VM: it goes first.
    PlatformBridge::install(nullptr);
    env->DeleteGlobalRef(doubleClass);
    // Waits until no other non-daemon Java thread is left, so an answer thread that never ended
    // would hang the program here.
    vm->DestroyJavaVM();
  }

  // The env belongs to the thread that ran SetUp. Code on another thread has to ask the VM for its
  // own, as the detach test does.
  static inline JavaVM* vm = nullptr;
  static inline JNIEnv* env = nullptr;
  static inline jclass doubleClass = nullptr;
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
testing::Environment* const jvm = testing::AddGlobalTestEnvironment(new Jvm);

// --- The test's own JNI calls into the double, with the care the bridge takes.

void callDouble(const char* name) {
  // For static methods without arguments or result, called on the main thread. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  JNIEnv* env = Jvm::env;
  const jmethodID method = env->GetStaticMethodID(Jvm::doubleClass, name, "()V");
  ASSERT_NE(method, nullptr) << name;
  env->CallStaticVoidMethod(Jvm::doubleClass, method);
  ASSERT_FALSE(env->ExceptionCheck()) << name;
}

// The calls the double recorded since the last time.
std::vector<std::string> takeCalls() {
  // The double ends each record with a newline: "rate()V\nonQuit()V\n" gives two entries. Text
  // after the last newline would not be returned.
  JNIEnv* env = Jvm::env;
  const jmethodID method = env->GetStaticMethodID(Jvm::doubleClass, "takeCalls", "()Ljava/lang/String;");
  const auto text = static_cast<jstring>(env->CallStaticObjectMethod(Jvm::doubleClass, method));
  // The placeholder differs from every list the tests expect, the empty one included, so a failed
  // fetch cannot pass as "no calls".
  if (env->ExceptionCheck() || !text) return {"(takeCalls failed)"};
  // The double writes ASCII only, so the JVM's own conversion is exact here.
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::vector<std::string> lines;
  std::string line;
  for (const char* c = chars; *c; ++c) {
    if (*c != '\n') {
      line += *c;
    } else {
      lines.push_back(std::exchange(line, {}));
    }
  }
  env->ReleaseStringUTFChars(text, chars);
  // The main thread never returns into Java, which is when local references are normally freed, so
  // they would add up from test to test.
  env->DeleteLocalRef(text);
  return lines;
}

// Takes the env as a parameter because the question is also asked from a native thread. A Java
// exception counts as "not found" and stays pending.
bool hasThread(JNIEnv* env, const char* name) {
  const jmethodID method = env->GetStaticMethodID(Jvm::doubleClass, "hasThread", "(Ljava/lang/String;)Z");
  const jstring javaName = env->NewStringUTF(name);
  const jboolean found = env->CallStaticBooleanMethod(Jvm::doubleClass, method, javaName);
  env->DeleteLocalRef(javaName);
  return !env->ExceptionCheck() && found == JNI_TRUE;
}

class JniPlatformBridgeTest : public testing::Test {
 protected:
  // Starts from empty state: queued tasks, hooks and a pending reward are dropped, and so are
  // recorded calls and whatever the JVM printed before, such as during its start.
  void SetUp() override {
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
    takeCalls();
    takeJvmOutput();
  }

  void TearDown() override {
    // Joining comes first: an answer thread still running could post into the queue after it was
    // cleared, and its task would show up in the next test.
    callDouble("joinAnswers");
    engine::TaskQueue::main().clear();
    PlatformCallbacks::resetInstance();
    EXPECT_FALSE(Jvm::env->ExceptionCheck());
    EXPECT_EQ(takeJvmOutput(), "") << "the JVM's checks reported a misuse of JNI";
  }

  static PlatformBridge& bridge() { return PlatformBridge::get(); }
  static PlatformCallbacks& callbacks() { return PlatformCallbacks::getInstance(); }
};

// The double records each call as name, JNI signature and arguments. A call that landed in the
// wrong overload of cacheUrl or UM_onEvent would thus show in the list, and so would a changed
// order.
TEST_F(JniPlatformBridgeTest, EveryMethodReachesTheJavaMethodOfItsSignature) {
  ASSERT_NE(dynamic_cast<JniPlatformBridge*>(&bridge()), nullptr) << "the load hook installed the bridge";
  EXPECT_EQ(bridge().getConfig(PlatformBridge::ConfigAppId), "app-7");
  EXPECT_EQ(bridge().getConfig(PlatformBridge::ConfigLeaderBoardBaseUrl), "http://127.0.0.1:9/board");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "dc" of "dchen" would become part of \xA4.
  EXPECT_EQ(bridge().me(),
            "{\"id\":\"42\",\"name\":\"M\xC3\xA4"
            "dchen \xE5\x8B\x87\xE8\x80\x85 \xF0\x9F\x98\x80\",\"picture\":\"\"}");
  EXPECT_TRUE(bridge().isLogin());
  bridge().login();
  bridge().logout();
  bridge().showBanner(4);
  bridge().closeBanner();
  bridge().showFullAd("StageEnd");
  bridge().showRewardAd(0);
  EXPECT_EQ(bridge().cacheUrl("http://pictures.test/7.png"), kEmojiPath);
  // This overload returns nothing and answers later through a callback. The answers it, login and
  // showRewardAd set off are not drained here; TearDown joins their threads and clears the queue.
  bridge().cacheUrl(11111, "http://pictures.test/8.png");
  bridge().pauseGame();
  bridge().rate();
  bridge().onQuit();
  bridge().UM_startLevel("Stage_3_Easy");
  bridge().UM_finishLevel("Stage_3_Normal");
  bridge().UM_failLevel("Stage_3_Hard");
  bridge().UM_onEvent("EnterGoldShop");
  bridge().UM_onEvent("HeroLevelUp", "2");
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "getConfig(I)Ljava/lang/String; 1",
                             "getConfig(I)Ljava/lang/String; 2",
                             "me()Ljava/lang/String;",
                             "isLogin()Z",
                             "login()V",
                             "logout()V",
                             "showBanner(I)V 4",
                             "closeBanner()V",
                             "showFullAd(Ljava/lang/String;)V StageEnd",
                             "showRewardAd(I)V 0",
                             "cacheUrl(Ljava/lang/String;)Ljava/lang/String; http://pictures.test/7.png",
                             "cacheUrl(ILjava/lang/String;)V 11111 http://pictures.test/8.png",
                             "pauseGame()V",
                             "rate()V",
                             "onQuit()V",
                             "UM_startLevel(Ljava/lang/String;)V Stage_3_Easy",
                             "UM_finishLevel(Ljava/lang/String;)V Stage_3_Normal",
                             "UM_failLevel(Ljava/lang/String;)V Stage_3_Hard",
                             "UM_onEvent(Ljava/lang/String;)V EnterGoldShop",
                             "UM_onEvent(Ljava/lang/String;Ljava/lang/String;)V HeroLevelUp 2",
                         }));
}

TEST_F(JniPlatformBridgeTest, AnswersFromJavaThreadsRunOnTheMainThreadAndARewardIsGrantedOnce) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> answers;
  bool allOnMainThread = true;
  const auto note = [&](std::string answer) {
    answers.push_back(std::move(answer));
    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
  };
  // Has to come before showRewardAd, because a reward answer that finds no request is dropped.
  callbacks().expectReward(0,
                           [&](bool ok, int id) { note("reward " + std::to_string(ok) + " " + std::to_string(id)); });
  callbacks().setSocialHook([&](int code, bool ok, int kind) {
    note("sns " + std::to_string(code) + " " + std::to_string(ok) + " " + std::to_string(kind));
  });
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) {
    note("url " + std::to_string(tag) + " " + std::to_string(ok) + " " + path);
  });

  bridge().showRewardAd(0);  // the double answers twice
  bridge().login();
  bridge().cacheUrl(11111, "http://pictures.test/8.png");
  // After the join every answer has been posted, so the empty list below is a result and not a
  // matter of timing.
  callDouble("joinAnswers");
  EXPECT_TRUE(answers.empty()) << "no hook runs on a Java thread";
  // Two reward answers, one login answer and one picture answer. Draining gives only three notes,
  // because the first reward answer uses up the request and the second finds none.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 4u);

  engine::TaskQueue::main().drain();
  std::sort(answers.begin(), answers.end());  // the three Java threads raced each other
  EXPECT_EQ(answers, (std::vector<std::string>{"reward 1 0", "sns 3 1 1", std::string("url 11111 1 ") + kEmojiPath}));
  EXPECT_TRUE(allOnMainThread);
  EXPECT_FALSE(callbacks().isRewardPending());
}

TEST_F(JniPlatformBridgeTest, EveryNativeIsBoundWithItsSignature) {
  // The social and picture hooks need no request beforehand, so answers that the double sends
  // unasked reach them.
  std::vector<std::string> answers;
  callbacks().setSocialHook([&](int code, bool ok, int kind) { answers.push_back("sns " + std::to_string(kind)); });
  callbacks().setPictureHook([&](int tag, bool ok, const std::string& path) {
    answers.push_back("url " + std::to_string(tag) + " [" + path + "]");
  });
  callDouble("callEveryNative");
  callDouble("joinAnswers");
  EXPECT_EQ(takeCalls(), std::vector<std::string>{}) << "a native the double could not reach is listed";
  engine::TaskQueue::main().drain();
  // The reward answer had no request and was dropped; a null path reads empty.
  EXPECT_EQ(answers, (std::vector<std::string>{"sns 2", "url 5 []"}));
}

// The double spells non-ASCII characters as code points. A single <U+1F600>, and not two
// surrogates, shows that the pair arrived whole.
TEST_F(JniPlatformBridgeTest, TextsKeepEveryCharacterInBothDirections) {
  bridge().UM_onEvent("HeroLevelUp", "\xE5\x8B\x87\xE8\x80\x85\xF0\x9F\x98\x80");  // "勇者😀"
  bridge().showFullAd("bad\xFF");  // not UTF-8: the broken byte arrives as U+FFFD
  bridge().UM_startLevel("");
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                             "UM_onEvent(Ljava/lang/String;Ljava/lang/String;)V HeroLevelUp <U+52C7><U+8005><U+1F600>",
                             "showFullAd(Ljava/lang/String;)V bad<U+FFFD>",
                             "UM_startLevel(Ljava/lang/String;)V ",
                         }));
  // A Java string holding a lone surrogate; a null answer.
  EXPECT_EQ(bridge().getConfig(3), "x\xEF\xBF\xBD");
  // A null from Java reads as "{}", the same fallback that a throwing or missing text method
  // gives.
  EXPECT_EQ(bridge().getConfig(77), "{}");
}

TEST_F(JniPlatformBridgeTest, LocalReferencesAreFreedAfterEveryCall) {
  // Far more than the 32 local references the JVM lets a native frame hold before its checks complain.
  for (int i = 0; i < 200; ++i) {
    bridge().getConfig(1);
    bridge().me();
    bridge().cacheUrl("http://pictures.test/7.png");
    bridge().UM_onEvent("HeroLevelUp_Atk", "1");
  }
  // Four calls in each of 200 rounds, which also shows that none was skipped on the way.
  EXPECT_EQ(takeCalls().size(), 800u);
  EXPECT_EQ(takeJvmOutput().find("local refs"), std::string::npos);
}

TEST_F(JniPlatformBridgeTest, AThreadTheBridgeAttachedIsDetachedWhenItEnds) {
  // Two promises order the threads: the native one reports while it is still attached, then waits
  // until the main thread has its answer.
  std::promise<void> checked;
  std::promise<std::pair<std::string, bool>> called;
  std::thread native([&] {
    const std::string config = bridge().getConfig(1);
    JNIEnv* env = nullptr;
    // GetEnv attaches nothing and leaves env null on an unattached thread, so a non-null env
    // proves that getConfig attached this one.
    Jvm::vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    called.set_value({config, env && hasThread(env, "ruckwerk-native")});
    checked.get_future().wait();
  });
  const auto [config, attached] = called.get_future().get();
  checked.set_value();
  native.join();
  EXPECT_EQ(config, "app-7");
  EXPECT_TRUE(attached);
  // Asked only after the join, when the thread has ended and its detaching must be done.
  EXPECT_FALSE(hasThread(Jvm::env, "ruckwerk-native"));
  takeCalls();
}

TEST_F(JniPlatformBridgeTest, AMissingThrowingOrMistypedJavaMethodIsSkipped) {
  JNIEnv* env = Jvm::env;
  const jclass sparse = env->FindClass("org/ruckwerk/test/SparsePlatformBridge");
  ASSERT_NE(sparse, nullptr);
  // Made before registerNatives, so that the message about the unbound sns is caught as well.
  engine::LogCapture log;
  // Only rr is declared as the game has it; sns has another signature.
  EXPECT_EQ(JniPlatformBridge::registerNatives(env, sparse), 1);
  EXPECT_FALSE(env->ExceptionCheck());
  {
    // A second bridge over the sparse class, beside the installed one. Its block ends before the
    // local reference to the class is deleted.
    JniPlatformBridge bridge(Jvm::vm, env, sparse);
    EXPECT_EQ(bridge.getConfig(1), "{}");                            // answers null
    EXPECT_EQ(bridge.me(), "{}");                                    // throws
    EXPECT_FALSE(bridge.isLogin());                                  // throws
    bridge.login();                                                  // throws
    EXPECT_EQ(bridge.cacheUrl("http://pictures.test/7.png"), "{}");  // another return type
    bridge.showBanner(4);                                            // another parameter type
    bridge.showRewardAd(0);                                          // missing, like the rest
    bridge.cacheUrl(11111, "http://pictures.test/8.png");
    bridge.UM_onEvent("HeroLevelUp", "2");
    EXPECT_FALSE(env->ExceptionCheck());
  }
  env->DeleteLocalRef(sparse);
  EXPECT_TRUE(log.contains("PlatformBridge: the Java class has no showBanner(I)V; the game skips it"));
  EXPECT_TRUE(log.contains("PlatformBridge: the Java class declares no native sns(IZI)V; it is not bound"));
  EXPECT_TRUE(log.contains("PlatformBridge: login()V threw; the call is dropped"));
}

// The check the other tests rely on: a deliberate misuse is reported.
TEST_F(JniPlatformBridgeTest, TheJvmChecksReportAnExceptionLeftPending) {
  JNIEnv* env = Jvm::env;
  EXPECT_EQ(env->GetStaticMethodID(Jvm::doubleClass, "noSuchMethod", "()V"), nullptr);
  env->GetStaticMethodID(Jvm::doubleClass, "rate", "()V");  // with the NoSuchMethodError still pending
  // TearDown fails on a pending exception, so it is cleared here. Taking the output below likewise
  // leaves nothing for TearDown's check to report.
  env->ExceptionClear();
  EXPECT_NE(takeJvmOutput().find("JNI call made with exception pending"), std::string::npos);
}

}  // namespace
