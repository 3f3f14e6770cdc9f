/*
 * Pays for a watched advert in shop forms that differ in their event names, payment and counter. A
 * tap on the button sets the pending flag and hands the platform one callback in two layers. The
 * outer layer pays; the inner one, bound to the form's lifetime, clears the flag, refreshes the
 * screens and starts the fly effect. Payment comes first, so the refresh already reads the new
 * amounts.
 */
#include "game/ui/FormADShopBase.h"

#include "component/ui/UIManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RDGameData.h"
#include "game/ui/RewardEffects.h"

namespace moq {

namespace {
// System value of the energy an advert pays.
constexpr int kAdEnergyValue = 23;
}  // namespace

void FormADShopBase::initForm() {
  PlatformBridge::get().UM_onEvent(enterEvent());
  onTap("bt1", [this] { askAdvert(); });
}

bool FormADShopBase::askAdvert() {
  RDGameData* game = account();
  if (!game || advertPending_ || isClosing()) return false;
  advertPending_ = true;
  PlatformBridge::get().UM_onEvent(advertEvent());
  // The form's own part of the answer, skipped once the form is gone.
  auto shown = whileAlive([this](bool ok) {
    // Cleared on failure too, so the player can ask again after an advert that did not pay.
    advertPending_ = false;
    kx::UIManager::getInstance().callUIRefreshFunctions();
    const std::string target = counter();
    if (ok && !target.empty()) {
      if (kx::UIBase* button = element("bt1")) RewardEffects::flyToMainMenu(*button, target);
    }
  });
  // Captures the payment as a plain function pointer, fetched now, because the virtual
  // payFunction() cannot be called on a form that has gone. The account is looked up again when
  // the answer comes.
  game->showRewardAD(advertEvent(), [shown, pay = payFunction()](bool ok) {
    RDGameData* account = GameFormBase::account();
    if (ok && account) pay(*account);
    shown(ok);
  });
  return true;
}

FormADShopBase::PayFunction FormADFreeDiamond::payFunction() const {
  return [](RDGameData& game) { game.doGetFreeADDiamonLogic(); };
}

const char* FormADFreeDiamond::counter() const {
  return RewardEffects::kDiamondCounter;
}

FormADShopBase::PayFunction FormADFreeGold::payFunction() const {
  return [](RDGameData& game) { game.doGetFreeADGoldLogic(); };
}

const char* FormADFreeGold::counter() const {
  return RewardEffects::kGoldCounter;
}

void FormADFreeStageEnergy::initForm() {
  FormADShopBase::initForm();
  addRefresh([this] {
    const RDGameData* game = account();
    const RunDataSource* data = game ? game->getDataSource() : nullptr;
    if (data) setLabel("tb4", data->getSystemValue(kAdEnergyValue));
    setShown("or4", data != nullptr);
  });
}

FormADShopBase::PayFunction FormADFreeStageEnergy::payFunction() const {
  return [](RDGameData& game) { game.doGetFreeADStageEnergyLogic(); };
}

}  // namespace moq
