// Switches the game between its seven states, each shown by one scene made fresh on every switch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "component/common/SingletonT.h"
#include "engine/core/Scene.h"

namespace moq {

class GameStateManager : public kx::SingletonT<GameStateManager> {
 public:
  enum GameState : int32_t {
    Preload = 1,
    MainMenu = 2,
    Load = 3,
    Hub = 4,
    Fight = 5,
    Story = 6,
    Test = 7,
  };

  // A new, initialised scene, or nothing when making it failed.
  using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
  // Given the new scene, the scene to show instead (an engine transition effect wrapping it).
  using Transition = std::function<engine::RefPtr<engine::Scene>(engine::RefPtr<engine::Scene>)>;

  // Makes the state's scene and runs it first (runFirst) or replaces the running scene with it at the
  // start of the next frame. False, with nothing changed, for a state outside 1..7, a scene that could
  // not be made, a transition that gave nothing, or no application to run it.
  bool setGameState(GameState state, bool runFirst, const Transition& transition = nullptr);

  // A loading step whose file is missing or broken stops the flow where it is: the problem is logged and
  // kept, so the host can end a run that would show nothing else. The first problem stays.
  void stopFlow(const std::string& problem);
  // "" while the flow runs.
  const std::string& getFlowProblem() const { return flowProblem_; }
  // A new start of the game: whatever stopped an earlier one is forgotten.
  void clearFlowProblem() { flowProblem_.clear(); }

 private:
  friend class kx::SingletonT<GameStateManager>;
  GameStateManager();

  std::map<GameState, SceneFactory> factories_;
  std::string flowProblem_;
};

}  // namespace moq
