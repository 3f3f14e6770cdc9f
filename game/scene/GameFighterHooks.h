// The fighters' view of the game: the machine built from the AI data for a fighter's AI type; the
// current hero's record (its fighting values, AI type and animation) and its skills; the stage's
// recommended attack and enemy power-up, combo, score and gold of the stage, the lock-screen field's
// countdown, the achievement and daily-mission counters, and the way back to the menus. The other hooks
// (the screens, the challenge entry) keep the neutral answers of FighterHooks until their subsystems
// install theirs; the objects left behind are made by FighterHooks itself. The hero record keeps the default hit
// effects and burst animation.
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
  void setControlFieldTimer(bool on, int frames) override;
  int controlFieldFramesLeft() override;
  // The current hero's skill of that number; none without run data or a current hero, or when the hero
  // has no such skill.
  std::shared_ptr<SkillBase> heroSkill(int number) override;
};

}  // namespace moq
