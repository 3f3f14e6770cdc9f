// The time-out screen "failed": the stage's countdown ran out (FormGameLostUI).
#pragma once

#include "game/ui/FormGameLostUI.h"

namespace moq {

class FormGameFailedUI : public FormGameLostUI {
 public:
  static constexpr const char* kFormName = "failed";
  static constexpr const char* kReason = "TimeOut";

  FormGameFailedUI() : FormGameLostUI(kReason) {}
  static void create(const kx::CustomControlCreateFuncParameters& parameters) {
    engine::makeRef<FormGameFailedUI>()->initWith(parameters);
  }
};

}  // namespace moq
