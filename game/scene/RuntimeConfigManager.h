// What the game registers with the framework once at start-up: the widget of every control type the
// editor's records name, and the code of the forms that have their own (each filed under its form name
// twice, as (form, form)). A type or form not registered yet still builds: a form shows its plain
// layout, and a control of an unregistered type is left out of it.
#pragma once

namespace moq {

class RuntimeConfigManager {
 public:
  static void registerUI();
};

}  // namespace moq
