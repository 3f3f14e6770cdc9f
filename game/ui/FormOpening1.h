// "opening1", the first start's opening: "bt1" loads the intro level (global setting 18), once.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormOpening1 : public GameFormBase {
 public:
  static constexpr int kIntroLevelValue = 18;

 protected:
  void initForm() override;

 private:
  bool started_ = false;
};

}  // namespace moq
