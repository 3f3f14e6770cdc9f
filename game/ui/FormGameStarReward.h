// "star": the star rewards in the list "tb1", one row each, made from the row template "or1" (hidden
// itself): "tb2" the stars needed, "tb3" the money paid, "bt1" takes the reward while it can be taken,
// "or5" marks one already taken. Rewards are taken in order, each once.
#pragma once

#include <vector>

#include "game/ui/GameFormBase.h"

namespace moq {

class FormGameStarReward : public GameFormBase {
 public:
  static constexpr const char* kList = "tb1";
  static constexpr const char* kRowTemplate = "or1";

  // The row of reward i, or null.
  kx::UIBase* getRow(size_t i) const;
  bool takeReward(int i);

 protected:
  void initForm() override;

 private:
  void refreshRow(kx::UIBase& row, int i);

  std::vector<engine::WeakRef<kx::UIBase>> rows_;
};

}  // namespace moq
