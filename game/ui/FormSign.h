// "sign": "bt1" takes the day's sign-in reward; when it was paid the screens refresh, the form closes
// and the reward effect bursts where "or4" stands. A second tap, or a day already signed, pays nothing.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormSign : public GameFormBase {
 public:
  bool signIn();

 protected:
  void initForm() override;
};

}  // namespace moq
