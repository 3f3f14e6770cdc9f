/*
 * Resets the forms and the refresh functions together, and keeps the (form, element) pairs that
 * skip their entrance, a set that clear() leaves untouched.
 */
#include "component/ui/UIManager.h"

namespace kx {

void UIManager::clear() {
  clearForms();
  clearRefreshTables();
}

void UIManager::registerSkipEnterActionElement(std::string_view form, std::string_view element) {
  skipEnter_.emplace(std::string(form), std::string(element));
}

void UIManager::unRegisterSkipEnterActionElement(std::string_view form, std::string_view element) {
  skipEnter_.erase({std::string(form), std::string(element)});
}

bool UIManager::isElementSkipEnterAction(std::string_view form, std::string_view element) const {
  // Answers before building the two strings of the key.
  if (skipEnter_.empty()) return false;
  return skipEnter_.count({std::string(form), std::string(element)}) != 0;
}

}  // namespace kx
