/*
 * Builds one row of the boss-stage list from the run data and keeps its look in step with the
 * stage it leads to. create() collects the row's data into a Setup, has the base class build the
 * item from it, then adds the go button and draws the first look.
 */
#include "game/ui/BossStageSelectItem.h"

#include "component/ui/UIManager.h"
#include "game/runData/RunDataManager.h"

namespace moq {

engine::RefPtr<BossStageSelectItem> BossStageSelectItem::create(int bossIndex, float itemSize, int listPosition,
                                                                bool vertical) {
  engine::RefPtr<BossStageSelectItem> item = engine::makeRef<BossStageSelectItem>();
  item->bossIndex_ = bossIndex;
  Setup setup;
  setup.form = "bossstage";
  setup.listElement = "tb1";
  setup.nameElement = "tb2";
  std::vector<RDBossStageData>& bosses = RunDataManager::getInstance().getBossStageDatas();
  // An index outside the table leaves the looks unset and the stage index as it was; the item is
  // still built.
  if (bossIndex >= 0 && size_t(bossIndex) < bosses.size()) {
    const RDBossStageData& boss = bosses[size_t(bossIndex)];
    const auto& links = boss.get<RDBossStageTrait::links>();
    for (int look = Locked; look <= Selected; ++look) setup.looks[size_t(look)] = links[size_t(look)];
    item->stageIndex_ = boss.get<RDBossStageTrait::extraValue>();
  }
  if (const RDStageData* stage = item->getStage()) setup.name = stage->getName();
  setup.itemSize = itemSize;
  setup.listPosition = listPosition;
  setup.vertical = vertical;
  item->initItem(setup);
  item->goButton_ = item->addPlacedCopy("bt2");
  // The copy may be missing, and without a stage the button stays hidden.
  if (item->goButton_) {
    const RDStageData* stage = item->getStage();
    item->goButton_->setVisible(stage && stage->isUnlock());
  }
  item->refreshLook();
  return item;
}

bool BossStageSelectItem::isSelect() const {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  // The test for 0 or more keeps an item without a stage from matching an account whose current
  // index is also negative.
  return account && stageIndex_ >= 0 && account->get<RDGameTrait::curStageIndex>() == stageIndex_;
}

void BossStageSelectItem::refreshLook() {
  showLookOf(getStage(), isSelect());
}

}  // namespace moq
