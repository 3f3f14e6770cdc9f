// The run data's view of the running game: the fight driver and the game-state manager answer the
// account's questions (is the fight paused, over, slowed; the hero's fighting values) and carry out its
// requests (the next level, the next game state); the skill classes make the hero's skills. The UI hooks
// keep doing nothing until the form manager installs its own.
#pragma once

#include "game/runData/RunDataGameHooks.h"

namespace moq {

class GameRunDataHooks : public RunDataGameHooks {
 public:
  bool isFightPaused() override;
  bool isFightOver() override;
  float getSlowMotionScale() override;
  void initNewLevelInfo(int level, engine::Vec2 entryPosition, int entryDirection) override;
  bool getHeroObjectProperty(int id, float& value) override;
  void setGameState(int state) override;
  // Every skill of a hero record, made by its kind.
  std::shared_ptr<RDHeroSkill> createHeroSkill(int row) override;
};

}  // namespace moq
