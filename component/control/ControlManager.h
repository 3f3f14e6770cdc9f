// The player-control table: what the on-screen joysticks and buttons (and the keys) are doing, one
// record per control and state. Input never moves the hero directly: widgets and keys write here, and
// the hero's AI data, the skills and the stage scripts read it.
//
// Each control has five states. Held is a level, written at once; Idle is the rest state. DoubleTap,
// Pressed and Released are one-frame edges: they go through the main-thread task queue, which runs after
// the frame's updates, so an edge from input of frame N is seen by the logic of frame N + 1 only and is
// cleared again after it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "component/common/SingletonT.h"

namespace kx {

// One joystick state. Angles are degrees clockwise from straight up (0 up, 90 right, 180 down, 270
// left); the strength is the percent of the joystick radius.
struct JoyBaseState {
  bool active = false;
  int32_t angle = 0;
  int32_t strength = 0;
};

struct ButtonBaseState {
  bool active = false;
};

class ControlManager : public SingletonT<ControlManager> {
 public:
  enum ControlState : int32_t {
    DoubleTap = 0,
    Pressed = 1,
    Released = 2,
    Held = 3,
    Idle = 4,
  };
  static constexpr int kStateCount = 5;

  // Every state of one control, by ControlState. A fresh record has only Idle active.
  template <class State>
  struct ControlData {
    ControlData() { states[Idle].active = true; }
    State& operator[](ControlState state) { return states[static_cast<size_t>(state)]; }
    const State& operator[](ControlState state) const { return states[static_cast<size_t>(state)]; }
    std::array<State, kStateCount> states{};
  };
  using JoyControlData = ControlData<JoyBaseState>;
  struct ButtonControlData : ControlData<ButtonBaseState> {
    // Counts Held-on events, so that the end of a release can tell that the button was pressed again.
    uint32_t presses = 0;
  };

  // Discard every record and make n fresh ones (none for n below 1).
  void initJoyControlCount(int n);
  void initButtonControlCount(int n);
  int getJoyCount() const { return static_cast<int>(joyControls.size()); }
  int getButtonCount() const { return static_cast<int>(buttonControls.size()); }

  // Both setters drop the event while deactivated, for an index without a record (negative included)
  // and for a state outside the five. Held is written at once, Idle is ignored, the edges are queued.
  void setJoyState(int index, ControlState state, bool on, int angle, int strength);
  void setButtonState(int index, ControlState state, bool on);

  // An index or state without a record reads as a record with every state inactive.
  const JoyBaseState& getJoyState(int index, ControlState state) const;
  const ButtonBaseState& getButtonState(int index, ControlState state) const;
  bool testJoyState(int index, ControlState state) const { return getJoyState(index, state).active; }
  bool testButtonState(int index, ControlState state) const { return getButtonState(index, state).active; }

  // Switching off also resets every record, so nothing stays held while the player is locked out.
  void setActivate(bool on);
  bool isActivated() const { return isActivate; }
  // Every record reads as idle again; angles and strengths are left as they are. Edges already queued
  // still arrive.
  void reset();

 private:
  friend class SingletonT<ControlManager>;
  ControlManager() = default;

  static bool isState(ControlState state) { return state >= DoubleTap && state <= Idle; }
  JoyBaseState* joyRecord(int index, ControlState state);
  ButtonControlData* buttonRecord(int index);

  bool isActivate = true;
  std::vector<JoyControlData> joyControls;
  std::vector<ButtonControlData> buttonControls;
};

}  // namespace kx
