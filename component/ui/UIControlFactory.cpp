/*
 * Builds trees of controls by walking the layout's blocks and pairing each with its control
 * record. A child block is served by the first match among a free pre-created control, a custom
 * creator for its name and the factory of its type; with none of them it is left out, so
 * registration has to come before building. Creators and pre-created controls are keyed by form
 * and element name, a form's root using its own name for both.
 */
#include "component/ui/UIControlFactory.h"

#include "engine/core/Log.h"

namespace kx {

// Registering a type again replaces its factory, and an empty function removes it.
void UIControlFactory::registerUIControlCreateFunc(int typeIndex, UIControlCreateFunc factory) {
  if (factory) {
    factories_[typeIndex] = std::move(factory);
  } else {
    factories_.erase(typeIndex);
  }
}

void UIControlFactory::registUICustomControlCreateFunc(std::string_view form, std::string_view element,
                                                       UICustomControlCreateFunc creator) {
  if (creator) {
    creators_[keyOf(form, element)] = std::move(creator);
  } else {
    creators_.erase(keyOf(form, element));
  }
}

bool UIControlFactory::hasUICustomControlCreateFunc(std::string_view form, std::string_view element) const {
  return creators_.count(keyOf(form, element)) != 0;
}

// An unregistered type yields a plain named control here, whereas the tree walk below skips such a
// block. A registered factory's result is passed on as it is, null included, so callers have to
// check it.
engine::RefPtr<UIBase> UIControlFactory::createUIControlBySourceControlType(int typeIndex, std::string_view form,
                                                                            std::string_view element,
                                                                            const UISourceControlData& record) {
  auto it = factories_.find(typeIndex);
  if (it == factories_.end()) {
    engine::RefPtr<UIBase> plain = UIBase::create();
    plain->setUIElementName(form, element);
    return plain;
  }
  return it->second(std::string(form), std::string(element), record);
}

// Creators and pre-created controls are not consulted for the element itself, only for its
// children. The result has not been added to any parent.
engine::RefPtr<UIBase> UIControlFactory::buildControlByName(std::string_view form, std::string_view element,
                                                            bool withChildren) {
  const BlockTreeData* node = layout_.getBlockTreeDataByName(form, element);
  const UISourceControlData* record = records_.getControlRecord(form, element);
  if (!node || !record) return nullptr;
  engine::RefPtr<UIBase> control = createUIControlBySourceControlType(record->typeIndex, form, element, *record);
  if (control && withChildren) createElementByBlockTreeData(node, control.get(), records_.getControlRecordMap(form));
  return control;
}

void UIControlFactory::createElementByBlockTreeData(const BlockTreeData* node, UIBase* parent,
                                                    const UIControlRecordMap* records) {
  if (!node || !parent || !records) return;
  // Copied: a creator may rename the parent.
  const std::string form = parent->getFormName();
  for (const BlockTreeData* child : node->children) {
    auto found = records->find(child->name);
    // A block without a record is dropped together with everything below it.
    if (found == records->end()) continue;
    const UISourceControlData& record = found->second;
    // Taken as it stands: its block's children are not built again.
    if (UIBase* cached = takeablePreCreateUI(form, child->name)) {
      parent->addElement(cached);
      continue;
    }
    if (auto creator = creators_.find(keyOf(form, child->name)); creator != creators_.end()) {
      // Copied: the creator may register creators itself.
      const UICustomControlCreateFunc create = creator->second;
      // The creator takes over the whole block: this loop neither adds a control for it nor
      // descends into its children.
      create({record.typeIndex, form, std::string(child->name), records, parent, child});
      continue;
    }
    auto factory = factories_.find(record.typeIndex);
    if (factory == factories_.end()) continue;
    engine::RefPtr<UIBase> control = factory->second(form, std::string(child->name), record);
    if (!control) continue;
    // Added before its own children are built, because an element's position is worked out from
    // the homes of the controls above it, and that chain has to exist by then.
    parent->addElement(control.get());
    // The nested call takes the form name from this control, so the factory must have set it, or
    // creators and pre-created controls below would be looked up under another form.
    createElementByBlockTreeData(child, control.get(), records);
  }
  // Nested calls have returned by now, so inner controls are completed before the ones that hold
  // them. It also runs for a block with no children.
  parent->onChildCreateComplete();
}

engine::RefPtr<UIBase> UIControlFactory::createFormByName(std::string_view name, bool runEnter) {
  const BlockTreeData* tree = layout_.getFormTreeRoot(name);
  const UIControlRecordMap* records = records_.getControlRecordMap(name);
  if (!tree || !records) return nullptr;
  engine::RefPtr<UIBase> root(takeablePreCreateUI(name, name));
  if (!root) {
    root = UIBase::create();
    root->setUIElementName(name, name);
    if (auto creator = creators_.find(keyOf(name, name)); creator != creators_.end()) {
      const UICustomControlCreateFunc create = creator->second;
      // The type index is -1 because the root is built from the form's name, not from a control
      // record.
      create({-1, std::string(name), std::string(name), records, root.get(), tree});
    } else {
      createElementByBlockTreeData(tree, root.get(), records);
    }
  }
  // Comes last because the enter action is passed on to the elements, which must already hang
  // below the root.
  if (runEnter) root->runEnterAction();
  return root;
}

void UIControlFactory::preCreateUI(std::string_view form, std::string_view element, engine::RefPtr<UIBase> control) {
  if (control) {
    preCreated_[keyOf(form, element)] = std::move(control);
  } else {
    preCreated_.erase(keyOf(form, element));
  }
}

bool UIControlFactory::isPreCreateUIExist(std::string_view form, std::string_view element) const {
  return preCreated_.count(keyOf(form, element)) != 0;
}

UIBase* UIControlFactory::getPreCreateUI(std::string_view form, std::string_view element) const {
  auto it = preCreated_.find(keyOf(form, element));
  return it == preCreated_.end() ? nullptr : it->second.get();
}

// A control that still has a parent is in use and is not offered. Taking one leaves its entry in
// place, so it can be taken again once it has been detached.
UIBase* UIControlFactory::takeablePreCreateUI(std::string_view form, std::string_view element) const {
  UIBase* cached = getPreCreateUI(form, element);
  return cached && !cached->parent() ? cached : nullptr;
}

}  // namespace kx
