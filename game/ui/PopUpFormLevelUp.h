// "levelup": buys hero levels with diamonds. The slider "or4" picks how many levels (up to as many as the
// diamonds pay for); "tb8" shows the hero's level, "tb9" the level bought to, "tb3" and "tb4" the price
// and the diamonds left after it, and "bt2" buys. With no level affordable the form shows the price of
// one level, the diamonds left in red, and cannot buy.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormLevelUp : public GameFormBase {
 public:
  // Levels chosen on the slider.
  int getChosenLevels() const { return chosen_; }
  void chooseLevels(int levels);
  // Buys the chosen levels: false when nothing is chosen, the form is closing, or the rule refuses.
  bool buy();

 protected:
  void initForm() override;

 private:
  void showTarget(int target);

  int chosen_ = 0;
  bool canBuy_ = false;
};

}  // namespace moq
