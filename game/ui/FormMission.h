// "trophy", the page over the daily missions and the achievements: "or2" is shown while a daily mission's
// reward can be taken, "or3" while an achievement's can.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormMission : public GameFormBase {
 protected:
  void initForm() override;
};

}  // namespace moq
