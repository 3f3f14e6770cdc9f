// The options of the ruckwerk executable and their parsing. Parsing never exits: it answers the options
// or an error message, and main decides what to print.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  uint64_t frames = 0;                                       // 0: until the window closes
  std::string assets;                                        // empty: the built demo content when it exists
  std::string dataDir;                                       // empty: the default save folder
  std::map<uint64_t, std::vector<std::string>> screenshots;  // frame index from 0 -> PNG files
  std::optional<uint64_t> seed;
  std::optional<int> fps;
  std::string viewLevel;   // a level shown without the menus (developer mode); empty: the game from its start
  std::string fightLevel;  // a level played as a fight without the menus (developer mode)
  bool autoplay = false;   // the game plays by itself: the cover starts the game, the hub the stage, the bot fights
  bool debugKeys = false;  // the developer keys of the fight, also in a release build
  bool listLevels = false;
  std::string viewForm;  // a form of the content shown on an empty scene (developer mode)
  bool listForms = false;
  bool fullscreen = false;
  std::optional<int> pan;  // map pixels per second the level view's camera moves (negative: to the left)
  std::string record;      // a replay file to write: the seed, the content, the input and state of every frame
  std::string replay;      // a replay file to play back and check frame by frame

  static const char* usage();
  // The options, or nullopt with the reason in error.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace app
