/*
 * Implements the platform calls with local means: settings answer the configuration and profile
 * queries, files take the analytics, and a helper thread times the adverts. The bridge keeps the
 * login state itself, separate from the profile, so a logout leaves the settings untouched.
 * showRewardAd() queues an advert with its due time, and playAdverts() waits for it and reports it
 * through PlatformCallbacks. advertMutex_ guards the queue, the stop flag and the start of the
 * thread. An empty directory turns off the settings file, the picture cache and the analytics.
 */
#include "game/runData/DesktopPlatformBridge.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace moq {

namespace {

constexpr const char* kUnavailable = "{}";

// An empty path stays empty: the other methods read that as having no directory, while a lone "/"
// would point at the root.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string utcTimestamp() {
  const std::time_t now = static_cast<std::time_t>(engine::Clock::shared().now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// One field of a log line: tabs, line breaks and other control characters are written as escapes, so
// an event text can never split or forge a line.
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass the <
    // 0x20 test; as unsigned values they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a typed "\t" (logged as "\\t") stays distinct from a real
    // tab (logged as "\t").
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Members are initialized in the order the class declares them, not in the order written here:
// settings_ needs directory_, and loggedIn_ needs settings_. Keep that order in the header.
DesktopPlatformBridge::DesktopPlatformBridge(std::string directory)
    : directory_(withSlash(std::move(directory))),
      settings_(directory_.empty()
                    ? DesktopPlatformSettings{}
                    : DesktopPlatformSettings::loadOrCreate(directory_ + DesktopPlatformSettings::kFileName)),
      loggedIn_(!settings_.profile.id.empty()),
      pictures_(directory_.empty() ? std::string() : directory_ + kPictureFolder) {}

DesktopPlatformBridge::~DesktopPlatformBridge() {
  {
    std::lock_guard<std::mutex> lock(advertMutex_);
    // Set under the mutex, so the thread cannot miss the change between testing its condition and
    // going to sleep.
    stopping_ = true;
  }
  advertChanged_.notify_all();
  // The thread uses this object's members and must end before they are destroyed. It is not
  // joinable if no advert was ever shown.
  if (advertThread_.joinable()) advertThread_.join();
}

// An unknown key leaves the pointer null and gets the same "{}" as a value that is set but empty.
std::string DesktopPlatformBridge::getConfig(int key) {
  const std::string* value = nullptr;
  if (key == ConfigAppId) value = &settings_.appId;
  if (key == ConfigLeaderBoardBaseUrl) value = &settings_.leaderBoardBaseUrl;
  return value && !value->empty() ? *value : kUnavailable;
}

std::string DesktopPlatformBridge::me() {
  // A logged-out player gets the same three keys with empty texts, so the shape of the object does
  // not depend on the login.
  static const DesktopPlatformSettings::Profile loggedOut;
  const DesktopPlatformSettings::Profile& profile = loggedIn_ ? settings_.profile : loggedOut;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  const auto text = [&](const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  writer.StartObject();
  text("id", profile.id);
  text("name", profile.name);
  text("picture", profile.picture);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

void DesktopPlatformBridge::login() {
  // Taken from the settings again, so a login after logout() succeeds whenever there is a profile
  // id.
  loggedIn_ = !settings_.profile.id.empty();
  if (!loggedIn_) {
    engine::log("PlatformBridge: no profile id in %s%s; the login fails", directory_.c_str(),
                DesktopPlatformSettings::kFileName);
  }
  PlatformCallbacks::sns(0, loggedIn_, 1);
}

void DesktopPlatformBridge::showBanner(int position) {
  engine::log("PlatformBridge: showBanner %d", position);
}
void DesktopPlatformBridge::closeBanner() {
  engine::log("PlatformBridge: closeBanner");
}
void DesktopPlatformBridge::showFullAd(const std::string& placement) {
  engine::log("PlatformBridge: showFullAd %s", placement.c_str());
}
void DesktopPlatformBridge::pauseGame() {
  engine::log("PlatformBridge: pauseGame");
}
void DesktopPlatformBridge::rate() {
  engine::log("PlatformBridge: rate (there is no store on the desktop)");
}

void DesktopPlatformBridge::onQuit() {
  engine::log("PlatformBridge: onQuit");
  if (engine::Application* application = engine::Application::instance()) application->quit();
}

void DesktopPlatformBridge::showRewardAd(int id) {
  {
    std::lock_guard<std::mutex> lock(advertMutex_);
    // The due time counts from the request. With a delay of 1000 ms, adverts requested at 0 and
    // 300 ms are due at 1000 and 1300 ms.
    adverts_.push_back(
        {std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.rewardAdMilliseconds), id});
    if (!advertThread_.joinable()) advertThread_ = std::thread([this] { playAdverts(); });
  }
  advertChanged_.notify_all();
}

// Every advert plays for the same time, so they end in the order they started.
void DesktopPlatformBridge::playAdverts() {
  std::unique_lock<std::mutex> lock(advertMutex_);
  while (true) {
    advertChanged_.wait(lock, [&] { return stopping_ || !adverts_.empty(); });
    if (stopping_) return;
    // Returns true only when stopping. A new advert also wakes the wait, but the condition is
    // still false, so it sleeps on until the front advert is due; new ones join at the back and
    // leave the front in place.
    if (advertChanged_.wait_until(lock, adverts_.front().due, [&] { return stopping_; })) return;
    const int id = adverts_.front().id;
    adverts_.pop_front();
    // The callback runs without the mutex, so showRewardAd() and the destructor are not held up by
    // it, and a call back into showRewardAd() could not deadlock.
    lock.unlock();
    PlatformCallbacks::rr(true, id);
    lock.lock();
  }
}

std::string DesktopPlatformBridge::cacheUrl(const std::string& url) {
  const std::string path = pictures_.cachedPath(url);
  return path.empty() ? kUnavailable : path;
}

void DesktopPlatformBridge::cacheUrl(int tag, const std::string& url) {
  pictures_.fetch(tag, url);
}

void DesktopPlatformBridge::UM_startLevel(const std::string& level) {
  appendAnalytics("UM_startLevel", level);
}
void DesktopPlatformBridge::UM_finishLevel(const std::string& level) {
  appendAnalytics("UM_finishLevel", level);
}
void DesktopPlatformBridge::UM_failLevel(const std::string& level) {
  appendAnalytics("UM_failLevel", level);
}
void DesktopPlatformBridge::UM_onEvent(const std::string& event) {
  appendAnalytics("UM_onEvent", event);
}
void DesktopPlatformBridge::UM_onEvent(const std::string& event, const std::string& value) {
  appendAnalytics("UM_onEvent", event, &value);
}

void DesktopPlatformBridge::appendAnalytics(const char* method, const std::string& first, const std::string* second) {
  if (directory_.empty()) return;
  std::string line = utcTimestamp() + '\t' + method + '\t' + escaped(first);
  if (second) line += '\t' + escaped(*second);
  line += '\n';
  const std::string path = directory_ + kAnalyticsFileName;
  // Opened and closed for each event, so earlier events are already handed to the system if the
  // game ends abruptly. Binary append keeps the line break a single byte.
  FILE* file = std::fopen(path.c_str(), "ab");
  bool written = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // fclose() flushes the buffer, so its failure also means the line was not written. It stands
  // before the && so that the file is closed even after a short write.
  if (file) written = std::fclose(file) == 0 && written;
  if (!written) engine::log("PlatformBridge: cannot append to %s", path.c_str());
}

}  // namespace moq
