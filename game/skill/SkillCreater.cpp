/*
 * Turns a skill table row into a ready skill object, checking the row before reading its kind and
 * returning null when either does not fit.
 */
#include "game/skill/SkillCreater.h"

#include "component/editorData/EditorDataManager.h"
#include "engine/core/Log.h"
#include "game/data/GameDataId.h"
#include "game/skill/SkillCircle.h"
#include "game/skill/SkillHoldPower.h"
#include "game/skill/SkillNormal.h"
#include "game/skill/SkillTwoPart.h"

namespace moq {

std::shared_ptr<SkillBase> SkillCreater::CreateSkill(int row) {
  // A negative row returns quietly, while a row past the end is logged.
  if (row < 0) return nullptr;
  const kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  if (row >= data.getDataCountByType(GDT_Skill)) {
    engine::log("moqLog:Skill row %d is not in the skill table", row);
    return nullptr;
  }
  std::shared_ptr<SkillBase> skill;
  const int kind = data.getValue(GDT_Skill, row, SkillBase::SF_Kind);
  if (kind == SkillBase::KindNormal) {
    skill = std::make_shared<SkillNormal>();
  } else if (kind == SkillBase::KindHoldPower) {
    skill = std::make_shared<SkillHoldPower>();
  } else if (kind == SkillBase::KindCircle) {
    skill = std::make_shared<SkillCircle>();
  } else if (kind >= SkillBase::KindTwoPartFirst && kind <= SkillBase::KindTwoPartLast) {
    skill = std::make_shared<SkillTwoPart>();
  } else {
    engine::log("moqLog:Skill row %d has the unknown kind %d", row, kind);
    return nullptr;
  }
  // Runs after construction so that the virtual refresh reaches the derived class. Later levels
  // refill this same object, so rows chained by next level need a kind of the same class.
  skill->init(row);
  return skill;
}

}  // namespace moq
