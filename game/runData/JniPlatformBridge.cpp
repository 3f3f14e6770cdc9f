/*
 * Carries platform calls from C++ to static Java methods and Java's answers back into
 * PlatformCallbacks. attach() finds the class, binds the natives and installs a bridge, whose
 * constructor looks up the method ids once. Each call then goes through invoke(), which gets the
 * thread's JNIEnv, opens a frame for local references and clears any Java exception. A missing
 * method, a missing environment or an exception drops the call, and text queries then answer "{}".
 * The natives run the other way and only convert their arguments.
 */
#include "game/runData/JniPlatformBridge.h"

#include <climits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/Utf16.h"

namespace moq {

namespace {

constexpr const char* kUnavailable = "{}";
// A call makes at most three references: two texts and its answer.
constexpr jint kLocalFrameCapacity = 4;

// The signature is the JNI descriptor: arguments in parentheses, then the result. It tells
// overloads apart, such as the two named cacheUrl.
struct JavaMethod {
  const char* name;
  const char* signature;
};

// In the order of JniPlatformBridge::Method.
constexpr JavaMethod kMethods[] = {
    {"getConfig", "(I)Ljava/lang/String;"},
    {"me", "()Ljava/lang/String;"},
    {"isLogin", "()Z"},
    {"login", "()V"},
    {"logout", "()V"},
    {"showBanner", "(I)V"},
    {"closeBanner", "()V"},
    {"showFullAd", "(Ljava/lang/String;)V"},
    {"showRewardAd", "(I)V"},
    {"cacheUrl", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"cacheUrl", "(ILjava/lang/String;)V"},
    {"pauseGame", "()V"},
    {"rate", "()V"},
    {"onQuit", "()V"},
    {"UM_startLevel", "(Ljava/lang/String;)V"},
    {"UM_finishLevel", "(Ljava/lang/String;)V"},
    {"UM_failLevel", "(Ljava/lang/String;)V"},
    {"UM_onEvent", "(Ljava/lang/String;)V"},
    {"UM_onEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
};

// Detaches, when its thread ends, a thread the bridge attached, so the VM never waits for a thread
// that is gone.
struct ThreadDetacher {
  // Null unless currentEnv() attached this thread. A thread that Java itself started keeps null
  // here and must not be detached by us.
  JavaVM* vm = nullptr;
  ~ThreadDetacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadDetacher attachedThread;

// A new local java.lang.String; nullptr when it cannot be made (an exception may then be pending).
jstring newString(JNIEnv* env, const std::string& text) {
  // JNI's own UTF functions use a modified UTF-8 that encodes characters beyond U+FFFF
  // differently, so texts cross the border as UTF-16 in both directions.
  const std::u16string units = engine::utf8ToUtf16(text);
  // jsize is a signed 32-bit number; a longer text would turn into a wrong length in the cast.
  if (units.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// The text of a Java string; nothing for null or when its characters cannot be had.
std::optional<std::string> readString(JNIEnv* env, jstring text) {
  if (!text) return std::nullopt;
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return std::nullopt;
  // Copied by length, since the characters need not end in a zero, and before the release, after
  // which the pointer is invalid.
  std::u16string units(chars, chars + length);
  env->ReleaseStringChars(text, chars);
  return engine::utf16ToUtf8(units);
}

// The answer of a call returning a string: "{}" when it threw or answered null.
std::string textResult(JNIEnv* env, jobject answer) {
  // The exception is tested first, because the answer of a call that threw means nothing. It stays
  // pending here so that invoke() can clear and log it.
  if (env->ExceptionCheck() || !answer) return kUnavailable;
  return readString(env, static_cast<jstring>(answer)).value_or(kUnavailable);
}

// --- Natives: each copies its arguments into the main thread's answer (a null text reads empty).

std::string textArgument(JNIEnv* env, jstring text) {
  return readString(env, text).value_or(std::string());
}

// The natives are noexcept because a C++ exception must not unwind into the VM's frames; it would
// end the process here instead. Flags are compared with JNI_FALSE, so any nonzero value counts as
// true.
void JNICALL nativeRr(JNIEnv*, jclass, jboolean ok, jint id) noexcept {
  PlatformCallbacks::rr(ok != JNI_FALSE, id);
}
void JNICALL nativeSns(JNIEnv*, jclass, jint code, jboolean ok, jint kind) noexcept {
  PlatformCallbacks::sns(code, ok != JNI_FALSE, kind);
}
void JNICALL nativeUrl(JNIEnv* env, jclass, jint tag, jboolean ok, jstring path) noexcept {
  PlatformCallbacks::url(tag, ok != JNI_FALSE, textArgument(env, path));
}
void JNICALL nativeLb(JNIEnv* env, jclass, jboolean a, jboolean b, jstring c, jstring d) noexcept {
  PlatformCallbacks::lb(a != JNI_FALSE, b != JNI_FALSE, textArgument(env, c), textArgument(env, d));
}
void JNICALL nativeSr(JNIEnv* env, jclass, jint a, jboolean b, jstring c) noexcept {
  PlatformCallbacks::sr(a, b != JNI_FALSE, textArgument(env, c));
}
void JNICALL nativeAws(JNIEnv* env, jclass, jint a, jstring b) noexcept {
  PlatformCallbacks::aws(a, textArgument(env, b));
}
void JNICALL nativeAwc(JNIEnv* env, jclass, jint a, jstring b) noexcept {
  PlatformCallbacks::awc(a, textArgument(env, b));
}
void JNICALL nativeAwd(JNIEnv* env, jclass, jint a, jstring b) noexcept {
  PlatformCallbacks::awd(a, textArgument(env, b));
}
void JNICALL nativeLar(JNIEnv* env, jclass, jstring a, jboolean b) noexcept {
  PlatformCallbacks::lar(textArgument(env, a), b != JNI_FALSE);
}
void JNICALL nativeNd(JNIEnv* env, jclass, jstring a) noexcept {
  PlatformCallbacks::nd(textArgument(env, a));
}

JNINativeMethod native(const char* name, const char* signature, void* function) {
  // Some JNI headers declare these fields as plain char*, others as const char*; the casts compile
  // with both.
  return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

}  // namespace

JniPlatformBridge::JniPlatformBridge(JavaVM* vm, JNIEnv* env, jclass bridgeClass) : vm_(vm) {
  // Catches a method added to only one of the two lists. It cannot see a changed order, which
  // would call the wrong Java method.
  static_assert(std::size(kMethods) == MethodCount);
  if (!vm || !env || !bridgeClass) return;
  // The class passed in may be a local reference that ends with the current native call. The
  // global one keeps the class, and with it the method ids, valid for the bridge's lifetime.
  class_ = static_cast<jclass>(env->NewGlobalRef(bridgeClass));
  if (!class_) {
    env->ExceptionClear();
    return;
  }
  for (size_t i = 0; i < MethodCount; ++i) {
    // A method that is not found leaves a null id, which invoke() tests, so the other methods keep
    // working.
    methods_[i] = env->GetStaticMethodID(class_, kMethods[i].name, kMethods[i].signature);
    if (methods_[i]) continue;
    // The lookup left a NoSuchMethodError pending.
    env->ExceptionClear();
    engine::log("PlatformBridge: the Java class has no %s%s; the game skips it", kMethods[i].name,
                kMethods[i].signature);
  }
}

JniPlatformBridge::~JniPlatformBridge() {
  if (!class_) return;
  // The bridge may be destroyed on a thread other than the one that made it, so the environment is
  // fetched anew.
  if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(class_);
}

// Returns how many natives were bound, 0 to 10. Name and descriptor must match the Java
// declaration exactly, and the descriptor must also fit the C++ function's parameters, which the
// cast to void* hides from the compiler.
int JniPlatformBridge::registerNatives(JNIEnv* env, jclass bridgeClass) {
  const JNINativeMethod natives[] = {
      native("rr", "(ZI)V", reinterpret_cast<void*>(&nativeRr)),
      native("sns", "(IZI)V", reinterpret_cast<void*>(&nativeSns)),
      native("url", "(IZLjava/lang/String;)V", reinterpret_cast<void*>(&nativeUrl)),
      native("lb", "(ZZLjava/lang/String;Ljava/lang/String;)V", reinterpret_cast<void*>(&nativeLb)),
      native("sr", "(IZLjava/lang/String;)V", reinterpret_cast<void*>(&nativeSr)),
      native("aws", "(ILjava/lang/String;)V", reinterpret_cast<void*>(&nativeAws)),
      native("awc", "(ILjava/lang/String;)V", reinterpret_cast<void*>(&nativeAwc)),
      native("awd", "(ILjava/lang/String;)V", reinterpret_cast<void*>(&nativeAwd)),
      native("lar", "(Ljava/lang/String;Z)V", reinterpret_cast<void*>(&nativeLar)),
      native("nd", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&nativeNd)),
  };
  if (!env || !bridgeClass) return 0;
  int bound = 0;
  // One at a time: a batch stops at the first native the class lacks.
  for (const JNINativeMethod& method : natives) {
    if (env->RegisterNatives(bridgeClass, &method, 1) == JNI_OK) {
      ++bound;
      continue;
    }
    env->ExceptionClear();
    engine::log("PlatformBridge: the Java class declares no native %s%s; it is not bound", method.name,
                method.signature);
  }
  return bound;
}

bool JniPlatformBridge::attach(JavaVM* vm) {
  JNIEnv* env = nullptr;
  // Unlike currentEnv(), this does not attach the thread: a freshly attached native thread would
  // search with the system class loader and miss the app's classes.
  if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return false;
  const jclass found = env->FindClass(kClassName);
  if (!found) {
    env->ExceptionClear();
    engine::log("PlatformBridge: no Java class %s; platform calls are skipped", kClassName);
    return false;
  }
  registerNatives(env, found);
  install(std::make_shared<JniPlatformBridge>(vm, env, found));
  // The installed bridge holds its own global reference by now, so the local one can go.
  env->DeleteLocalRef(found);
  return true;
}

// Gives the environment of the calling thread. A JNIEnv belongs to one thread, so it must be asked
// for on every call and never stored in the bridge.
JNIEnv* JniPlatformBridge::currentEnv() const {
  if (!vm_) return nullptr;
  JNIEnv* env = nullptr;
  const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  // Only a detached thread can be helped by attaching it; any other state, such as an unsupported
  // version, gives no environment.
  if (state != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("ruckwerk-native"), nullptr};
#if defined(__ANDROID__)
  // Android's header takes a JNIEnv** here and the desktop JDK's a void**, hence the two forms.
  const jint attached = vm_->AttachCurrentThread(&env, &args);
#else
  const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
  if (attached != JNI_OK) return nullptr;
  // Marks the thread for ThreadDetacher. Later calls on it find it attached and return at the
  // first GetEnv().
  attachedThread.vm = vm_;
  return env;
}

// Runs one Java call with the checks shared by them all. True means that no exception was left,
// not that Java was reached: the call may have given up because a text could not be made. Local
// references made inside end with invoke(), so an answer must be converted to a C++ value within
// the call.
template <class Call>
bool JniPlatformBridge::invoke(Method method, Call&& call) {
  const jmethodID id = methods_[method];
  if (!id) return false;
  JNIEnv* env = currentEnv();
  if (!env) return false;
  // On an attached native thread no return to Java frees local references, so without a frame they
  // would pile up until the thread ends. A failed push leaves an OutOfMemoryError pending.
  if (env->PushLocalFrame(kLocalFrameCapacity) != JNI_OK) {
    env->ExceptionClear();
    return false;
  }
  call(env, id);
  const bool threw = env->ExceptionCheck() == JNI_TRUE;
  if (threw) {
    // Most JNI functions must not be called while an exception is pending, so it may not outlive
    // this call.
    env->ExceptionClear();
    engine::log("PlatformBridge: %s%s threw; the call is dropped", kMethods[method].name, kMethods[method].signature);
  }
  // Frees the references made by the call; the null argument says that none is handed on to the
  // outer frame.
  env->PopLocalFrame(nullptr);
  return !threw;
}

void JniPlatformBridge::callVoid(Method method) {
  invoke(method, [&](JNIEnv* env, jmethodID id) { env->CallStaticVoidMethod(class_, id); });
}

void JniPlatformBridge::callVoid(Method method, jint value) {
  invoke(method, [&](JNIEnv* env, jmethodID id) { env->CallStaticVoidMethod(class_, id, value); });
}

void JniPlatformBridge::callVoid(Method method, const std::string& text) {
  invoke(method, [&](JNIEnv* env, jmethodID id) {
    // A text that could not be made skips the Java call; invoke() then clears whatever exception
    // that left.
    if (const jstring argument = newString(env, text)) env->CallStaticVoidMethod(class_, id, argument);
  });
}

void JniPlatformBridge::callVoid(Method method, const std::string& first, const std::string& second) {
  invoke(method, [&](JNIEnv* env, jmethodID id) {
    const jstring a = newString(env, first);
    // The second text is tried only if the first was made, because NewString must not run with an
    // exception pending.
    const jstring b = a ? newString(env, second) : nullptr;
    if (b) env->CallStaticVoidMethod(class_, id, a, b);
  });
}

std::string JniPlatformBridge::getConfig(int key) {
  // Preset, because invoke() may return without running the lambda at all; the same pattern serves
  // the other queries.
  std::string text = kUnavailable;
  invoke(GetConfig, [&](JNIEnv* env, jmethodID id) {
    text = textResult(env, env->CallStaticObjectMethod(class_, id, static_cast<jint>(key)));
  });
  return text;
}

std::string JniPlatformBridge::me() {
  std::string text = kUnavailable;
  invoke(Me, [&](JNIEnv* env, jmethodID id) { text = textResult(env, env->CallStaticObjectMethod(class_, id)); });
  return text;
}

bool JniPlatformBridge::isLogin() {
  bool loggedIn = false;
  invoke(IsLogin, [&](JNIEnv* env, jmethodID id) {
    const jboolean answer = env->CallStaticBooleanMethod(class_, id);
    // The result of a call that threw is undefined, so an exception reads as logged out.
    loggedIn = !env->ExceptionCheck() && answer == JNI_TRUE;
  });
  return loggedIn;
}

std::string JniPlatformBridge::cacheUrl(const std::string& url) {
  std::string text = kUnavailable;
  invoke(CacheUrlPath, [&](JNIEnv* env, jmethodID id) {
    if (const jstring argument = newString(env, url)) {
      text = textResult(env, env->CallStaticObjectMethod(class_, id, argument));
    }
  });
  return text;
}

void JniPlatformBridge::cacheUrl(int tag, const std::string& url) {
  invoke(CacheUrlTagged, [&](JNIEnv* env, jmethodID id) {
    if (const jstring argument = newString(env, url)) {
      // The arguments pass through a C variadic call that checks no types, so they must match the
      // descriptor: here I, then a String.
      env->CallStaticVoidMethod(class_, id, static_cast<jint>(tag), argument);
    }
  });
}

void JniPlatformBridge::login() {
  callVoid(Login);
}
void JniPlatformBridge::logout() {
  callVoid(Logout);
}
void JniPlatformBridge::showBanner(int position) {
  callVoid(ShowBanner, static_cast<jint>(position));
}
void JniPlatformBridge::closeBanner() {
  callVoid(CloseBanner);
}
void JniPlatformBridge::showFullAd(const std::string& placement) {
  callVoid(ShowFullAd, placement);
}
void JniPlatformBridge::showRewardAd(int id) {
  callVoid(ShowRewardAd, static_cast<jint>(id));
}
void JniPlatformBridge::pauseGame() {
  callVoid(PauseGame);
}
void JniPlatformBridge::rate() {
  callVoid(Rate);
}
void JniPlatformBridge::onQuit() {
  callVoid(OnQuit);
}
void JniPlatformBridge::UM_startLevel(const std::string& level) {
  callVoid(StartLevel, level);
}
void JniPlatformBridge::UM_finishLevel(const std::string& level) {
  callVoid(FinishLevel, level);
}
void JniPlatformBridge::UM_failLevel(const std::string& level) {
  callVoid(FailLevel, level);
}
void JniPlatformBridge::UM_onEvent(const std::string& event) {
  callVoid(OnEvent, event);
}
void JniPlatformBridge::UM_onEvent(const std::string& event, const std::string& value) {
  callVoid(OnEventValue, event, value);
}

}  // namespace moq

// The phone's native library is loaded from the Java side, on a thread whose class loader sees the
// app's classes: the only moment the bridge class can be found.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  // The result is not used: without the bridge class the library still loads, and only the
  // platform calls are missing.
  moq::JniPlatformBridge::attach(vm);
  // Tells the VM which JNI version the library needs; a version it does not know would make the
  // loading fail.
  return JNI_VERSION_1_6;
}
