// The fighters' view of the account: the stage's recommended attack and enemy power-up, combo, score and
// gold of the stage, the achievement and daily-mission counters, the current hero's skills and the way
// back to the menus. The
// other hooks (the hero record, the AI machine, the screens, the objects left behind) keep the neutral
// answers of FighterHooks until their subsystems install theirs.
#pragma once

#include "game/object/FighterHooks.h"

namespace moq {

class GameFighterHooks : public FighterHooks {
 public:
  int stageRecommendedAttack() override;
  int enemyPowerUpPercent() override;
  void addGameCombo() override;
  int getGameComboDamage() override;
  void addLevelScore(int points) override;
  void addStageEarnings(int gold) override;
  void updateAchievementValue(int type, int value) override;
  void updateDailyMissionValue(int type, int value) override;
  void returnToGameMainMenuUI() override;
  // The current hero's skill of that number; none without run data or a current hero, or when the hero
  // has no such skill.
  std::shared_ptr<SkillBase> heroSkill(int number) override;
};

}  // namespace moq
