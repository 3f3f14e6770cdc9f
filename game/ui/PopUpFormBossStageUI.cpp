/*
 * Builds a list with one item per boss stage and leads from an item to its stage. The list's
 * creator calls createList(), which makes the items, marks the selected one through
 * setCurrentItem() and scrolls to it. A tap on an item's button ends in goToStage(), which stores
 * the stage in the account, swaps the forms and lets the stage form make the choice after a delay.
 */
#include "game/ui/PopUpFormBossStageUI.h"

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/FormGameStageUI.h"
#include "game/ui/UIListView.h"

namespace moq {

namespace {

constexpr float kScrollSeconds = 0.3f;

}  // namespace

void PopUpFormBossStageUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<PopUpFormBossStageUI>()->initWith(parameters);
}

bool PopUpFormBossStageUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  // The creator must be filed before the base initWith(), during which the list is to be built.
  kx::UIManager::getInstance().registUICustomControlCreateFunc(
      kFormName, kListElement, [](const kx::CustomControlCreateFuncParameters& list) {
        if (PopUpFormBossStageUI* form = formAbove<PopUpFormBossStageUI>(list.parent)) form->createList(list);
      });
  return UICustomBase::initWith(parameters);
}

void PopUpFormBossStageUI::createList(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::UIBase* control = buildPlainControl(parameters, false);
  auto* list = dynamic_cast<UIListView*>(control);
  if (!list || !account()) return;
  const bool vertical = ui.fieldInt(parameters.records->at(parameters.element), UIListView::Direction) == 1;
  const engine::Rect block = ui.getBlockRect(parameters.form, parameters.element);
  // The item size is the block's extent across the scrolling direction: its width for a vertical
  // list, its height otherwise.
  const float itemSize = vertical ? block.size.width : block.size.height;
  const std::vector<RDBossStageData>& bosses = RunDataManager::getInstance().getBossStageDatas();
  int position = 0;
  for (int b = 0; b < int(bosses.size()); ++b) {
    const RDStageData* stage = account()->getStageDataByIndex(bosses[size_t(b)].get<RDBossStageTrait::extraValue>());
    const bool open = stage && stage->isUnlock();
    // Only unlocked stages use up a position: open, locked, open gives 0, -1, 1. A stage that is
    // not found counts as locked.
    engine::RefPtr<BossStageSelectItem> item =
        BossStageSelectItem::create(b, itemSize, open ? position++ : -1, vertical);
    if (vertical) {
      // Inserting at the front reverses a vertical list: bosses 0, 1, 2 stand as 2, 1, 0. items_
      // is filled the same way, so its index can be handed to scrollToItem() below.
      list->insertCustomItem(item.get(), 0);
      items_.insert(items_.begin(), engine::WeakRef<BossStageSelectItem>(item.get()));
    } else {
      list->pushBackCustomItem(item.get());
      items_.emplace_back(item.get());
    }
    engine::WeakRef<PopUpFormBossStageUI> self(this);
    engine::WeakRef<BossStageSelectItem> chosen(item.get());
    if (kx::UIBase* go = item->getGoButton()) {
      go->setTouchEndCallback([self, chosen](kx::UIBase*) {
        PopUpFormBossStageUI* form = self.get();
        if (form && chosen.get()) form->goToStage(chosen.get());
      });
    }
  }
  list->forceDoLayout();
  for (size_t i = 0; i < items_.size(); ++i) {
    BossStageSelectItem* item = items_[i].get();
    if (item && item->isSelect()) {
      setCurrentItem(item);
      list->scrollToItem(i, 0);
      break;
    }
  }
}

void PopUpFormBossStageUI::setCurrentItem(BossStageSelectItem* item) {
  // Items without a position, which createList() marks with -1 for locked stages, cannot become
  // current.
  if (!item || item->getListPosition() < 0) return;
  BossStageSelectItem* previous = current_.get();
  // The former item may be gone, and choosing the same item again must not reset its look first.
  if (previous && previous != item) previous->showLook(MenuSelectItem::Normal);
  current_ = item;
  item->showLook(MenuSelectItem::Selected);
}

void PopUpFormBossStageUI::goToStage(BossStageSelectItem* item) {
  RDGameData* game = account();
  const RDStageData* stage = item ? item->getStage() : nullptr;
  if (!game || !stage || !stage->isUnlock()) return;
  // Read before the pop-up closes, since the item may go with it; the delayed choice needs only
  // this number.
  const int stageIndex = item->getStageIndex();
  game->setCurrentStageIndex(stageIndex);
  kx::UIManager& ui = kx::UIManager::getInstance();
  // The pop-up goes, and the stage selection comes; a moment later it picks the boss's stage.
  closePopUp();
  ui.runWithFormByName(kStageForm);
  if (FormGameStageUI* stageForm = ui.getFormByName<FormGameStageUI>(kStageForm)) {
    engine::WeakRef<FormGameStageUI> target(stageForm);
    // The delay runs on the stage form, not on the closing pop-up, and does nothing if that form
    // has gone by then.
    stageForm->runAfter(kStageChoiceDelay, [target, stageIndex] {
      if (FormGameStageUI* form = target.get()) form->selectStage(stageIndex, true);
    });
  }
}

}  // namespace moq
