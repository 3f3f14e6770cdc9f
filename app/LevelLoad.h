// Opens a level for the level view the way a content author wants to hear about it: a level that is not
// there, or one whose files do not load, gives one line naming the level and the first file that
// failed with the loader's reason ("MAP/demo_builds.bitem is truncated or malformed at byte 12 of 40"),
// not a level shown half or a map said to be missing when its build items are broken.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/object/LevelView.h"

namespace app {

struct LevelLoad {
  engine::RefPtr<moq::LevelView> view;  // null when the level cannot be shown
  std::string problem;                  // why, when view is null
};

// "" when the content on the search paths has the level NAME (its scene file or its map), else a line
// saying it has not.
std::string missingLevelProblem(const std::string& name);

// Loads the level NAME of the content on the search paths (its scene file, map, item files and
// pictures). Log lines of a level that loads (a missing picture) go on to the log.
LevelLoad loadLevel(const std::string& name);

}  // namespace app
