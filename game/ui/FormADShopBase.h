// What the three advert shops share: opening reports the shop's analytics event; "bt1" reports its
// advert event and asks for a reward advert, and a watched advert pays the shop's reward and flies it to
// its counter on the main menu. Until the platform answers, "bt1" asks no second time; an answer that
// comes after the form has gone still pays.
#pragma once

#include <string>

#include "game/ui/GameFormBase.h"

namespace moq {

class FormADShopBase : public GameFormBase {
 public:
  bool isAdvertPending() const { return advertPending_; }
  // Reports the advert event and asks for the advert; false while one is pending.
  bool askAdvert();

 protected:
  void initForm() override;
  virtual const char* enterEvent() const = 0;
  virtual const char* advertEvent() const = 0;
  // Pays the reward into the account: a plain function, so it runs when the form is gone.
  using PayFunction = void (*)(RDGameData& game);
  virtual PayFunction payFunction() const = 0;
  // The main menu's counter the reward flies to; "" for none.
  virtual const char* counter() const { return ""; }

 private:
  bool advertPending_ = false;
};

// "adGold" sells diamonds (the names of the two money shops are crossed).
class FormADFreeDiamond : public FormADShopBase {
 protected:
  const char* enterEvent() const override { return "EnterDiamondShop"; }
  const char* advertEvent() const override { return "EnterDiamondShopUseAD"; }
  PayFunction payFunction() const override;
  const char* counter() const override;
};

// "adDollar" sells gold.
class FormADFreeGold : public FormADShopBase {
 protected:
  const char* enterEvent() const override { return "EnterGoldShop"; }
  const char* advertEvent() const override { return "EnterGoldShopUseAD"; }
  PayFunction payFunction() const override;
  const char* counter() const override;
};

// "adEnergy" sells stage energy; "or4" and "tb4" show the offer (the energy an advert pays).
class FormADFreeStageEnergy : public FormADShopBase {
 protected:
  void initForm() override;
  const char* enterEvent() const override { return "EnterStageEnergyShop"; }
  const char* advertEvent() const override { return "EnterStageEnergyShopUseAD"; }
  PayFunction payFunction() const override;
};

}  // namespace moq
