// What a hero record needs of one of its skills. The hero row's links of type 4 name the skills; each is
// made once, when the record is built, through RunDataGameHooks::createHeroSkill (the skill classes
// implement this), and kept under its skill number. The record runs the skills' per-frame step during
// play, resets them at a stage start, and keeps their levels in the store.
#pragma once

namespace moq {

class RDHeroSkill {
 public:
  virtual ~RDHeroSkill() = default;

  // Once per frame of play (cool-down).
  virtual void doLogic() = 0;
  // A new stage begins: nothing left over from the last one.
  virtual void initWhenStageStart() = 0;

  virtual int getHeroSkillLv() const = 0;
  // Raises the skill to a stored level without paying for it.
  virtual void levelUpHeroSkillByNotCostGold(int level) = 0;
  // The next level exists, the skill is unlocked and the gold suffices.
  virtual bool canShowLvUpHeroSkillHint() const = 0;
};

}  // namespace moq
