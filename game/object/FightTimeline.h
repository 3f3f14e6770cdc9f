// Timed steps of the fight that must run on while the fight is paused (the protection freeze, the wait
// before the menus): a small node on the running scene carries the timed actions and removes itself at
// the end. Node actions run whatever the fight driver's pauses say.
#pragma once

#include <functional>

namespace moq {

struct FightTimeline {
  // Runs `step` once `seconds` have passed. Without a running scene nothing runs.
  static void after(float seconds, std::function<void()> step);
};

}  // namespace moq
