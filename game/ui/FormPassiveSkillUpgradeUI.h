// "upgrade3": the six passive skills of the account, raised with diamonds.
#pragma once

#include "game/ui/FormUpgradePageBase.h"

namespace moq {

class FormPassiveSkillUpgradeUI : public FormUpgradePageBase {
 protected:
  RowShow rowShow(int row) override;
  bool canRaise(int row) override;
  bool raise(int row) override;
};

}  // namespace moq
