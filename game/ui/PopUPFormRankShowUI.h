// The showcase of another player's hero ("rankshow"): the board row a rank item opened (kept in the
// account), its hero's six fighting values worked out at that player's levels the way the local hero's
// are, the player's nick and score (a level), and the hero's animation.
#pragma once

#include "game/ui/MenuForm.h"

namespace moq {

class PopUPFormRankShowUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "rankshow";
  static constexpr const char* kLevelText = "Lv ";
  static constexpr const char* kLevelFont = "aa";
  static constexpr float kLevelFontSize = 20.0f;

  // The custom creator filed under ("rankshow", "rankshow").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;

 private:
  void show();
  void putLevelText();
};

}  // namespace moq
