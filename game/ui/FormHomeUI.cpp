#include "game/ui/FormHomeUI.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"

namespace moq {

void FormHomeUI::initForm() {
  onTap("bt1", [this] {
    askAdvert("FreeGold", [](RDGameData& game) { return game.isCanGetFreeGold() && game.doGetFreeGoldLogic(); });
  });
  onTap("bt2", [this] {
    askAdvert("FreeDiamond",
              [](RDGameData& game) { return game.isCanGetFreeDiamond() && game.doGetFreeDiamondLogic(); });
  });
  addRefresh([this] {
    const RDGameData* game = account();
    const bool gold = game && game->isCanGetFreeGold();
    const bool diamond = game && game->isCanGetFreeDiamond();
    setShown("bt1", gold);
    setShown("or5", !gold);
    setShown("tb8", !gold);
    setShown("bt2", diamond);
    setShown("or6", !diamond);
    setShown("tb9", !diamond);
    refreshCountdowns();
  });
  tickCountdowns();
}

void FormHomeUI::refreshCountdowns() {
  if (const RDGameData* game = account()) {
    setLabel("tb6", game->getFreeGoldTime());
    setLabel("tb7", game->getFreeDiamondTime());
  }
}

void FormHomeUI::tickCountdowns() {
  // The whole page, so a countdown that ran out brings its button back.
  runAfter(kCountdownSeconds, [this] {
    refresh();
    tickCountdowns();
  });
}

void FormHomeUI::askAdvert(const char* placement, bool (*take)(RDGameData&)) {
  RDGameData* game = account();
  if (!game || advertPending_) return;
  advertPending_ = true;
  // The reward belongs to the account whether or not this form is still there when the answer comes.
  auto form = whileAlive([this] {
    advertPending_ = false;
    kx::UIManager::getInstance().callUIRefreshFunctions();
  });
  game->showRewardAD(placement, [take, form](bool ok) {
    RDGameData* account = GameFormBase::account();
    if (ok && account) take(*account);
    form();
  });
}

}  // namespace moq
