// The UI manager, a process-lifetime singleton. Its data half reads the two UI files once at preload and
// answers every question about them: the layout of "UI/uiform.bin" (UIFormData) and the control records
// of "UI/uicontrol.bin" (UIControlData). Its runtime half builds controls and forms from that data
// (UIControlFactory), keeps the forms of the current scene on their layers (UIFormStack), runs the
// refresh notifications (UIRefreshTable) and knows which elements skip their entrance.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "component/common/SingletonT.h"
#include "component/ui/UIControlData.h"
#include "component/ui/UIControlFactory.h"
#include "component/ui/UIFormCommands.h"
#include "component/ui/UIFormData.h"
#include "component/ui/UIFormStack.h"
#include "component/ui/UIRefreshTable.h"

namespace kx {

class UIManager : public SingletonT<UIManager>,
                  public UIFormData,
                  public UIControlData,
                  public UIControlFactory,
                  public UIFormStack,
                  public UIRefreshTable {
 public:
  // Where node actions send their form commands: the manager's own form stack unless another is set;
  // null drops the commands (logged). The manager does not own it.
  void setFormCommands(UIFormCommands* commands) { formCommands_ = commands; }
  UIFormCommands* getFormCommands() const { return formCommands_; }

  // Every scene's start: no forms, no layers, no pop-ups, no refresh functions. The data, the factories
  // and the creators stay.
  void clear();

  // Elements whose enter action (with their subtree's and their enter delegate) does not run.
  void registerSkipEnterActionElement(std::string_view form, std::string_view element);
  void unRegisterSkipEnterActionElement(std::string_view form, std::string_view element);
  bool isElementSkipEnterAction(std::string_view form, std::string_view element) const;

 private:
  friend class SingletonT<UIManager>;
  UIManager() : UIControlFactory(*this, *this), UIFormStack(static_cast<UIControlFactory&>(*this)) {}

  UIFormCommands* formCommands_ = this;
  std::set<std::pair<std::string, std::string>> skipEnter_;
};

}  // namespace kx
