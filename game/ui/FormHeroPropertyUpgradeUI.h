// "upgrade1": the current hero's six base properties, raised with gold. A raise changes the hero's
// fighting values, so the scores already submitted to the boards are sent again on the next visit of the
// rank form.
#pragma once

#include "game/ui/FormUpgradePageBase.h"

namespace moq {

class FormHeroPropertyUpgradeUI : public FormUpgradePageBase {
 protected:
  RowShow rowShow(int row) override;
  bool canRaise(int row) override;
  bool raise(int row) override;
};

}  // namespace moq
