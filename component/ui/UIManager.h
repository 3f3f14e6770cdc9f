// The UI manager, a process-lifetime singleton. Its data half reads the two UI files once at preload and
// answers every question about them: the layout of "UI/uiform.bin" (UIFormData) and the control records
// of "UI/uicontrol.bin" (UIControlData). Forms, controls and the form stack are built on top and only
// read that data.
#pragma once

#include "component/common/SingletonT.h"
#include "component/ui/UIControlData.h"
#include "component/ui/UIFormCommands.h"
#include "component/ui/UIFormData.h"

namespace kx {

class UIManager : public SingletonT<UIManager>, public UIFormData, public UIControlData {
 public:
  // Where node actions send their form commands; null until a form stack is installed (the commands
  // are then logged and dropped). The manager does not own it.
  void setFormCommands(UIFormCommands* commands) { formCommands_ = commands; }
  UIFormCommands* getFormCommands() const { return formCommands_; }

 private:
  friend class SingletonT<UIManager>;
  UIManager() = default;

  UIFormCommands* formCommands_ = nullptr;
};

}  // namespace kx
