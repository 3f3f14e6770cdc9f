// Check boxes of which exactly one is checked (type index 6): the group names its members (field 3,
// "a|b|c") among the controls below it. A click on an unchecked member checks it and unchecks the one
// before; a click on the checked member changes nothing. Its entrance checks the current member, its
// exit unchecks it, without telling anyone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "component/ui/UIControlData.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UICheckBox.h"

namespace moq {

class UICheckBoxGroup : public UIAniBox {
 public:
  enum Field { Members = 3 };

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  static std::vector<std::string> splitNames(const std::string& names);

  UICheckBox* getCurrentCheckBox() const { return current_.get(); }
  const std::vector<engine::WeakRef<UICheckBox>>& getMembers() const { return members_; }
  void runEnterAction() override;
  void runOutAction() override;

 protected:
  // Finds the members among the elements, gives them check-only mode and the change handler.
  void wireMembers();
  // What a member's change does in this group.
  virtual void memberChanged(UICheckBox* member);
  // Checks this member and unchecks the others, telling no one.
  void selectOnly(UICheckBox* member);
  void readMembers(const std::string& names);

  std::vector<std::string> names_;
  std::map<std::string, size_t> positions_;
  std::vector<engine::WeakRef<UICheckBox>> members_;  // by position in the name list; empty where missing
  engine::WeakRef<UICheckBox> current_;
};

}  // namespace moq
