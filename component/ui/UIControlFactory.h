// Builds controls and whole forms from the UI data: the widget factory of each control type, the
// custom creators of forms and compound controls that come with code (filed by form and element name),
// and the cache of controls built ahead of time. A form name with no creator of its own builds its
// plain layout, so screens can be given code one at a time while every form already shows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "component/ui/UIFormData.h"

namespace kx {

// What a custom creator gets. It makes its control and adds it to the parent itself.
struct CustomControlCreateFuncParameters {
  int typeIndex = -1;  // -1 when a whole form is made
  std::string form;
  std::string element;
  const UIControlRecordMap* records = nullptr;  // the form's records
  UIBase* parent = nullptr;
  const BlockTreeData* treeNode = nullptr;  // of the element, or the form's root
};

// A widget from its record; null when the record does not make one.
using UIControlCreateFunc = std::function<engine::RefPtr<UIBase>(const std::string& form, const std::string& element,
                                                                 const UISourceControlData& record)>;
using UICustomControlCreateFunc = std::function<void(const CustomControlCreateFuncParameters&)>;

class UIControlFactory {
 public:
  UIControlFactory(const UIFormData& layout, const UIControlData& records) : layout_(layout), records_(records) {}

  // A later registration replaces an earlier one; an empty function removes it.
  void registerUIControlCreateFunc(int typeIndex, UIControlCreateFunc factory);
  bool hasUIControlCreateFunc(int typeIndex) const { return factories_.count(typeIndex) != 0; }
  void registUICustomControlCreateFunc(std::string_view form, std::string_view element,
                                       UICustomControlCreateFunc creator);
  bool hasUICustomControlCreateFunc(std::string_view form, std::string_view element) const;

  // The widget of the type; a plain control named (form, element) when no factory is registered.
  engine::RefPtr<UIBase> createUIControlBySourceControlType(int typeIndex, std::string_view form,
                                                            std::string_view element,
                                                            const UISourceControlData& record);
  // Another copy of a control of the layout (a list row from its template), with its subtree when
  // asked; null when the element has no block in the tree or no record, or is not a T.
  template <class T = UIBase>
  engine::RefPtr<T> createUIControlByName(std::string_view form, std::string_view element, bool withChildren) {
    const engine::RefPtr<UIBase> control = buildControlByName(form, element, withChildren);
    return engine::RefPtr<T>(dynamic_cast<T*>(control.get()));
  }
  // Builds the controls of the node's children under the parent, in name order: a child without a
  // record is skipped with its subtree, a cached control is taken as it is, a custom creator makes its
  // own, and otherwise the widget of the record's type is made (nothing for a type without a factory)
  // with its own subtree below it. Then the parent's onChildCreateComplete.
  void createElementByBlockTreeData(const BlockTreeData* node, UIBase* parent, const UIControlRecordMap* records);
  // The form's root control with every control below it, its enter action run when asked; null when
  // the layout or the records have no such form.
  engine::RefPtr<UIBase> createFormByName(std::string_view name, bool runEnter);

  // Controls built ahead of time, taken by the next build of their (form, element) while they hang
  // nowhere; one that hangs somewhere already is left, and a fresh one is built.
  void preCreateUI(std::string_view form, std::string_view element, engine::RefPtr<UIBase> control);
  bool isPreCreateUIExist(std::string_view form, std::string_view element) const;
  UIBase* getPreCreateUI(std::string_view form, std::string_view element) const;
  void clearAllPreCreateUI() { preCreated_.clear(); }

 private:
  using NameKey = std::pair<std::string, std::string>;
  static NameKey keyOf(std::string_view form, std::string_view element) {
    return {std::string(form), std::string(element)};
  }
  engine::RefPtr<UIBase> buildControlByName(std::string_view form, std::string_view element, bool withChildren);
  // The cached control of the pair while it hangs nowhere, else null.
  UIBase* takeablePreCreateUI(std::string_view form, std::string_view element) const;

  const UIFormData& layout_;
  const UIControlData& records_;
  std::map<int, UIControlCreateFunc> factories_;
  std::map<NameKey, UICustomControlCreateFunc> creators_;
  std::map<NameKey, engine::RefPtr<UIBase>> preCreated_;
};

}  // namespace kx
