// One stage in the list of the stage selection: its look follows the stage (locked while it is locked or
// newly unlocked and not yet shown, selected while it is the current stage, normal otherwise), and
// choosing it makes its stage current.
#pragma once

#include "game/ui/MenuSelectItem.h"

namespace moq {

class RDStageData;

class GameStageSelectItem : public MenuSelectItem {
 public:
  // Columns of the stage row that give the three looks, each (UI animation file, action).
  static constexpr int kLockedLookColumn = 1;

  static engine::RefPtr<GameStageSelectItem> create(int stageIndex, float itemSize, int listPosition, bool vertical);

  // The current stage is this item's.
  bool isSelect() const;
  bool isNewUnlock() const;
  // Fails for a locked stage and for an end of the list. Otherwise: the selected look, Easy again when
  // asked, the stage made current and, unless a pop-up is open, the first-completion reward offered.
  bool doSelectLogic(bool resetDifficulty);
  void doUnSelectLogic();
  // The unlock is shown: the normal look, and the stage no longer counts as newly unlocked.
  void doNewUnlockShow();
  // The look the stage's state asks for.
  void refreshLook();
};

}  // namespace moq
