// The upgrade hub "upgrade": tabs over the three upgrade pages (the layout's own multi-layer group) and a
// badge per page, shown while something on that page can be raised now.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormUpgradeUI : public GameFormBase {
 protected:
  void initForm() override;
};

}  // namespace moq
