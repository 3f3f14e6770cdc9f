// One boss stage in the boss-stage pop-up: its look by the state of the stage it leads to, that stage's
// name, and the button that takes the player there, shown only while the stage is open.
#pragma once

#include "game/ui/MenuSelectItem.h"

namespace moq {

class RDStageData;

class BossStageSelectItem : public MenuSelectItem {
 public:
  static engine::RefPtr<BossStageSelectItem> create(int bossIndex, float itemSize, int listPosition, bool vertical);

  int getBossIndex() const { return bossIndex_; }
  // getStageIndex(): the stage the boss stage leads to, -1 when its row names none.
  bool isSelect() const;
  kx::UIBase* getGoButton() const { return goButton_.get(); }
  void refreshLook();

 private:
  int bossIndex_ = -1;
  engine::RefPtr<kx::UIBase> goButton_;
};

}  // namespace moq
