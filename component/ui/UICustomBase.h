// The base of the forms and compound controls that come with code of their own. A custom creator makes
// one and hands it its parameters; initWith builds what the layout puts below it and hangs it on the
// parent.
#pragma once

#include "component/ui/UIBase.h"
#include "component/ui/UIControlFactory.h"

namespace kx {

class UICustomBase : public UIBase {
 public:
  // Named after the form (with no element name). For a control of a type (0 or more) whose element has
  // a record, the widget of that type becomes this control's element and the element's subtree is
  // built below the widget; otherwise the subtree of the element (or of the whole form) is built below
  // this control. Then it adds itself to the parameters' parent. False without a parent.
  virtual bool initWith(const CustomControlCreateFuncParameters& parameters);
};

}  // namespace kx
