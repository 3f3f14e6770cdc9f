// What the game registers with the framework once at start-up: the widget of every control type the
// editor's records name, the code of the forms that have their own (each filed under its form name
// twice, as (form, form)), and the callbacks of the tutorial steps. A type or form not registered yet
// still builds: a form shows its plain layout, and a control of an unregistered type is left out of it.
#pragma once

namespace moq {

class RuntimeConfigManager {
 public:
  static void registerUI();
  // The five kinds of tutorial step, under source types 0 to 4 (game/teach/TeachTypes.h). After the node
  // actions are loaded: the steps run them.
  static void registerTeachType();
};

}  // namespace moq
