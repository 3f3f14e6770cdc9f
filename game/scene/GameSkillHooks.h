// The hero's skills wired into the game: the run data makes every skill of a hero record through
// SkillCreater, and the fighters find the current hero's skill by its number in that record. Each class
// adds its one answer to the game's own hooks; GameApplication installs these in their place.
#pragma once

#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameRunDataHooks.h"

namespace moq {

class GameSkillRunDataHooks : public GameRunDataHooks {
 public:
  std::shared_ptr<RDHeroSkill> createHeroSkill(int row) override;
};

class GameSkillFighterHooks : public GameFighterHooks {
 public:
  // None without run data or a current hero, or when the hero has no skill of that number.
  std::shared_ptr<SkillBase> heroSkill(int number) override;
};

}  // namespace moq
