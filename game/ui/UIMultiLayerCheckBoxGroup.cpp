/*
 * Turns the choice of a tab into a change of page. The two creation steps read the form names and
 * then show the page of the first checked member; later choices arrive through memberChanged. Both
 * routes end in setCurrentLayerByCheckBoxName, which maps a member's name to an index shared by
 * pageForms_, pages_ and current_page_. The skip-enter entries it writes live in UIManager, so
 * onExit takes them out again.
 */
#include "game/ui/UIMultiLayerCheckBoxGroup.h"

#include "component/ui/UIManager.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UIMultiLayerCheckBoxGroup::create(const std::string& form, const std::string& element,
                                                             const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIMultiLayerCheckBoxGroup> group = engine::makeRef<UIMultiLayerCheckBoxGroup>();
  group->initBox(form, element);
  UIPlacement::readCommonFields(*group, record);
  group->readMembers(ui.fieldString(record, Members));
  group->pageForms_ = splitNames(ui.fieldString(record, Pages));
  // One empty slot for each form, so an index valid for pageForms_ is valid for pages_ too.
  group->pages_.resize(group->pageForms_.size());
  group->stacking_ = ui.fieldInt(record, Stacking);
  group->offset_ = ui.fieldInt(record, Offset);
  return group;
}

void UIMultiLayerCheckBoxGroup::onChildCreateComplete() {
  wireMembers();
  for (const engine::WeakRef<UICheckBox>& entry : members_) {
    if (UICheckBox* member = entry.get(); member && member->isChecked()) {
      setCurrentLayerByCheckBoxName(member->getElementName());
      break;
    }
  }
}

void UIMultiLayerCheckBoxGroup::memberChanged(UICheckBox* member) {
  setCurrentLayerByCheckBoxName(member->getElementName());
  selectOnly(member);
}

void UIMultiLayerCheckBoxGroup::setCurrentLayerByCheckBoxName(const std::string& member) {
  auto at = positions_.find(member);
  if (at == positions_.end()) return;
  const size_t index = at->second;
  // With three members and two pages, the third member has index 2 and changes nothing here.
  if (index >= pageForms_.size() || int(index) == current_page_) return;
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::UIBase* page = pages_[index].get();
  engine::RefPtr<kx::UIBase> made;
  if (!page) {
    // Made before anything changes: a page whose form cannot be made leaves the tabs as they are.
    made = ui.createFormByName(pageForms_[index], false);
    if (!made) return;
    page = made.get();
  }
  const int order = localZOrder();
  if (kx::UIBase* previous = current_page_ >= 0 ? pages_[size_t(current_page_)].get() : nullptr) {
    // With order 10 and offset 2, the new page gets 12; the previous one gets 11 (behind) when
    // stacking is not 0, and 13 (in front) when it is 0.
    previous->setLocalZOrder(order + (stacking_ != 0 ? -1 : 1) + offset_);
    previous->runOutAction();
  }
  current_page_ = int(index);
  for (size_t i = 0; i < pageForms_.size(); ++i) {
    if (i == index) {
      ui.unRegisterSkipEnterActionElement(pageForms_[i], pageForms_[i]);
    } else {
      ui.registerSkipEnterActionElement(pageForms_[i], pageForms_[i]);
    }
  }
  if (made) {
    // Measured from the group's home, so a page made while the group stands away from it (its
    // entrance) moves with the group and is home when the group is.
    addElement(page);
    // The slot is a weak reference: the page lives by its place below the group, and one that has
    // gone is made anew at the next choice.
    pages_[index] = page;
  }
  page->runEnterAction();
  page->setLocalZOrder(order + offset_);
}

void UIMultiLayerCheckBoxGroup::onExit() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  for (const std::string& page : pageForms_) ui.unRegisterSkipEnterActionElement(page, page);
  UICheckBoxGroup::onExit();
}

}  // namespace moq
