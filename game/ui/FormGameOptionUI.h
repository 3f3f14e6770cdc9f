// "option": the sliders "or3" and "or4" show and set the music and the sound-effect volume in percent;
// "tb10" opens the language choice.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormGameOptionUI : public GameFormBase {
 protected:
  void initForm() override;
};

}  // namespace moq
