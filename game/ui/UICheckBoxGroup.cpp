/*
 * Pairs the names from a record with the check boxes below the group and keeps one of them
 * current. The names are read in create, but the members are wired by a queued task, so members_
 * is empty until that has run. From then on a member's change goes through memberChanged to
 * selectOnly, which sets the boxes with the setter that tells no delegate, so the group does not
 * call itself again.
 */
#include "game/ui/UICheckBoxGroup.h"

#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "game/ui/UIPlacement.h"

namespace moq {

std::vector<std::string> UICheckBoxGroup::splitNames(const std::string& names) {
  std::vector<std::string> out;
  size_t from = 0;
  // The bound includes the end, where substr still gives an empty string, so "a|" yields only a.
  // Empty parts are dropped: "a||b" yields a and b.
  while (from <= names.size()) {
    const size_t bar = names.find('|', from);
    const std::string name = names.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (!name.empty()) out.push_back(name);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return out;
}

engine::RefPtr<kx::UIBase> UICheckBoxGroup::create(const std::string& form, const std::string& element,
                                                   const kx::UISourceControlData& record) {
  engine::RefPtr<UICheckBoxGroup> group = engine::makeRef<UICheckBoxGroup>();
  group->initBox(form, element);
  UIPlacement::readCommonFields(*group, record);
  group->readMembers(kx::UIManager::getInstance().fieldString(record, Members));
  // The members are built below the group after it: it wires them on the engine's next turn.
  engine::WeakRef<UICheckBoxGroup> weak(group.get());
  engine::TaskQueue::main().post([weak] {
    if (UICheckBoxGroup* alive = weak.get()) alive->wireMembers();
  });
  return group;
}

void UICheckBoxGroup::readMembers(const std::string& names) {
  names_ = splitNames(names);
  // emplace keeps the first position of a repeated name: for "a|b|a", a maps to 0 and entry 2 of
  // members_ stays empty.
  for (size_t i = 0; i < names_.size(); ++i) positions_.emplace(names_[i], i);
}

void UICheckBoxGroup::wireMembers() {
  members_.assign(names_.size(), {});
  for (kx::UIBase* element : getElements()) {
    // Elements that are not check boxes, or whose name is not listed, are passed over.
    auto* member = dynamic_cast<UICheckBox*>(element);
    auto at = member ? positions_.find(member->getElementName()) : positions_.end();
    if (at == positions_.end()) continue;
    members_[at->second] = member;
    member->setCheckMode(UICheckBox::CheckOnly);
    // If several members start checked, the last one in element order becomes current.
    if (member->isChecked()) current_ = member;
    engine::WeakRef<UICheckBoxGroup> group(this);
    member->getChangedDelegate().add([group](kx::UIBase* changed) {
      // The cast holds because the handler is added to check boxes only, and they pass themselves
      // as the argument.
      if (UICheckBoxGroup* alive = group.get()) alive->memberChanged(static_cast<UICheckBox*>(changed));
    });
  }
}

void UICheckBoxGroup::memberChanged(UICheckBox* member) {
  selectOnly(member);
}

void UICheckBoxGroup::selectOnly(UICheckBox* member) {
  current_ = member;
  for (const engine::WeakRef<UICheckBox>& entry : members_) {
    // Boxes already in the wanted state do nothing. With a checked and b clicked, b is checked by
    // now, a runs its uncheck action and c is left alone.
    if (UICheckBox* box = entry.get()) box->setCheckedWithoutChangeCallFunc(box == member);
  }
}

void UICheckBoxGroup::runEnterAction() {
  if (UICheckBox* current = current_.get()) current->setCheckedWithoutChangeCallFunc(true);
  engine::log("RunEnterAction= %s  %s", getFormName().c_str(), getElementName().c_str());
  UIAniBox::runEnterAction();
}

void UICheckBoxGroup::runOutAction() {
  // current_ is kept, so the next entrance checks the same member again.
  if (UICheckBox* current = current_.get()) current->setCheckedWithoutChangeCallFunc(false);
  engine::log("RunOutAction= %s  %s", getFormName().c_str(), getElementName().c_str());
  UIAniBox::runOutAction();
}

}  // namespace moq
