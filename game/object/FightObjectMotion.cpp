// A fighter's movement on the ground plane (the move asked for in the previous frame, held to the map,
// the camera lock, the walkable band and obstacles), the hurt shake, and its motion through the air.
#include <algorithm>

#include "component/camera/CameraManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

constexpr float kObstaclePush = 3.0f;
// A landing faster than this bounces.
constexpr float kBounceSpeed = 10.0f;
constexpr float kLowestHeight = 0.1f;

float mapWidth() {
  return static_cast<float>(kx::MapManager::getInstance().getMapWidthByPixel());
}

// The step along one axis, shortened so that the value does not pass the band's edge it moves towards.
float stepWithinBand(float value, float step, float low, float high) {
  if (step > 0) return std::max(0.0f, std::min(step, high - value));
  if (step < 0) return std::min(0.0f, std::max(step, low - value));
  return 0.0f;
}

bool leavesBand(float depth) {
  const GameManager& driver = GameManager::getInstance();
  return depth < static_cast<float>(driver.minDepth) || depth > static_cast<float>(driver.maxDepth);
}

}  // namespace

bool FightObject::xStepRefused(float step, float candidate) const {
  if (candidate < 0 || candidate >= mapWidth()) return true;
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  const int mode = camera.limitMode;
  const float left = camera.limitRect.origin.x;
  const float right = left + camera.limitRect.size.width;
  if ((mode == 1 || mode == 3) && step < 0 && candidate < left) return true;
  if ((mode == 2 || mode == 3) && step > 0 && candidate > right) return true;
  return false;
}

void FightObject::doUpdataPostionLogic() {
  float stepX = xStepRefused(moveOffset.x, position.x + moveOffset.x) ? 0.0f : moveOffset.x;
  const GameManager& driver = GameManager::getInstance();
  float stepY = stepWithinBand(position.y, moveOffset.y, static_cast<float>(driver.minDepth),
                               static_cast<float>(driver.maxDepth));
  if (getObjectProperty(kx::Obstacle) == 0.0f) {
    // Nothing in this loop adds to the set or takes from it.
    for (const engine::RefPtr<kx::BaseObject>& object : kx::GameObjectManager::getInstance().collidableObjects) {
      auto* obstacle = dynamic_cast<GameObject*>(object.get());
      if (!obstacle || obstacle == this) continue;
      const engine::Rect block = obstacle->getCollisionExBox();
      if (!block.containsPoint(position) || obstacle->getObjectProperty(kx::ObstacleHeight) < -height) continue;
      position.x += position.x <= block.midX() ? -kObstaclePush : kObstaclePush;
      // The push is held to the map like any other step.
      position.x = std::clamp(position.x, 0.0f, std::max(0.0f, mapWidth() - 1.0f));
      stepX = stepY = 0.0f;
    }
  }
  position.x += stepX;
  position.y += stepY;
  GameObject::doUpdataPostionLogic();
  doHurtShakeLogic();
  placeStatusNode();
}

void FightObject::doHurtShakeLogic() {
  if (!aniPlayer) return;
  if (!isInHitPause()) {
    if (hurtShake != 0 || hurtShakeStep != 0) aniPlayer->setPosition(0.0f, -height);
    hurtShake = 0;
    hurtShakeStep = 0;
    return;
  }
  if (hurtShake == 0) return;
  aniPlayer->setPosition(static_cast<float>(hurtShake), -height);
  // Every second frame the shake swings to the other side and, on the way back, loses a pixel:
  // 4 runs 4, -3, -3, 3, 3, -2, -2, 2, 2, -1, -1, 1, 1, 0.
  if (hurtShakeStep % 2 == 0) hurtShake = hurtShake > 0 ? 1 - hurtShake : -hurtShake;
  ++hurtShakeStep;
}

void FightObject::land(const char* group) {
  height = 0.0f;
  airSpeedZ = airAccelZ = airSpeedX = airSpeedY = 0.0f;
  // Also out of the air: a fighter left "in the air" on the ground would fall through it again and
  // land anew every few frames.
  inAir = false;
  setObjectProperty(kx::AirState, 0.0f);
  if (group) changeAIGroup(group);
}

void FightObject::doAirLogic() {
  if (!inAir || isInHitPause()) return;
  const int airState = static_cast<int>(getObjectProperty(kx::AirState));
  if (height > 0) {
    if (airState == 1) {
      bool skillLanded = false;
      if (currentSkill) {
        currentSkill->doBreakLogic();
        skillLanded = currentSkill->doLogicByObjectUsingSkillToLand(this);
      }
      land(skillLanded ? nullptr : "activeLand");
      return;
    }
    if (std::abs(airSpeedZ) < kBounceSpeed) {
      land("land");
      return;
    }
    height = 0.0f;
    airAccelZ = 0.0f;
    airSpeedX /= 3.0f;
    airSpeedY /= 3.0f;
    airSpeedZ = -airSpeedZ / bounceDivisor;
  }

  const GameManager& driver = GameManager::getInstance();
  float t = airTimeScaleOn ? airTimeScale : 1.0f;
  if (slowMotionOn) t = airTimeScaleOn ? t + driver.slowMotionScale : driver.slowMotionScale;

  height = std::min(height + t * airSpeedZ, kLowestHeight);
  airSpeedZ += t * airAccelZ;
  airAccelZ += t * gravityStep;
  if (airState != 1) {
    const float candidate = position.x + moveOffset.x + airSpeedX;
    if (xStepRefused(airSpeedX, candidate)) airSpeedX = -airSpeedX;
  }
  if (leavesBand(position.y + moveOffset.y + airSpeedY)) airSpeedY = airSpeedY / -3.0f;
  moveOffset.x += t * airSpeedX;
  moveOffset.y += t * airSpeedY;

  if (airSpeedZ >= 0 && airState == 1 && !currentSkill) {
    const std::string group = getAIGroupName();
    const kx::BaseAniPlayer* player = clip();
    const bool clipEnded = player && (player->getPlayState() == kx::AniPlayStateStop ||
                                      (player->getPlayState() == kx::AniPlayStateOnce && player->isPlayOver()));
    if (group.rfind("ai", 0) != 0 && clipEnded && group != "activeAirDown") changeAIGroup("activeAirDown");
  }
}

}  // namespace moq
