// "rate": "bt2" marks the game as rated in the account (saved), opens the store's rating page and closes.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormRate : public GameFormBase {
 protected:
  void initForm() override;
};

}  // namespace moq
