// "supergift": "bt1" stops the form taking touches and closes it; what the gift gives is the caller's,
// run once the form's out action has ended.
#pragma once

#include <functional>

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormSuperGift : public GameFormBase {
 public:
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

 protected:
  void initForm() override;

 private:
  std::function<void()> onClosed_;
};

}  // namespace moq
