/*
 * Fills a Setup from the stage's data row and run data, lets the base build the item from it, and
 * then switches looks as the stage is chosen, left or unlocked. The choice itself lives in the
 * account, not in the item. doSelectLogic does not touch the item chosen before, so the caller has
 * to run doUnSelectLogic on that one.
 */
#include "game/ui/GameStageSelectItem.h"

#include "component/ui/UIManager.h"
#include "game/data/GameDataId.h"
#include "game/runData/RunDataManager.h"

namespace moq {

engine::RefPtr<GameStageSelectItem> GameStageSelectItem::create(int stageIndex, float itemSize, int listPosition,
                                                                bool vertical) {
  engine::RefPtr<GameStageSelectItem> item = engine::makeRef<GameStageSelectItem>();
  // Set before anything else because getStage finds the stage by this index.
  item->stageIndex_ = stageIndex;
  Setup setup;
  setup.form = "stage";
  setup.listElement = "tb12";
  setup.nameElement = "tb13";
  if (const RunDataSource* data = RunDataManager::getInstance().getDataSource()) {
    // The looks count from 0 and the columns from 1, so locked, normal and selected come from
    // columns 1, 2 and 3.
    for (int look = Locked; look <= Selected; ++look)
      setup.looks[size_t(look)] = data->getVector(GDT_Stage, stageIndex, kLockedLookColumn + look);
  }
  if (const RDStageData* stage = item->getStage()) setup.name = stage->getName();
  setup.itemSize = itemSize;
  setup.listPosition = listPosition;
  setup.vertical = vertical;
  item->initItem(setup);
  item->refreshLook();
  return item;
}

bool GameStageSelectItem::isSelect() const {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  return account && account->get<RDGameTrait::curStageIndex>() == stageIndex_;
}

bool GameStageSelectItem::isNewUnlock() const {
  const RDStageData* stage = getStage();
  return stage && stage->isNewUnlock();
}

void GameStageSelectItem::refreshLook() {
  showLookOf(getStage(), isSelect());
}

bool GameStageSelectItem::doSelectLogic(bool resetDifficulty) {
  RDStageData* stage = getStage();
  RDGameData* account = RunDataManager::getInstance().getGameData();
  // All tests come before the first change, so a refused choice leaves look, difficulty and
  // account as they were.
  if (!stage || !account || !stage->isUnlock() || getListPosition() < 0) return false;
  showLook(Selected);
  if (resetDifficulty) stage->setCurrentDifficult(SDT_Easy);
  account->setCurrentStageIndex(stageIndex_);
  if (kx::UIManager::getInstance().getPopUpFormCount() == 0) stage->showGetFirstRewardPopupFormByCurrentDifficult();
  return true;
}

void GameStageSelectItem::doUnSelectLogic() {
  showLookOf(getStage(), false);
}

void GameStageSelectItem::doNewUnlockShow() {
  // The flag goes first; while it is set, refreshLook would bring the locked look back.
  if (RDStageData* stage = getStage()) stage->set<RDStageTrait::newUnlock>(false);
  showLook(Normal);
}

}  // namespace moq
