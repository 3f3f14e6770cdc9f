// A skill of the hero: a special move bought and levelled with gold, which the hero's AI data starts by
// its number and which then plays its animations on the hero for as long as it runs. One object per
// skill of a hero record, built from one row of the skill table (game data type 4, one row per level)
// and the phase record its row links to; the kinds (SkillNormal, SkillHoldPower, SkillCircle,
// SkillTwoPart) add their own record and state machine.
//
// What lives here: the row's values (name, cost, cooldown, the air state it needs, the landing and icon
// animations, the gold of the next level and the unlock value), the cooldown count-down, the end of a
// move that returns the hero to "stand" or "activeAirDown", the landing animation of a move that ends an
// own jump, and unlocking and levelling up. The fighter rules see the move through doLogicByObject (one
// frame), doBreakLogic (cut short) and setTriggerSpecialLogic (its contact, guard or grab area touched).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/editorData/AnimationID.h"
#include "engine/core/Color.h"
#include "game/runData/RDHeroSkill.h"

namespace kx {
class BaseAniPlayer;
}  // namespace kx

namespace moq {

class GameObject;

// What the skill screen shows of a skill's next level.
struct SkillLvUpShowData {
  int level = 0;
  int levelUpGold = 0;
  std::string name;
  std::string description;
};

class SkillBase : public RDHeroSkill {
 public:
  // Kinds of the skill table (field 2): 3, 4 and 5 are all two-part moves.
  enum Kind : int { KindNormal = 0, KindHoldPower = 1, KindCircle = 2, KindTwoPartFirst = 3, KindTwoPartLast = 5 };
  // Fields of the skill table (game data type 4).
  enum Field : int {
    SF_Name = 0,
    SF_Description = 1,
    SF_Kind = 2,
    SF_NextLevel = 3,  // a list: element 1 is the row of the next level
    SF_Cancelable = 5,
    SF_Cooldown = 7,
    SF_SpCost = 8,
    SF_AirState = 9,
    SF_LandAnimation = 10,
    SF_LevelUpGold = 11,
    SF_IconAnimation = 12,
    SF_UnlockValue = 13,
  };

  ~SkillBase() override = default;

  // refreshSkillData(row).
  virtual void init(int row);
  // Once per frame of play: the cooldown counts down to 0.
  void doLogic() override;
  // One frame of the move for the object using it.
  virtual void doLogicByObject(GameObject*) {}
  // The move stops running.
  virtual void doBreakLogic() { running = false; }
  // Prepares a fresh use, just before the first frame of the move.
  virtual void doReadyLogic() {}
  // Its contact, guard or grab area touched.
  virtual void setTriggerSpecialLogic() {}
  // The next level: level + 1, the row's values, the bar and running values reset; the kinds then read
  // their phase record (the first link of their link type).
  virtual void refreshSkillData(int row);
  // Ends the move: back to "activeAirDown" in an own jump or "stand" on the ground (any other air state
  // keeps the group), no longer the user's skill, damage percent 100.
  virtual void doEndLogicByObject(GameObject* user);

  // With a landing animation (class and action both 0 or more): the user's clip plays its action with
  // its play state from the start, the user's damage percent becomes the skill's, and the answer is
  // true. Otherwise false, and the user lands as it would without a skill.
  bool doLogicByObjectUsingSkillToLand(GameObject* user);

  // System variate 4 has reached the unlock value.
  bool isSkillUnLock() const;
  // A next level exists, the skill is unlocked and the account holds its gold.
  bool canShowLvUpHeroSkillHint() const override;
  // Pays the next level's gold (the tips pop-up says so when it is missing) and takes the level: the
  // achievement of skill upgrades grows, the menus' upgrade effect shows a skill, and the current hero
  // is saved. False, with nothing changed, at the highest level or without the gold.
  bool levelUpHeroSkillByCostGold();
  // Takes the next levels without paying until the skill stands at `lv` or has no next level (a stored
  // level given back).
  void levelUpHeroSkillByNotCostGold(int lv) override;
  int getHeroSkillLv() const override { return level; }
  int getHeroSkillLvUpNeedGold() const { return levelUpGold; }
  SkillLvUpShowData getHeroSkillLvUpShowData() const { return {level, levelUpGold, name, description}; }
  // A new stage: ready at once and not running.
  void initWhenStageStart() override;

  bool cancelable = true;
  int32_t nextLevelRow = -1;
  std::string name;
  int32_t kind = KindNormal;
  std::string description;
  kx::AnimationID landAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  int32_t cooldownFrames = 0;
  int32_t cooldownCounter = 0;  // 0: ready
  int32_t spCost = 0;
  int32_t buttonIndex = -1;  // the control button that charges and releases the move
  bool showBar = false;
  int32_t barProgress = 0;
  int32_t barTotal = 0;
  engine::Color3B barColor = engine::Color3B::white();
  int32_t damagePercent = 100;
  int32_t requiredAirState = 0;  // 0 on the ground, 1 in an own jump
  bool running = false;
  int32_t level = 0;
  kx::AnimationID iconAnimation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  int32_t levelUpGold = 0;
  int32_t unlockValue = -1;

 protected:
  // The user's clip player, or none.
  static kx::BaseAniPlayer* clipOf(GameObject* user);
  // The clip plays the animation's action with its play state from the start; an animation without an
  // action plays nothing.
  static void play(GameObject* user, const kx::AnimationID& animation);
  // The clip's play-over flag is set.
  static bool finished(GameObject* user);
  // The skill's control button is held.
  bool buttonHeld() const;
  // Shows the charge bar with these values.
  void setBar(int32_t progress, int32_t total, engine::Color3B color);
  static void setDamagePercent(GameObject* user, int32_t percent);

  // An animation of a phase record: (class, action) from a pair field, sequence 0, self-updating; a field
  // that does not hold two numbers gives class and action -1.
  static kx::AnimationID animationField(int type, int record, int field, kx::AniPlayState playState);
  // A damage percent of a phase record; 100 without the record.
  static int32_t percentField(int type, int record, int field);
  // A bar colour of a phase record: red, green and blue from one int (0xRRGGBB).
  static engine::Color3B colorField(int type, int record, int field);
  // A link of a skill row to a phase record.
  struct PhaseLink {
    int record = -1;  // the row of the phase table of the link's type
    int order = 0;    // the link's first value
  };
  // The links of the given type of the skill row, in the row's order. A skill row links to its phase
  // record with a link whose type is the number of the phase table.
  static std::vector<PhaseLink> phaseLinks(int row, int linkType);
  // The first of them, or -1.
  static int firstPhaseLink(int row, int linkType);
};

}  // namespace moq
