// The effects a fighter's own animation entry has on the fighter itself: holding a caught victim,
// super armour and the forward step every frame of the entry; and on the entry's first update only the
// release, the turn, after-image, air speeds, flyers, slow motion, the "may change group" value, the
// jump, the air time scale, screen shake, the end of a hit-once attack and the camera zoom.
#include "component/camera/CameraManager.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"

namespace moq {

void FightObject::doKeyFrameLogic() {
  if (!clip()) return;
  doHoldLogic();
  if (hasKeyCustom(keyframe::SuperArmorTime))
    setObjectProperty(kx::SuperArmor, static_cast<float>(keyCustom(keyframe::SuperArmorTime)));
  if (hasKeyBase(keyframe::ForwardStep) && !isInHitPause())
    moveOffset.x += static_cast<float>(keyBase(keyframe::ForwardStep)) * (dir == Right ? 1.0f : -1.0f);
  if (isKeyFrameDataNeedToDeal()) doKeyFrameFirstUpdateLogic();
}

void FightObject::doHoldLogic() {
  FightObject* victim = caughtObject.get();
  if (!victim) return;
  // A grab ends with either side's life.
  if (victim->dead || dead) {
    caughtObject.reset();
    return;
  }
  if (!hasKeyZone(keyframe::HoldPoint)) return;
  const engine::Rect hold = keyZone(keyframe::HoldPoint);
  victim->setToAir(true, 0.0f, 0.0f, 0.0f);
  victim->airSpeedY = 0.0f;
  victim->height = hold.midY() + height;
  const float across = dir == Left ? -hold.midX() : hold.midX();
  victim->position = {position.x + across, position.y};
}

void FightObject::doKeyFrameFirstUpdateLogic() {
  FighterHooks& hooks = FighterHooks::get();
  GameManager& driver = GameManager::getInstance();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  const float facing = dir == Right ? 1.0f : -1.0f;
  const auto value = [this](int id) { return static_cast<float>(keyCustom(id)); };

  if (hasKeyZone(keyframe::ReleasePoint)) caughtObject.reset();
  if (hasKeyCustom(keyframe::TurnAround)) setObjectDir(dir == Left ? Right : Left);
  if (hasKeyCustom(keyframe::AfterImage)) hooks.createAfterImage(*this, keyCustom(keyframe::AfterImage));
  if (hasKeyCustom(keyframe::OwnAirSpeed)) airSpeedZ = airAccelZ = airSpeedX = value(keyframe::OwnAirSpeed);
  if (hasKeyCustom(keyframe::FlyerSet)) hooks.launchFlyers(*this, keyCustom(keyframe::FlyerSet));
  if (hasKeyCustom(keyframe::SlowMotionPercent) || hasKeyCustom(keyframe::SlowMotionFrames))
    driver.setSlowMotion(dataType, keyCustom(keyframe::SlowMotionFrames), value(keyframe::SlowMotionPercent) / 100.0f);
  if (hasKeyCustom(keyframe::CanChangeGroup) && keyFrameHit && aiMachine)
    aiMachine->setContextValue("canChangeAIGroup", keyCustom(keyframe::CanChangeGroup));
  if (hasKeyCustom(keyframe::JumpUp) || hasKeyCustom(keyframe::JumpForward)) {
    setToAir(true, value(keyframe::JumpUp) / 10.0f, value(keyframe::JumpForward) / 10.0f * facing, 0.0f);
    setObjectProperty(kx::AirState, 1.0f);
  }
  if (hasKeyCustom(keyframe::AirTimeScale) && getObjectProperty(kx::AirState) != 0.0f) {
    airTimeScaleOn = keyCustom(keyframe::AirTimeScale) != 0;
    airTimeScale = airTimeScaleOn ? value(keyframe::AirTimeScale) / 100.0f : 0.0f;
  }
  if (hasKeyCustom(keyframe::ShakeX) || hasKeyCustom(keyframe::ShakeY))
    camera.startShake(keyCustom(keyframe::ShakeX), keyCustom(keyframe::ShakeY));
  if (hasKeyCustom(keyframe::HitOnce) && keyCustom(keyframe::HitOnce) == 1) hitVictims.clear();
  if (hasKeyCustom(keyframe::ZoomPercent) && hasKeyCustom(keyframe::ZoomFrames)) {
    const int frames = keyCustom(keyframe::ZoomFrames);
    if (keyCustom(keyframe::ZoomPercent) == 100) {
      camera.setCameraScaleTo(kx::CameraManager::ScaleOut, frames, 1.0f);
    } else {
      camera.setCameraScaleTo(kx::CameraManager::ScaleIn, frames, value(keyframe::ZoomPercent) / 100.0f);
    }
  }
}

}  // namespace moq
