// The pop-up that offers to load a board again after it failed ("rankreload"): "bt2" closes it, "bt1"
// loads the rank pop-up's current board again a second later (the content's click action may close this
// pop-up meanwhile; a failure brings it back).
#pragma once

#include "game/ui/MenuForm.h"

namespace moq {

class PopUPFormReloadUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "rankreload";
  static constexpr float kReloadDelay = 1.0f;

  // The custom creator filed under ("rankreload", "rankreload").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
};

}  // namespace moq
