/*
 * Reads objects and control codes for the AI in a way that turns a missing part into a plain
 * answer: height 0, a null clip, Idle or false.
 */
#include "game/ai/AIReads.h"

#include "component/editorData/AniPlayer.h"
#include "game/object/GameObject.h"

namespace moq {

float heightOf(const kx::BaseObject& object) {
  const auto* standing = dynamic_cast<const GameObject*>(&object);
  return standing ? standing->height : 0.0f;
}

kx::BaseAniPlayer* clipOf(const kx::BaseObject& object) {
  const kx::AniPlayer* node = object.getAniPlayer();
  return node ? node->getInnerPlayer() : nullptr;
}

kx::ControlManager::ControlState controlStateOfCode(int code) {
  using Control = kx::ControlManager;
  switch (code) {
    case 1:
      return Control::Pressed;
    case 2:
      return Control::Released;
    case 3:
      return Control::Held;
    case 4:
      return Control::DoubleTap;
    default:
      return Control::Idle;
  }
}

bool isJoystickIndex(int index) {
  // The unsigned comparison covers both bounds at once: -1 becomes 4294967295 and fails, and with
  // two joysticks 0 and 1 pass while 2 fails.
  return unsigned(index) < unsigned(kx::ControlManager::getInstance().getJoyCount());
}

bool isButtonIndex(int index) {
  return unsigned(index) < unsigned(kx::ControlManager::getInstance().getButtonCount());
}

}  // namespace moq
