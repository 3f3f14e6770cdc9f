// The fighters' view of the game: the machine built from the AI data for a fighter's AI type; the
// current hero's record (its fighting values, AI type and animation); the stage's recommended attack and
// enemy power-up, combo, score and gold of the stage, the achievement and daily-mission counters, and the
// way back to the menus. The other hooks (the screens, the objects left behind) keep the neutral answers
// of FighterHooks until their subsystems install theirs. The hero record keeps the default hit effects
// and burst animation.
#pragma once

#include "game/object/FighterHooks.h"

namespace moq {

class GameFighterHooks : public FighterHooks {
 public:
  std::unique_ptr<ObjectAIMachine> makeAI(GameObject& owner, int aiID) override;
  std::optional<HeroFightRecord> currentHeroForFight() override;
  int stageRecommendedAttack() override;
  int enemyPowerUpPercent() override;
  void addGameCombo() override;
  int getGameComboDamage() override;
  void addLevelScore(int points) override;
  void addStageEarnings(int gold) override;
  void updateAchievementValue(int type, int value) override;
  void updateDailyMissionValue(int type, int value) override;
  void returnToGameMainMenuUI() override;
};

}  // namespace moq
