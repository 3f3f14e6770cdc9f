/*
 * Gives the menu screens null-tolerant access to the run data, builders for custom controls and
 * list items, and helpers that act on elements by name. The helpers search under the form's own
 * name and cast the result to the widget they need, so an element of another kind is passed over
 * just like a missing one. The builders create the control first and change the parent or item
 * only once that has worked.
 */
#include "game/ui/MenuForm.h"

#include "component/ui/UIManager.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UIButton.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"

namespace moq {

RDGameData* MenuForm::account() {
  return RunDataManager::getInstance().getGameData();
}

int MenuForm::getSystemVariate(int index) {
  const RunDataSource* data = RunDataManager::getInstance().getDataSource();
  return data ? data->getSystemVariate(index) : 0;
}

void MenuForm::setSystemVariate(int index, int value) {
  if (RunDataSource* data = RunDataManager::getInstance().getDataSource()) data->setSystemVariate(index, value);
}

void MenuForm::callUIRefresh() {
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

kx::UIBase* MenuForm::buildPlainControl(const kx::CustomControlCreateFuncParameters& parameters, bool withSubtree) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  if (!parameters.records || !parameters.parent) return nullptr;
  auto found = parameters.records->find(parameters.element);
  if (found == parameters.records->end()) return nullptr;
  engine::RefPtr<kx::UIBase> control =
      ui.createUIControlBySourceControlType(parameters.typeIndex, parameters.form, parameters.element, found->second);
  if (!control) return nullptr;
  parameters.parent->addElement(control.get());
  // The subtree is built below the control after the control has its place in the parent. The
  // local reference ends with this function, so the returned bare pointer relies on the parent
  // holding the control.
  if (withSubtree) ui.createElementByBlockTreeData(parameters.treeNode, control.get(), parameters.records);
  return control.get();
}

engine::RefPtr<kx::UIBase> MenuForm::addItemBody(kx::UIBase& item, const char* form, const char* element) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<kx::UIBase> body = ui.createUIControlByName<kx::UIBase>(form, element, true);
  if (!body) return nullptr;
  item.setUIElementName(form, "");
  const engine::Size size = ui.getBlockRect(form, element).size;
  item.setContentSize(size);
  // The body stands in the middle of the item as laid out from its bottom left, where the list puts it.
  item.setAnchorType(kx::UIAnchorType::BottomLeft);
  // An item of 200 by 80 gets its body at (100, 40).
  body->setPosition(size.width / 2, size.height / 2);
  item.addChild(body);
  return body;
}

std::string MenuForm::percentText(float value) {
  return UILabelBase::plainDecimal(value) + "%";
}

void MenuForm::setLabel(std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<UILabelBase*>(element(name))) label->setString(text);
}

void MenuForm::setShown(std::string_view name, bool shown) {
  if (kx::UIBase* control = element(name)) control->setVisible(shown);
}

void MenuForm::setMarked(std::string_view name, bool on) {
  kx::UIBase* control = element(name);
  if (auto* box = dynamic_cast<UICheckBox*>(control)) {
    // The change callback is left out, so a mark set by code does not act like a tap by the
    // player.
    box->setCheckedWithoutChangeCallFunc(on);
  } else if (control) {
    control->setVisible(on);
  }
}

void MenuForm::setBarPercent(std::string_view name, float percent) {
  if (auto* bar = dynamic_cast<UIProgressBar*>(element(name))) bar->setPercent(percent);
}

void MenuForm::onTap(std::string_view name, Callback callback) {
  kx::UIBase* control = element(name);
  // A plain box that takes taps reports them as they begin; buttons and the rest when they end on it.
  if (dynamic_cast<UIButton*>(control) || !dynamic_cast<UIAniBox*>(control)) {
    // A missing element lands in this branch too, because both casts of null give null. That is
    // why the test stands here, while the other branch can use the control directly. The button
    // cast comes first so that a button keeps its click even if it is also a UIAniBox.
    if (control) control->setTouchEndCallback(std::move(callback));
  } else {
    control->setTouchEnterCallback(std::move(callback));
  }
}

void MenuForm::closePopUp() {
  // The parent is removed when it is a UI control, otherwise the form itself. This goes straight
  // to removal without running an out action.
  auto* root = dynamic_cast<kx::UIBase*>(parent());
  kx::UIManager::getInstance().removePopUpForm(root ? root : this);
}

}  // namespace moq
