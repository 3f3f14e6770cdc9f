// What the phone's platform layer knows, as the desktop keeps it: the configuration values, the player's
// social profile and how long a simulated reward advert plays, in "platform.json" in the writable
// directory. A missing file is written with the defaults, so the player finds what can be set; a file
// that cannot be read as settings is left as it is (nothing the player wrote is lost) and the defaults
// stand in for what it gets wrong.
#pragma once

#include <string>

namespace moq {

struct DesktopPlatformSettings {
  static constexpr const char* kFileName = "platform.json";
  static constexpr int kMaxRewardAdMilliseconds = 60000;

  struct Profile {
    std::string id;  // empty: no account on this machine, the player stays logged out
    std::string name;
    std::string picture;  // a picture URL
    bool operator==(const Profile&) const = default;
  };

  std::string appId = "ruckwerk-desktop";
  // Empty: no leaderboard server (the bridge then answers "{}", as a phone without the value would).
  std::string leaderBoardBaseUrl;
  Profile profile;
  int rewardAdMilliseconds = 1000;

  bool operator==(const DesktopPlatformSettings&) const = default;

  // The settings in the file at `path`, writing the defaults there when there is no such file. Problems
  // are logged with the path.
  static DesktopPlatformSettings loadOrCreate(const std::string& path);
  // The settings as the file holds them.
  std::string toJson() const;
};

}  // namespace moq
