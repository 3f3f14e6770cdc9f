/*
 * Checks how the desktop settings are loaded from a JSON file in a temporary directory. Loading
 * gives usable settings in every case here: a missing file is created with the defaults, a wrong
 * value falls back alone, and a text that is no settings object gives the defaults but stays
 * untouched. Captured log lines show what the player is told.
 */
#include "game/runData/DesktopPlatformSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

namespace {

using moq::DesktopPlatformSettings;

std::string readText(const std::string& path) {
  const auto bytes = engine::Assets::readFileAt(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

TEST(DesktopPlatformSettingsTest, AMissingFileIsWrittenWithTheDefaultsAndReadBackTheSame) {
  testing_support::TempDir dir;
  const std::string path = dir.str() + "/platform.json";
  const DesktopPlatformSettings created = DesktopPlatformSettings::loadOrCreate(path);
  EXPECT_EQ(created, DesktopPlatformSettings{});
  EXPECT_EQ(created.appId, "ruckwerk-desktop");
  EXPECT_EQ(created.leaderBoardBaseUrl, "");
  EXPECT_EQ(created.profile.id, "");
  // Compared to the byte, so the order of the keys, the indentation and the final line feed are
  // fixed too.
  EXPECT_EQ(readText(path),
            "{\n"
            "  \"appId\": \"ruckwerk-desktop\",\n"
            "  \"leaderBoardBaseUrl\": \"\",\n"
            "  \"profile\": {\n"
            "    \"id\": \"\",\n"
            "    \"name\": \"\",\n"
            "    \"picture\": \"\"\n"
            "  },\n"
            "  \"rewardAdMilliseconds\": 1000\n"
            "}\n");
  // This second call finds the file and parses it, so equality covers writing and reading
  // together.
  EXPECT_EQ(DesktopPlatformSettings::loadOrCreate(path), created);
}

// The text also holds a leading comment, an unknown key and a trailing comma, none of which may
// stop the reading.
TEST(DesktopPlatformSettingsTest, ValuesWrittenByHandAreReadAndAWrongOneKeepsOnlyItsDefault) {
  testing_support::TempDir dir;
  const std::string path = dir.write("platform.json",
                                     "// the local leaderboard server\n"
                                     "{\"leaderBoardBaseUrl\": \"http://127.0.0.1:8780\",\n"
                                     " \"profile\": {\"id\": \"u7\", \"name\": \"M\xC3\xA4\\\"x\", \"picture\": 5},\n"
                                     " \"appId\": 12, \"rewardAdMilliseconds\": 60001, \"other\": true,}\n");
  engine::LogCapture log;
  const DesktopPlatformSettings settings = DesktopPlatformSettings::loadOrCreate(path);
  EXPECT_EQ(settings.leaderBoardBaseUrl, "http://127.0.0.1:8780");
  // The number given as picture costs only that field; id and name beside it are kept.
  EXPECT_EQ(settings.profile, (DesktopPlatformSettings::Profile{"u7", "M\xC3\xA4\"x", ""}));
  EXPECT_EQ(settings.appId, "ruckwerk-desktop");
  // 60001 is one above the limit and gives the default 1000; it is not cut to 60000.
  EXPECT_EQ(settings.rewardAdMilliseconds, 1000);
  EXPECT_TRUE(log.contains("PlatformBridge: " + path + ": \"appId\" must be a text; the default is used"));
  EXPECT_TRUE(log.contains("PlatformBridge: " + path + ": \"picture\" must be a text; the default is used"));
  EXPECT_TRUE(log.contains("PlatformBridge: " + path +
                           ": \"rewardAdMilliseconds\" must be a whole number from 0 to 60000; the default is used"));
}

TEST(DesktopPlatformSettingsTest, AFileThatIsNotSettingsIsLeftAsItIs) {
  testing_support::TempDir dir;
  // The first text breaks off inside a string; the second is valid JSON, but an array and not an
  // object.
  for (const std::string text : {"{\"appId\": \"half", "[1, 2]"}) {
    const std::string path = dir.write("platform.json", text);
    engine::LogCapture log;
    EXPECT_EQ(DesktopPlatformSettings::loadOrCreate(path), DesktopPlatformSettings{}) << text;
    // Writing the defaults here would destroy what the player had typed.
    EXPECT_EQ(readText(path), text);
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
}

}  // namespace
