// "openhero1" to "openhero3", offered after a stage was lost often enough: "bt1" lends the stage's
// trial hero and plays the stage again with it, "bt2" closes.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormHeroTryUI : public GameFormBase {
 public:
  bool tryHero();

 protected:
  void initForm() override;
};

}  // namespace moq
