#include "app/LevelLoad.h"

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/scene/GameFightScene.h"

namespace app {

namespace {

constexpr const char* kLoadFile = "LoadFile :";
constexpr const char* kFailed = " Failed!";

// The first file the loaders refused in `lines`, with the reason a later line of the same file gives
// ("LoadFile :<path> <reason>"), as "<path> is <reason>"; "" when every file loaded.
std::string firstFailure(const std::vector<std::string>& lines) {
  const std::string prefix = kLoadFile;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t end = line.rfind(kFailed);
    if (line.compare(0, prefix.size(), prefix) != 0 || end == std::string::npos) continue;
    const std::string path = line.substr(prefix.size(), end - prefix.size());
    const std::string reasonPrefix = prefix + path + " ";
    for (size_t k = i + 1; k < lines.size(); ++k) {
      const std::string& next = lines[k];
      if (next.compare(0, reasonPrefix.size(), reasonPrefix) != 0 || next.rfind(kFailed) != std::string::npos) continue;
      std::string reason = next.substr(reasonPrefix.size());
      if (reason.compare(0, 3, "is ") != 0) reason = "is " + reason;
      return path + " " + reason;
    }
    return path + " cannot be loaded";
  }
  return "";
}

}  // namespace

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
    engine::LogCapture capture;
    if (mode == LevelMode::Fight) {
      result.scene = moq::GameFightScene::createForLevel(name);
    } else {
      engine::RefPtr<moq::LevelView> view = moq::LevelView::create(name);
      result.view = view.get();
      result.scene = std::move(view);
    }
    lines = capture.lines();
  }
  const std::string failure = firstFailure(lines);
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
