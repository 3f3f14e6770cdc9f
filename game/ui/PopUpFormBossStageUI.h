// The boss-stage pop-up ("bossstage"): one item per boss stage, scrolled to the boss stage of the current
// stage. An item's go button makes its stage current, closes the pop-up and brings the stage selection,
// which chooses that stage a moment later.
#pragma once

#include <vector>

#include "game/ui/BossStageSelectItem.h"
#include "game/ui/MenuForm.h"

namespace moq {

class PopUpFormBossStageUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "bossstage";
  static constexpr const char* kListElement = "tb1";
  static constexpr const char* kStageForm = "stage";
  static constexpr float kStageChoiceDelay = 2.0f;

  // The custom creator filed under ("bossstage", "bossstage").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
  void setCurrentItem(BossStageSelectItem* item);
  BossStageSelectItem* getCurrentItem() const { return current_.get(); }
  const std::vector<engine::WeakRef<BossStageSelectItem>>& getItems() const { return items_; }
  // What an item's go button does.
  void goToStage(BossStageSelectItem* item);

 private:
  void createList(const kx::CustomControlCreateFuncParameters& parameters);

  std::vector<engine::WeakRef<BossStageSelectItem>> items_;  // in list order
  engine::WeakRef<BossStageSelectItem> current_;
};

}  // namespace moq
