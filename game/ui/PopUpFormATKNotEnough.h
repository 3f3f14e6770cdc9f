// "noattack", when the hero's attack is below the stage's recommended attack: "bt3" closes and goes to
// the hub's upgrade tab (tab 3) on the main menu; "bt4" closes and goes on to the stage with what the
// stage selection gave it.
#pragma once

#include <functional>

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormATKNotEnough : public GameFormBase {
 public:
  static constexpr int kUpgradeTab = 3;

  void setGoOn(std::function<void()> goOn) { goOn_ = std::move(goOn); }

 protected:
  void initForm() override;

 private:
  std::function<void()> goOn_;
};

}  // namespace moq
