/*
 * Builds a coded control from the inside out: its content first, through the UI manager, then the
 * link to its parent.
 */
#include "component/ui/UICustomBase.h"

#include "component/ui/UIManager.h"

namespace kx {

bool UICustomBase::initWith(const CustomControlCreateFuncParameters& parameters) {
  setUIElementName(parameters.form, "");
  UIManager& manager = UIManager::getInstance();
  const UISourceControlData* record = nullptr;
  // A whole form has typeIndex -1, so it skips the lookup and record stays null.
  if (parameters.typeIndex >= 0 && parameters.records) {
    auto found = parameters.records->find(parameters.element);
    if (found != parameters.records->end()) record = &found->second;
  }
  if (record) {
    engine::RefPtr<UIBase> widget =
        manager.createUIControlBySourceControlType(parameters.typeIndex, parameters.form, parameters.element, *record);
    // A null widget drops the element's subtree too, yet this control still joins its parent.
    if (widget) {
      addElement(widget.get());
      manager.createElementByBlockTreeData(parameters.treeNode, widget.get(), parameters.records);
    }
  } else {
    manager.createElementByBlockTreeData(parameters.treeNode, this, parameters.records);
  }
  // Tested last, so a false return leaves the content built above in place.
  if (!parameters.parent) return false;
  parameters.parent->addElement(this);
  return true;
}

}  // namespace kx
