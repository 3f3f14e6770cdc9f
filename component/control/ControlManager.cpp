#include "component/control/ControlManager.h"

#include "engine/core/TaskQueue.h"

namespace kx {

namespace {

// What an index or state without a record reads as: nothing active, Idle included.
const JoyBaseState kNoJoyState;
const ButtonBaseState kNoButtonState;

}  // namespace

void ControlManager::initJoyControlCount(int n) {
  joyControls.assign(n > 0 ? static_cast<size_t>(n) : 0, JoyControlData());
}

void ControlManager::initButtonControlCount(int n) {
  buttonControls.assign(n > 0 ? static_cast<size_t>(n) : 0, ButtonControlData());
}

JoyBaseState* ControlManager::joyRecord(int index, ControlState state) {
  if (static_cast<unsigned>(index) >= joyControls.size() || !isState(state)) return nullptr;
  return &joyControls[static_cast<size_t>(index)][state];
}

ControlManager::ButtonControlData* ControlManager::buttonRecord(int index) {
  if (static_cast<unsigned>(index) >= buttonControls.size()) return nullptr;
  return &buttonControls[static_cast<size_t>(index)];
}

void ControlManager::setJoyState(int index, ControlState state, bool on, int angle, int strength) {
  if (!isActivate || !joyRecord(index, state) || state == Idle) return;
  if (state == Held) {
    *joyRecord(index, state) = {on, angle, strength};
    return;
  }
  // The queued tasks look the record up again when they run: the records may have been remade since,
  // and the manager is the process's one instance.
  engine::TaskQueue::main().post([index, state, on, angle, strength] {
    JoyBaseState* record = getInstance().joyRecord(index, state);
    if (!record) return;
    *record = {on, angle, strength};
    if (!on) return;
    engine::TaskQueue::main().post([index, state] {
      if (JoyBaseState* edge = getInstance().joyRecord(index, state)) *edge = {false, 0, 0};
    });
  });
}

void ControlManager::setButtonState(int index, ControlState state, bool on) {
  ButtonControlData* record = isActivate && isState(state) ? buttonRecord(index) : nullptr;
  if (!record || state == Idle) return;
  if (state == Held) {
    (*record)[Held].active = on;
    if (on) {
      (*record)[Idle].active = false;
      ++record->presses;
    }
    return;
  }
  // A release ends the hold one frame later, unless the button was pressed again in between: then the
  // new hold stands (a key pressed again right after its release sends Held only once).
  const uint32_t pressesAtEvent = record->presses;
  engine::TaskQueue::main().post([index, state, on, pressesAtEvent] {
    ButtonControlData* button = getInstance().buttonRecord(index);
    if (!button) return;
    (*button)[state].active = on;
    if (!on) return;
    (*button)[Idle].active = false;
    engine::TaskQueue::main().post([index, state, pressesAtEvent] {
      ButtonControlData* later = getInstance().buttonRecord(index);
      if (!later) return;
      if (state == Released && later->presses == pressesAtEvent) {
        (*later)[Held].active = false;
        (*later)[Idle].active = true;
      }
      (*later)[state].active = false;
    });
  });
}

const JoyBaseState& ControlManager::getJoyState(int index, ControlState state) const {
  if (static_cast<unsigned>(index) >= joyControls.size() || !isState(state)) return kNoJoyState;
  return joyControls[static_cast<size_t>(index)][state];
}

const ButtonBaseState& ControlManager::getButtonState(int index, ControlState state) const {
  if (static_cast<unsigned>(index) >= buttonControls.size() || !isState(state)) return kNoButtonState;
  return buttonControls[static_cast<size_t>(index)][state];
}

void ControlManager::setActivate(bool on) {
  isActivate = on;
  if (!on) reset();
}

void ControlManager::reset() {
  const auto idleOnly = [](auto& control) {
    for (int state = 0; state < kStateCount; ++state) control.states[state].active = state == Idle;
  };
  for (JoyControlData& joy : joyControls) idleOnly(joy);
  for (ButtonControlData& button : buttonControls) idleOnly(button);
}

}  // namespace kx
