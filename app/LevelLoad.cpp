#include "app/LevelLoad.h"

#include "component/editorData/LoadLog.h"
#include "engine/core/Assets.h"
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
  // The log lines of a level that loads (a missing picture) go on to the log; those of one that does
  // not are said in one line.
  kx::LoadFailureWatch watch;
  if (mode == LevelMode::Fight) {
    result.scene = moq::GameFightScene::createForLevel(name);
  } else {
    engine::RefPtr<moq::LevelView> view = moq::LevelView::create(name);
    result.view = view.get();
    result.scene = std::move(view);
  }
  const std::string failure = watch.failure();
  if (!failure.empty() || !result.scene) {
    watch.discard();
    result.scene = nullptr;
    result.view = nullptr;
    result.problem =
        "the level " + name + " cannot be loaded: " + (failure.empty() ? map + " cannot be loaded" : failure);
  }
  return result;
}

}  // namespace app
