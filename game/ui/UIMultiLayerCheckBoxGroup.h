// Tabs (type index 7): a check-box group whose members each select a page, a form of its own (field 4,
// "p1|p2"), made the first time its tab is chosen and kept after. The page shown runs its entrance;
// the one before is pushed behind (or in front of) it and runs its exit; pages not shown stay quiet
// through the skip-enter table, so the group's entrance does not replay them.
#pragma once

#include <string>
#include <vector>

#include "game/ui/UICheckBoxGroup.h"

namespace moq {

class UIMultiLayerCheckBoxGroup : public UICheckBoxGroup {
 public:
  enum Field { Members = 3, Pages = 4, Stacking = 5, Offset = 6 };

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  // Shows the page of the member of that name; nothing for a member without a page, for the page shown,
  // or for a page whose form cannot be made.
  void setCurrentLayerByCheckBoxName(const std::string& member);
  int getCurrentLayerIndex() const { return current_page_; }
  // Null until the page was first shown.
  kx::UIBase* getPage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

  void onChildCreateComplete() override;
  void onExit() override;

 protected:
  void memberChanged(UICheckBox* member) override;

 private:
  std::vector<std::string> pageForms_;
  std::vector<engine::WeakRef<kx::UIBase>> pages_;
  int current_page_ = -1;
  int stacking_ = 0;
  int offset_ = 0;
};

}  // namespace moq
