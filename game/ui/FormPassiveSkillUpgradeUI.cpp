/*
 * Supplies the shared upgrade page from the account itself rather than from a hero, passing the
 * row on as the passive skill's index. Without an account the rows are empty and a raise is
 * refused.
 */
#include "game/ui/FormPassiveSkillUpgradeUI.h"

#include "game/runData/RDGameData.h"

namespace moq {

FormUpgradePageBase::RowShow FormPassiveSkillUpgradeUI::rowShow(int row) {
  const RDGameData* game = account();
  if (!game) return {};
  RDGameData::PassiveSkillShowData show = game->getPassiveSkillLvUpShowData(row);
  return {show.level, show.cost, std::move(show.name), std::move(show.description)};
}

bool FormPassiveSkillUpgradeUI::canRaise(int row) {
  const RDGameData* game = account();
  return game && game->isPassiveSkillCanLvUp(row);
}

bool FormPassiveSkillUpgradeUI::raise(int row) {
  RDGameData* game = account();
  return game && game->levelUpPassiveSkillByCostDiamond(row);
}

}  // namespace moq
