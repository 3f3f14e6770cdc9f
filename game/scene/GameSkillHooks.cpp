/*
 * Makes hero skills from their rows and finds the current hero's skill by its number.
 */
#include "game/scene/GameSkillHooks.h"

#include "game/runData/RunDataManager.h"
#include "game/skill/SkillCreater.h"

namespace moq {

std::shared_ptr<RDHeroSkill> GameSkillRunDataHooks::createHeroSkill(int row) {
  return SkillCreater::CreateSkill(row);
}

// The result is also null when the stored skill is not a SkillBase, since the dynamic cast then
// fails.
std::shared_ptr<SkillBase> GameSkillFighterHooks::heroSkill(int number) {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  const RDHeroData* hero = account ? account->getCurrentHeroData() : nullptr;
  if (!hero) return nullptr;
  const auto found = hero->getSkills().find(number);
  return found == hero->getSkills().end() ? nullptr : std::dynamic_pointer_cast<SkillBase>(found->second);
}

}  // namespace moq
