// The base of the menu forms (cover, hub, stage and boss-stage selection): the small things each of
// them does to its elements by name, every one a no-op for an element the form does not have, and the
// account values they read. Every element of a menu form is optional; a missing one drops its feature.
#pragma once

#include <string>
#include <string_view>

#include "component/ui/UICustomBase.h"

namespace moq {

class RDGameData;

class MenuForm : public kx::UICustomBase {
 public:
  // The account, or null before the run data is made.
  static RDGameData* account();
  // A system variate of the game data, 0 without run data.
  static int getSystemVariate(int index);
  static void setSystemVariate(int index, int value);
  // Asks every screen to refresh (once, on the engine's next turn).
  static void callUIRefresh();
  // What a custom creator does for an element without code of its own: the widget of its record, added
  // to the parent, with its subtree below it when asked. Null when the element has no record.
  static kx::UIBase* buildPlainControl(const kx::CustomControlCreateFuncParameters& parameters, bool withSubtree);
  // A list item's look: the control `element` of `form` with its children, centred in the item, which
  // takes the control's block size. Null (and the item untouched) when the layout has no such control.
  static engine::RefPtr<kx::UIBase> addItemBody(kx::UIBase& item, const char* form, const char* element);
  // A value followed by "%", plain decimals.
  static std::string percentText(float value);
  // The form of type T that a control (a custom creator's parent) sits in, or null.
  template <class T>
  static T* formAbove(engine::Node* control) {
    for (engine::Node* node = control; node; node = node->parent()) {
      if (auto* form = dynamic_cast<T*>(node)) return form;
    }
    return nullptr;
  }

 protected:
  // The text of a label element; the number form shows plain decimals.
  void setLabel(std::string_view element, const std::string& text);
  void setLabel(std::string_view element, int value) { setLabel(element, std::to_string(value)); }
  void setShown(std::string_view element, bool shown);
  // A mark is checked when it is a check box, shown otherwise.
  void setMarked(std::string_view element, bool on);
  void setBarPercent(std::string_view element, float percent);
  // The callback for a tap on the element: a button's click, a tap on a box that takes taps.
  void onTap(std::string_view element, Callback callback);
  kx::UIBase* element(std::string_view name) { return findChildByName(getFormName(), name); }
  // Takes this form, shown as a pop-up, off the screen (its pop-up root with it).
  void closePopUp();
};

}  // namespace moq
