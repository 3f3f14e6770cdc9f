#include "app/HudTouchPresser.h"

#include <algorithm>

#include "app/ControlTablePresser.h"
#include "app/RecordedInput.h"
#include "component/common/GlobleConfig.h"
#include "game/ui/FightHudTouchPoints.h"

namespace app {

namespace {

// The view reports touches from the top left; the HUD's points are in design coordinates, y up.
engine::Vec2 toView(engine::Vec2 design) {
  return {design.x, kx::GlobleConfig::getInstance().designSize.height - design.y};
}

}  // namespace

bool HudTouchPresser::hudIsUp() {
  return moq::FightHudTouchPoints::joystick(0.0f, 0).has_value();
}

void HudTouchPresser::touch(int phase, const Finger& finger) {
  RecordedInput::ofTouches(static_cast<engine::TouchPhase>(phase), {{finger.id, toView(finger.at)}}).apply();
}

void HudTouchPresser::tap(Finger& finger, int controlKey, bool pressNow) {
  if (finger.down) {
    touch(int(engine::TouchPhase::Ended), finger);
    finger.down = false;
  } else if (pressNow) {
    const std::optional<engine::Vec2> at = moq::FightHudTouchPoints::button(controlKey);
    if (!at) return;  // the button is not shown now: a finger has nothing to press either
    finger.at = *at;
    touch(int(engine::TouchPhase::Began), finger);
    finger.down = true;
  }
}

void HudTouchPresser::press(const FightIntent& intent) {
  if (intent.move) {
    // The finger lands a hair inside the rim (a touch on it may fall outside the stick), then slides on.
    const std::optional<engine::Vec2> landing =
        moq::FightHudTouchPoints::joystick(float(intent.angle), std::min(intent.strength, kLandingStrength));
    const std::optional<engine::Vec2> push = moq::FightHudTouchPoints::joystick(float(intent.angle), intent.strength);
    if (landing && push) {
      if (!joystick_.down) {
        joystick_.at = *landing;
        touch(int(engine::TouchPhase::Began), joystick_);
        joystick_.down = true;
      }
      if (joystick_.at != *push) {
        joystick_.at = *push;
        touch(int(engine::TouchPhase::Moved), joystick_);
      }
    }
  } else if (joystick_.down) {
    touch(int(engine::TouchPhase::Ended), joystick_);
    joystick_.down = false;
  }
  tap(attack_, ControlTablePresser::kAttackButton, intent.attack);
  tap(jump_, ControlTablePresser::kJumpButton, intent.jump);
  if (enterDown_) {
    RecordedInput::ofKey(engine::Key::Enter, false).apply();
    enterDown_ = false;
  } else if (intent.readDialog) {
    RecordedInput::ofKey(engine::Key::Enter, true).apply();
    enterDown_ = true;
  }
}

}  // namespace app
