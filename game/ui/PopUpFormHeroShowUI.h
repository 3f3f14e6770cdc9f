// "heroshow": the account's hero to show, with its animation in "tb1" and its fighting values: "tb9" hit
// points, "tb3" skill points / 100, "tb10" skill-point regeneration / 100, "tb4" attack, "tb11" critical
// chance / 100 with "%", "tb5" critical damage / 10 with "%", "tb16" its level. "bt2" unlocks the hero
// (paying its price) and makes it current; "bt3" plays the hero's trial stage with the hero lent.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormHeroShowUI : public GameFormBase {
 public:
  static RDHeroData* heroToShow();
  bool unlockHero();
  // The first stage that lends this hero for a trial; -1 for none.
  static int trialStageOf(int heroIndex);
  bool startTrialStage();

 protected:
  void initForm() override;
};

}  // namespace moq
