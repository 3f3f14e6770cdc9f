// What the fighters ask of the parts of the game around the fight: the AI machine of an AI id; the
// account run data (the current hero record and its skills, the stage's recommended attack and enemy
// power-up, combo, score, earnings, the field countdown, the challenge mode, the way back to the menus);
// achievement and daily-mission counters; the screens ("die", the "adsbuff2" offer with its rewarded
// advert, the HUD block the healing orb flies to); and the makers of the objects a fighter leaves behind
// (debris, goods, flyers, after-images).
//
// One set of hooks is installed for the process. The base class answers every question with the neutral
// value (no machine, no hero record, 0) and does nothing, which is what a fight sees until the subsystem
// behind a hook is wired in; only goods, debris, flyers and after-images it makes itself, as they belong to
// the fight. Tests install their own hooks to see what the rules asked for.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/editorData/AnimationID.h"
#include "engine/core/Vec2.h"
#include "engine/render/ImageNode.h"

namespace kx {
class BaseObject;
}  // namespace kx

namespace moq {

class BaseGood;
class FightObject;
class GameObject;
class ObjectAIMachine;
class SkillBase;

// What a hero fighter takes from the current hero record when it is made.
struct HeroFightRecord {
  float baseValue = 0.0f;
  float hp = 0.0f;
  float maxHp = 0.0f;
  float sp = 0.0f;
  float maxSp = 0.0f;
  float spRegen = 0.0f;
  float atk = 0.0f;
  float def = 0.0f;
  float critRate = 0.0f;
  float critDamage = 0.0f;
  float value14 = 0.0f;
  float value15 = 0.0f;
  float burst = 0.0f;
  float maxBurst = 0.0f;
  float burstDamagePercent = 0.0f;
  float bursting = 0.0f;
  float burstDrain = 0.0f;
  float burstPerHit = 0.0f;
  kx::AnimationID animation;  // a class below 0 keeps the fighter's own animation
  int aiID = -1;
  std::vector<kx::AnimationID> normalHitEffects;
  std::vector<kx::AnimationID> criticalHitEffects;
  kx::AnimationID burstAnimation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  // The hero's row of the hero table (game data type 1), which names its after-image colour; -1 none.
  int heroRow = -1;
};

// A good an enemy drops: the row of the goods table, how many, where, and the throw it starts with.
struct GoodDrop {
  int goodRow = 0;
  int amount = 0;
  engine::Vec2 position;
  float height = 0.0f;
  float vertical = 0.0f;
  float horizontal = 0.0f;
  float depth = 0.0f;
};

// One flying body part of a fighter that breaks apart.
struct DebrisPart {
  engine::RefPtr<engine::ImageNode> picture;  // the part's sprite as shown: the maker copies it
  engine::Vec2 position;                      // map position
  float height = 0.0f;
  int up = 0;
  int x = 0;
  int depth = 0;
  // The break's third draw (0 to 4). The part turns at a rate of its own; this value is thrown as its
  // depth speed, the third value of its throw.
  int spin = 0;
};

// The opponent of a challenge fight as the account keeps it: its row of the challenge table (game data
// type 29; -1 none), the levels of its hit points, attack, critical chance and critical damage (below 1:
// none stored) and its name.
struct ChallengeOpponent {
  int row = -1;
  std::array<int, 4> levels{};
  std::string name;
};

class FighterHooks {
 public:
  virtual ~FighterHooks() = default;

  // The installed hooks; the neutral base until something else is installed. Installing null puts the
  // base back.
  static FighterHooks& get();
  static void install(std::shared_ptr<FighterHooks> hooks);

  // --- AI. The machine for the object built from the AI type `aiID`, its current group the first one;
  // none leaves the object without AI.
  virtual std::unique_ptr<ObjectAIMachine> makeAI(GameObject& owner, int aiID);
  virtual bool isTutorialRunning();

  // --- Heroes and stages.
  // The current hero record, after the record's burst gauge was refilled when the account asks for a
  // fresh one. None while there is no run data.
  virtual std::optional<HeroFightRecord> currentHeroForFight();
  // The current hero record's skill with that number (its control button), or none.
  virtual std::shared_ptr<SkillBase> heroSkill(int number);
  virtual int stageRecommendedAttack();
  virtual int enemyPowerUpPercent();

  // --- The account during the fight.
  virtual void addGameCombo() {}
  // The combo's damage percent; below 1 when there is none.
  virtual int getGameComboDamage();
  virtual void addLevelScore(int) {}
  virtual void addStageEarnings(int) {}
  virtual void updateAchievementValue(int, int) {}
  virtual void updateDailyMissionValue(int, int) {}

  // --- The challenge mode.
  // The row of the challenge table the current fight is against, or -1 outside a challenge fight.
  virtual int challengeEntry();
  // The account's challenge entry: the row (that of challengeEntry), the levels and the name.
  virtual ChallengeOpponent challengeOpponent();
  // The challenge is over: the entry names no row, its levels and its cooldown are 0.
  virtual void clearChallengeEntry() {}
  virtual void setChallengeCooldown(int) {}

  // --- The hero's death.
  virtual int heroTrialCounter();
  virtual void returnToGameMainMenuUI() {}
  // Pops up the named form over the fight.
  virtual void popUpForm(const std::string&) {}

  // --- Lock-screen fields: the account's field countdown, in frames (RDGameData::setControlFieldTimer),
  // and the frames it has left.
  virtual void setControlFieldTimer(bool, int) {}
  virtual int controlFieldFramesLeft();

  // --- Hero protection: the "adsbuff2" offer. `closed` runs when the player closes it, `rewarded` when
  // the rewarded advert its button "bt1" offers was watched to the end. Without forms the offer closes
  // at once.
  virtual void offerAdvertBuff(std::function<void()> closed, std::function<void()> rewarded);
  // Refreshes the fight HUD after the hero's values changed outside a blow.
  virtual void refreshHud() {}
  // Where the named block of the named HUD form is, in the world root's coordinates; none without forms.
  virtual std::optional<engine::Vec2> hudBlockPosition(const std::string& form, const std::string& block);

  // --- Objects a fighter leaves behind.
  // A flying body part (DeadBodyObject).
  virtual void createDebris(FightObject& from, const DebrisPart& part);
  // The pick-up of the drop (GoodObject).
  virtual void dropGood(FightObject& dropper, const GoodDrop& drop);
  // Every flyer of the set, launched by the fighter for itself (ParticleObject).
  virtual void launchFlyers(FightObject& launcher, int set);
  // An after-image of the object fading over `tenths` tenths of a second, 0 for 2 s (AfterImage).
  virtual void createAfterImage(GameObject& object, int tenths);
  // The hero collected a good other than gold. The fight gives nothing for it; the account may.
  virtual void goodCollected(const BaseGood&) {}
};

}  // namespace moq
