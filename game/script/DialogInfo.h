// One dialog line of a stage script: the dialog action fills it, the fight driver keeps a copy and hands
// it to the dialog form, which shows the speaker's name, the text and, when the portrait names a class
// and an action, the speaker's animation beside it.
#pragma once

#include <cstdint>
#include <string>

#include "component/editorData/AnimationID.h"

namespace moq::scriptAction {

struct DialogInfo {
  // Set by the dialog action; the driver clears it once the form shows the line.
  bool pending = false;
  int32_t firstValue = 0;
  int32_t actorID = 0;
  // Selects which of the form's two panel sets shows the line.
  bool layout = false;
  kx::AnimationID portrait{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  std::string name;
  std::string text;
  // The form stays open after the line.
  bool keepOpen = false;
};

}  // namespace moq::scriptAction
