/*
 * Loads the desktop settings from JSON and writes them back in the same shape. loadOrCreate()
 * picks one of three ways: no file gives the defaults and writes them, an unreadable file gives
 * the defaults, and anything else goes through parse(). parse() starts from a default object and
 * lets each valid member replace one value, so one bad member does not cost the others. The keys
 * read in parse() and written in toJson() must stay the same.
 */
#include "game/runData/DesktopPlatformSettings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace moq {

namespace {

// Comments and trailing commas are allowed: the file is written by hand.
constexpr unsigned kParseFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

// Reads one text member into `target`; a member of another type is reported and leaves the default.
void readText(const rapidjson::Value& object, const char* key, std::string& target, const std::string& path) {
  // A missing member is not a problem and is not logged: the target simply keeps the value it came
  // with.
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return;
  if (member->value.IsString()) {
    // The explicit length keeps a text whole even if it holds an escaped NUL character.
    target.assign(member->value.GetString(), member->value.GetStringLength());
  } else {
    engine::log("PlatformBridge: %s: \"%s\" must be a text; the default is used", path.c_str(), key);
  }
}

// Returns nothing only when the document as a whole is unusable, which is bad JSON or a root that
// is not an object. Wrong members are logged and skipped.
std::optional<DesktopPlatformSettings> parse(const std::string& text, const std::string& path) {
  rapidjson::Document document;
  document.Parse<kParseFlags>(text.data(), text.size());
  if (document.HasParseError()) {
    engine::log("PlatformBridge: %s is not valid JSON (%s at byte %zu); the defaults are used", path.c_str(),
                rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
    return std::nullopt;
  }
  if (!document.IsObject()) {
    engine::log("PlatformBridge: %s must hold an object; the defaults are used", path.c_str());
    return std::nullopt;
  }
  DesktopPlatformSettings settings;
  readText(document, "appId", settings.appId, path);
  readText(document, "leaderBoardBaseUrl", settings.leaderBoardBaseUrl, path);
  if (const auto profile = document.FindMember("profile"); profile != document.MemberEnd()) {
    if (profile->value.IsObject()) {
      readText(profile->value, "id", settings.profile.id, path);
      readText(profile->value, "name", settings.profile.name, path);
      readText(profile->value, "picture", settings.profile.picture, path);
    } else {
      engine::log("PlatformBridge: %s: \"profile\" must be an object; the default is used", path.c_str());
    }
  }
  if (const auto delay = document.FindMember("rewardAdMilliseconds"); delay != document.MemberEnd()) {
    // IsInt() must come before GetInt(), which is only valid for an integer. 0 and 60000 are
    // accepted; 60001, -1, 1000.0 and "1000" are reported and leave 1000 in place.
    if (delay->value.IsInt() && delay->value.GetInt() >= 0 &&
        delay->value.GetInt() <= DesktopPlatformSettings::kMaxRewardAdMilliseconds) {
      settings.rewardAdMilliseconds = delay->value.GetInt();
    } else {
      engine::log(
          "PlatformBridge: %s: \"rewardAdMilliseconds\" must be a whole number from 0 to %d; the "
          "default is used",
          path.c_str(), DesktopPlatformSettings::kMaxRewardAdMilliseconds);
    }
  }
  return settings;
}

}  // namespace

DesktopPlatformSettings DesktopPlatformSettings::loadOrCreate(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    DesktopPlatformSettings defaults;
    // A failed write is only logged: the game runs on the defaults and tries again at the next
    // load.
    if (!engine::Assets::writeFileAt(path, defaults.toJson())) {
      engine::log("PlatformBridge: cannot write the default settings to %s", path.c_str());
    }
    return defaults;
  }
  const std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(path);
  if (!bytes) {
    engine::log("PlatformBridge: cannot read %s; the defaults are used", path.c_str());
    return {};
  }
  // The file is not rewritten when parsing fails; only the returned value falls back to the
  // defaults.
  return parse(std::string(bytes->begin(), bytes->end()), path).value_or(DesktopPlatformSettings{});
}

// Writes every setting, the empty ones too, so the file made from the defaults shows each key that
// parse() reads. A new setting needs a line in both places.
std::string DesktopPlatformSettings::toJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  const auto text = [&](const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  writer.StartObject();
  text("appId", appId);
  text("leaderBoardBaseUrl", leaderBoardBaseUrl);
  writer.Key("profile");
  writer.StartObject();
  text("id", profile.id);
  text("name", profile.name);
  text("picture", profile.picture);
  writer.EndObject();
  writer.Key("rewardAdMilliseconds");
  writer.Int(rewardAdMilliseconds);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace moq
