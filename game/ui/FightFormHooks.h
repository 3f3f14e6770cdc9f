// What the fight's forms (the HUD "fm1" and its pop-ups) ask of the account, the stage flow, the
// platform and the hero's skills. The forms see them only through this interface, so a test can give
// them a small world of its own and see what they asked for. Until others are installed, the game's own:
// the run data's account, the hero's skills through the fighters' hooks, the platform bridge.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace moq {

class SkillBase;

class FightFormHooks {
 public:
  virtual ~FightFormHooks() = default;

  // --- What the HUD shows. Each answers 0 or false without run data.
  virtual int getStageScore();
  virtual int getStageGold();
  // The lock-field countdown of the stage: whether one runs, and its frames left.
  virtual bool isTimeLimitOn();
  virtual int getTimeLeft();
  // Returns to the menus still owed instead of a result screen (the hero-trial counter).
  virtual int getPendingReturnCount();
  virtual int getComboCount();
  // The combo's damage percent; below 1 when there is none.
  virtual int getComboDamage();
  // The hero's skill of that number (1 to 6), or none.
  virtual std::shared_ptr<SkillBase> heroSkill(int number);

  // --- The fight.
  // Starts the hero's burst: the burst flag of the hero object, the hero's aura and the scene's
  // backdrop.
  virtual void startHeroBurst();

  // --- The account and the stage flow.
  virtual bool isStageEnergyEnough();
  virtual void replayStageWithCheckEnergy();
  virtual void replayStageWithoutCostEnergy();
  virtual void returnToGameStageUI();
  virtual void returnToGameMainMenuUI();
  // The failed attempts of the stage, and the hero trial offered when due.
  virtual void countStageFailed();
  // Achievement of fights lost, and the account queued for saving.
  virtual void countFightLost();
  virtual void addMoney(int type, int amount);
  virtual std::string getStageDifficultString();
  // The won stage's results are settled (the stage's counters and the next stage unlocked).
  virtual void initBeforeStageEnd();
  // The missions, the stage's gold and the stars are paid.
  virtual void initAfterStageEnd();
  // The earned experience for the current hero; true when a level was gained.
  virtual bool addHeroExp(float amount);
  virtual float getHeroExpPercent();
  virtual int getHeroLevel();
  // The current hero's animation file name ("" when none).
  virtual std::string getHeroAnimationName();
  // The missions of the current difficulty: their texts and whether this run met them.
  struct MissionShow {
    std::string text;
    bool done = false;
  };
  virtual std::vector<MissionShow> getStageMissions();
  // Opens the first-completion reward of the current difficulty when it is due; true when opened.
  virtual bool showFirstCompleteReward();
  virtual void popUpTips(int index);
  virtual void callUIRefreshFunctions();

  // --- Platform.
  using RewardCallback = std::function<void(bool ok)>;
  virtual void showRewardAD(const std::string& placement, RewardCallback callback);
  virtual void showNormalAD(const std::string& placement);
  virtual void showBanner(bool show, int position);
  virtual void pauseGame();
  virtual void failLevel(const std::string& level);
  virtual void onEvent(const std::string& event);

  // --- Settings: music and sound volume in percent.
  virtual int getMusicVolume();
  virtual int getSoundVolume();
  virtual void setMusicVolume(int percent);
  virtual void setSoundVolume(int percent);

  // The hooks in use; until some are installed, the game's own.
  static FightFormHooks& get();
  // nullptr goes back to the game's own. Main thread, at start-up or in tests.
  static void install(std::shared_ptr<FightFormHooks> hooks);
};

}  // namespace moq
