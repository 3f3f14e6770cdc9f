/*
 * Supplies the shared upgrade page with the current hero's base properties, the row number serving
 * as the property's index. Without a hero the rows are empty and a raise is refused.
 */
#include "game/ui/FormHeroPropertyUpgradeUI.h"

#include "game/runData/RDHeroData.h"
#include "game/runData/RDNetWorkData.h"
#include "game/runData/RunDataManager.h"

namespace moq {

FormUpgradePageBase::RowShow FormHeroPropertyUpgradeUI::rowShow(int row) {
  const RDHeroData* hero = currentHero();
  if (!hero) return {};
  RDHeroData::PropertyShowData show = hero->getHeroBasePropertyLvUpShowData(row);
  return {show.level, show.cost, std::move(show.name), std::move(show.description)};
}

bool FormHeroPropertyUpgradeUI::canRaise(int row) {
  const RDHeroData* hero = currentHero();
  return hero && hero->canShowLvUpHeroBasePropertyHint(row);
}

bool FormHeroPropertyUpgradeUI::raise(int row) {
  RDHeroData* hero = currentHero();
  if (!hero || !hero->levelUpHeroBasePropertyByCostGold(row)) return false;
  // Reached only after a paid raise, so a refused one leaves the mask alone. A missing network
  // record does not undo the raise.
  if (RDNetWorkData* network = RunDataManager::getInstance().getNetWorkData()) network->clearDoneMask();
  return true;
}

}  // namespace moq
