// Opens a level for the level view the way a content author wants to hear about it: a level that is not
// there, or one whose files do not load, gives one line naming the level and the first file that
// failed with the loader's reason ("MAP/demo_builds.bitem is truncated or malformed at byte 12 of 40"),
// not a level shown half or a map said to be missing when its build items are broken.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/object/LevelView.h"

namespace app {

struct LevelLoad {
  engine::RefPtr<engine::Scene> scene;  // null when the level cannot be shown
  moq::LevelView* view = nullptr;       // the scene, when it is the level view (not a fight)
  std::string problem;                  // why, when scene is null
};

// How a level is shown: in the level view (the camera moved by hand) or played as a fight.
enum class LevelMode { View, Fight };

// "" when the content on the search paths has the level NAME (its scene file or its map), else a line
// saying it has not.
std::string missingLevelProblem(const std::string& name);

// Loads the level NAME of the content on the search paths (its scene file, map, item files and
// pictures) into the level view or a fight scene. Log lines of a level that loads (a missing picture) go
// on to the log.
LevelLoad loadLevel(const std::string& name, LevelMode mode);

}  // namespace app
