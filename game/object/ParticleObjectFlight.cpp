// A flyer's frame: the move asked for in the last frame, the flight (straight with acceleration, kept to
// the launcher, homing), the air, the attack against the active objects, its own key frames (child
// flyers, screen shake), and the life check with the end action.
#include <algorithm>
#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/common/Tools.h"
#include "component/map/MapManager.h"
#include "engine/core/TaskQueue.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"
#include "game/object/ParticleObject.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

// A flyer this far beyond either edge of the map has left it.
constexpr float kMapMargin = 10.0f;
// A flyer this high above the ground never comes back into view (an upward throw without gravity).
constexpr float kFarAboveGround = -1000.0f;

// Degrees in (-180, 180], so that a turn towards an angle goes the short way round.
int normalisedDegrees(int degrees) {
  degrees %= 360;
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

}  // namespace

void ParticleObject::update(float dt) {
  if (GameManager::getInstance().isPaused() || dead) return;
  if (delayFrames > 0) {
    if (--delayFrames == 0) setVisible(true);
    return;
  }
  const bool held = isInHitPause();
  if (!held) position += moveOffset;
  GameObject::doUpdataPostionLogic();
  moveOffset = engine::Vec2();
  if (!ending && !held) doFlightLogic();
  // The end action plays where the flyer ended.
  if (!ending) doAirLogic();
  doAtkLogic();
  if (dead) return;
  doOwnKeyFrameLogic();
  doSlowMotionLogic();
  if (aniPlayer) aniPlayer->update(dt);
  doCheckAndChangeLiveStateLogic();
}

void ParticleObject::setDead(bool isDead) {
  GameObject::setDead(isDead);
  if (!isDead || removalPosted_) return;
  removalPosted_ = true;
  const engine::RefPtr<ParticleObject> self(this);
  engine::TaskQueue::main().post([self] { self->removeFromParent(); });
}

// --- Flight.

void ParticleObject::doFlightLogic() {
  const GameManager& driver = GameManager::getInstance();
  const float scale = driver.isSlowMotionRunning() ? driver.slowMotionScale : 1.0f;
  moveOffset.x += speedX * scale;
  moveOffset.y += speedY * scale;
  speedX += static_cast<float>(accelX);
  if (followOwner) doFollowLogic();
  if (kind == kKindHoming) doHomingLogic();
}

void ParticleObject::doFollowLogic() {
  const GameObject* from = launcher.get();
  if (!from || from->dead) {
    // Left behind: it flies on by itself.
    followOwner = false;
    return;
  }
  if (dir != from->dir) setObjectDir(from->dir);
  height = from->height + static_cast<float>(heightOffset);
  const engine::Vec2 kept = from->position + followOffset;
  if (position != kept) position = kept;
}

void ParticleObject::doHomingLogic() {
  const auto* target = dynamic_cast<const GameObject*>(homingTarget.get());
  if (!target || target->dead) {
    // No target (or no longer one): straight on at the last sideways speed.
    homingTarget.reset();
    moveOffset.x += homingSpeedX;
    return;
  }
  // A whole turn step towards the target, even when it is closer than that.
  const int difference = normalisedDegrees(angleTo(*target) - homingAngle);
  if (difference > 0) homingAngle = normalisedDegrees(homingAngle + homingTurn);
  if (difference < 0) homingAngle = normalisedDegrees(homingAngle - homingTurn);
  const float radians = static_cast<float>(homingAngle) * kRadiansPerDegree;
  homingSpeedX = std::sin(radians) * static_cast<float>(homingSpeed);
  homingSpeedZ = std::cos(radians) * static_cast<float>(homingSpeed);
  moveOffset.x += homingSpeedX;
  height = std::min(height + homingSpeedZ, 0.0f);
}

int ParticleObject::angleTo(const GameObject& target) const {
  return static_cast<int>(
      kx::Tools::getPointsDegree({position.x, height + kHomingLift}, {target.position.x, target.height + kHomingLift}));
}

// --- Attack and own key frames.

void ParticleObject::doAtkLogic() {
  if (isInHitPause() || !clip() || !isKeyFrameDataNeedToDeal()) return;
  const engine::Rect attackBox = getAttackBox();
  if (attackBox.size.width < 0) return;
  FightObject* hero = GameManager::getInstance().getHero();
  auto* ownerFighter = dynamic_cast<FightObject*>(owner.get());
  const bool heroFlyer = hero && ownerFighter == hero;
  // No guard or grab: a flyer is not parried and holds nobody.
  const int hits = offerAttackToActiveObjects(attackBox, false, [hero, heroFlyer](kx::BaseObject&) {
    if (heroFlyer && hero->getObjectProperty(kx::Bursting) != 1.0f && hero->hasObjectProperty(kx::Burst))
      hero->setObjectProperty(kx::Burst,
                              std::min(hero->getObjectProperty(kx::Burst) + hero->getObjectProperty(kx::BurstPerHit),
                                       hero->getObjectProperty(kx::MaxBurst)));
  });
  if (hits == 0) return;
  if (ownerFighter) {
    if (reportsToSkill) {
      reportsToSkill = false;
      if (ownerFighter->currentSkill) ownerFighter->currentSkill->setTriggerSpecialLogic();
    }
    ownerFighter->keyFrameHit = true;
  }
  if (!piercing) doRemoveLogic();
}

void ParticleObject::doOwnKeyFrameLogic() {
  if (!isKeyFrameDataNeedToDeal()) return;
  if (hasKeyCustom(keyframe::FlyerSet)) launchSet(owner.get(), this, keyCustom(keyframe::FlyerSet));
  if (hasKeyCustom(keyframe::ShakeX) || hasKeyCustom(keyframe::ShakeY))
    kx::CameraManager::getInstance().startShake(keyCustom(keyframe::ShakeX), keyCustom(keyframe::ShakeY));
}

// --- Life and end.

void ParticleObject::doCheckAndChangeLiveStateLogic() {
  if (dead) return;
  // Whatever its clip, a flyer that has left the map is gone: a looping one would otherwise fly and
  // strike for the rest of the stage.
  const float mapWidth = static_cast<float>(kx::MapManager::getInstance().getMapWidthByPixel());
  if (position.x < -kMapMargin || position.x > mapWidth + kMapMargin || height < kFarAboveGround) {
    setDead(true);
    return;
  }
  kx::BaseAniPlayer* player = clip();
  const bool playedOut = player && player->getPlayState() == kx::AniPlayStateOnce && player->isPlayOver();
  if (ending) {
    if (playedOut) doRemoveLogic();
    return;
  }
  const int airState = static_cast<int>(getObjectProperty(kx::AirState));
  if (airState == 0) {
    doRemoveLogic();
    return;
  }
  // A piercing flyer in the air outlives its clip until it lands.
  if (!playedOut || (piercing && airState != kStraightFlight)) return;
  if (replaysLeft < 1) {
    doRemoveLogic();
    return;
  }
  --replaysLeft;
  player->setSequenceID(0);
}

void ParticleObject::doRemoveLogic() {
  if (dead) return;
  kx::BaseAniPlayer* player = clip();
  if (!ending && endAction >= 0 && player) {
    ending = true;
    setObjectActionID(endAction);
    player->setPlayState(kx::AniPlayStateOnce, true);
    return;
  }
  setDead(true);
}

}  // namespace moq
