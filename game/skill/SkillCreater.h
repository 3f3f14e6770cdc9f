// Makes a hero's skill from its row of the skill table (game data type 4): the row's kind picks the
// class (0 SkillNormal, 1 SkillHoldPower, 2 SkillCircle, 3 to 5 SkillTwoPart), which then reads the row
// and its phase record.
#pragma once

#include <memory>

#include "game/skill/SkillBase.h"

namespace moq {

class SkillCreater {
 public:
  // None for a row outside the table or a kind outside 0 to 5 (logged).
  static std::shared_ptr<SkillBase> CreateSkill(int row);
};

}  // namespace moq
