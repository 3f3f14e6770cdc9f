/*
 * Builds the list entry of one hero from a layout template and keeps its controls in step with the
 * run data. The item stores just the hero's index and looks the hero up again at each use. Taps
 * lead to a tip, to the hero form, or through the task queue to makeCurrent, which asks for the UI
 * refresh that brings the registered items back through refresh.
 */
#include "game/ui/GameMainUIHeroSelectItem.h"

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/MenuForm.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UILabelBase.h"

namespace moq {

engine::RefPtr<GameMainUIHeroSelectItem> GameMainUIHeroSelectItem::create(int heroIndex) {
  engine::RefPtr<GameMainUIHeroSelectItem> item = engine::makeRef<GameMainUIHeroSelectItem>();
  // The body comes first: without it the item is dropped before any callback or refresh function
  // refers to it.
  engine::RefPtr<kx::UIBase> body = MenuForm::addItemBody(*item, kForm, kTemplate);
  if (!body) return nullptr;
  item->heroIndex_ = heroIndex;
  item->body_ = body;

  const RDHeroData* data = item->hero();
  if (auto* box = dynamic_cast<UIAniBox*>(body.get()); box && data && !data->getAnimationName().empty()) {
    box->setAnimationID(data->getAnimationName(), 0, 0, kx::AniPlayStateLoop);
  }
  if (auto* price = dynamic_cast<UILabelBase*>(item->part("tb5")); price && data)
    price->setString(data->getUnlockPrice());
  if (auto* name = dynamic_cast<UILabelBase*>(item->part("tb4")); name && data) name->setString(data->getName());
  // The callbacks are stored in controls below the item, so a counted reference in them would form
  // a cycle and keep the item alive for good.
  engine::WeakRef<GameMainUIHeroSelectItem> self(item.get());
  if (kx::UIBase* lock = item->part("or4")) {
    auto tell = [self](kx::UIBase*) {
      GameMainUIHeroSelectItem* alive = self.get();
      const RDHeroData* locked = alive ? alive->hero() : nullptr;
      if (!locked) return;
      RunDataGameHooks::get().popUpTips(kCantUnlockTip, locked->getCantUnlockInfo(),
                                        RunDataGameHooks::TipsConfirm::None);
    };
    // A box that takes taps reports them as they begin.
    lock->setTouchEnterCallback(tell);
  }
  if (kx::UIBase* choose = item->part("bt1")) {
    choose->setTouchEndCallback([self](kx::UIBase*) {
      // Choosing waits for the task queue, so the touch callback has returned before the choice is
      // made. The item can disappear in between, hence the second look at the weak reference.
      engine::TaskQueue::main().post([self] {
        if (GameMainUIHeroSelectItem* alive = self.get()) alive->makeCurrent();
      });
    });
  }
  if (kx::UIBase* show = item->part("bt2")) {
    show->setTouchEndCallback([self](kx::UIBase*) {
      GameMainUIHeroSelectItem* alive = self.get();
      if (!alive) return;
      // The hero is set before the pop-up is asked for, so the form can already find it while it
      // is being built.
      if (RDGameData* game = MenuForm::account()) game->setHeroToShow(alive->heroIndex_);
      kx::UIManager::getInstance().popUpFormByName("heroshow", true);
    });
  }
  kx::UIManager::getInstance().registerUIRefreshFunction(item.get(), [raw = item.get()] { raw->refresh(); });
  item->refresh();
  return item;
}

RDHeroData* GameMainUIHeroSelectItem::hero() const {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  return account ? account->getHeroDataByIndex(heroIndex_) : nullptr;
}

kx::UIBase* GameMainUIHeroSelectItem::part(const char* element) const {
  return body_ ? body_->findChildByName(kForm, element) : nullptr;
}

void GameMainUIHeroSelectItem::makeCurrent() {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  const RDHeroData* data = hero();
  // The unlock state is tested again here because this runs later than the tap that asked for it.
  if (!account || !data || !data->isUnlock()) return;
  // The index is stored first, since refresh compares against it and the save has to write the new
  // choice.
  account->setCurrentHeroIndex(heroIndex_);
  kx::UIManager::getInstance().callUIRefreshFunctions();
  account->save(SaveType::Account);
}

void GameMainUIHeroSelectItem::refresh() {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  const RDHeroData* data = hero();
  if (!account || !data) return;
  const bool current = account->get<RDGameTrait::curHeroIndex>() == heroIndex_;
  const bool open = data->isUnlock();
  const bool unlockable = data->isCanUnlock();
  if (kx::UIBase* choose = part("bt1")) choose->setVisible(open && unlockable && !current);
  if (kx::UIBase* show = part("bt2")) show->setVisible(unlockable && !open);
  // A hero that can be unlocked but is not yet open shows both "bt2" and "or4". One that cannot be
  // unlocked and is not current shows "or4" alone, and an open, unlockable one that is not current
  // shows "bt1" alone.
  if (kx::UIBase* lock = part("or4")) lock->setVisible(!(current || (unlockable && open)));
}

}  // namespace moq
