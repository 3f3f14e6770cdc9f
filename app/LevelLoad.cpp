/*
 * Loads a level with the log captured, then judges from the captured lines whether it may be
 * shown. A scene alone is not enough: one failed file among the lines turns the result into a
 * problem with no scene.
 */
#include "app/LevelLoad.h"

#include <vector>

#include "app/LoadFailure.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/scene/GameFightScene.h"

namespace app {

std::string missingLevelProblem(const std::string& name) {
  const engine::Assets& assets = engine::Assets::shared();
  const std::string scene = "Scene/" + name + ".sc", map = "MAP/" + name + ".map";
  if (assets.exists(scene) || assets.exists(map)) return "";
  return "the content has no level " + name + " (no " + scene + " or " + map +
         "; --list-levels prints the levels it has)";
}

LevelLoad loadLevel(const std::string& name, LevelMode mode) {
  const std::string map = "MAP/" + name + ".map";
  if (std::string missing = missingLevelProblem(name); !missing.empty()) return {nullptr, nullptr, missing};
  LevelLoad result;
  std::vector<std::string> lines;
  {
    // The capture ends with this block, so the lines logged again at the end are not captured a
    // second time.
    engine::LogCapture capture;
    if (mode == LevelMode::Fight) {
      result.scene = moq::GameFightScene::createForLevel(name);
    } else {
      engine::RefPtr<moq::LevelView> view = moq::LevelView::create(name);
      // A plain pointer that owns nothing: the scene keeps the view alive, so the two are cleared
      // together on failure.
      result.view = view.get();
      result.scene = std::move(view);
    }
    lines = capture.lines();
  }
  const std::string failure = firstLoadFailure(lines);
  if (!failure.empty() || !result.scene) {
    result.scene = nullptr;
    result.view = nullptr;
    result.problem =
        "the level " + name + " cannot be loaded: " + (failure.empty() ? map + " cannot be loaded" : failure);
    return result;
  }
  for (const std::string& line : lines) engine::log("%s", line.c_str());
  return result;
}

}  // namespace app
