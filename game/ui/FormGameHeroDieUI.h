// The hero-dead screen "die": the hero fell (FormGameLostUI).
#pragma once

#include "game/ui/FormGameLostUI.h"

namespace moq {

class FormGameHeroDieUI : public FormGameLostUI {
 public:
  static constexpr const char* kFormName = "die";
  static constexpr const char* kReason = "HeroDead";

  FormGameHeroDieUI() : FormGameLostUI(kReason) {}
  static void create(const kx::CustomControlCreateFuncParameters& parameters) {
    engine::makeRef<FormGameHeroDieUI>()->initWith(parameters);
  }
};

}  // namespace moq
