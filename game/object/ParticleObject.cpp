#include "game/object/ParticleObject.h"

#include <cmath>
#include <cstdint>

#include "component/common/Tools.h"
#include "component/editorData/ParticleDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

using Unit = kx::ParticleDataManager::ParticleUnit;

constexpr int kFlagPiercing = 0x02;
constexpr int kFlagFollowOwner = 0x04;
constexpr int kFlagLooping = 0x10;
constexpr int kFlagAirState2 = 0x20;
// Nearest-object searches keep the best squared distance as an unsigned number starting here: an
// object farther away than that is never chosen.
constexpr uint32_t kFarthestSquared = 4200000000u;

// The squared distance as the searches compare it, or none beyond the farthest one kept.
bool squaredDistance(engine::Vec2 a, engine::Vec2 b, uint32_t& out) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  const double squared = dx * dx + dy * dy;
  if (squared >= kFarthestSquared) return false;
  out = static_cast<uint32_t>(squared);
  return true;
}

}  // namespace

std::vector<engine::RefPtr<ParticleObject>> ParticleObject::launchSet(GameObject* owner, GameObject* launcher,
                                                                      int set) {
  std::vector<engine::RefPtr<ParticleObject>> launched;
  if (!launcher) return launched;
  // The root of the level the flyers were launched in: if another level is loaded before they are added,
  // they are dropped.
  const engine::WeakRef<engine::Node> root(kx::GameObjectManager::getInstance().getRootNode());
  const int units = kx::ParticleDataManager::getInstance().getUnitCount(set);
  for (int unit = 0; unit < units; ++unit) {
    engine::RefPtr<ParticleObject> flyer = create();
    flyer->initAfterCreate(owner, launcher, set, unit);
    flyer->reportsToSkill = true;
    if (flyer->dead) continue;
    launched.push_back(flyer);
    engine::TaskQueue::main().post([flyer, root] {
      engine::Node* world = root.get();
      if (world && !flyer->dead) world->addChild(flyer);
    });
  }
  return launched;
}

void ParticleObject::initAfterCreate(GameObject* ownerObject, GameObject* launcherObject, int set, int unitIndex) {
  const Unit* unit = kx::ParticleDataManager::getInstance().getUnit(set, unitIndex);
  if (!unit || !launcherObject) {
    GameObject::setDead(true);
    return;
  }
  GameObject& from = *launcherObject;
  launcher = launcherObject;
  owner = ownerObject;
  setIndex = set;
  copyLauncherValues(from, ownerObject);

  const auto value = [unit](int i) { return static_cast<int>(unit->values[static_cast<size_t>(i)]); };
  kind = value(Unit::FlightKind);
  actionID = prevActionID = value(Unit::ActionID);
  const int flags = value(Unit::Flags);
  piercing = (flags & kFlagPiercing) != 0;
  followOwner = (flags & kFlagFollowOwner) != 0;
  airState2 = (flags & kFlagAirState2) != 0;
  const bool looping = (flags & kFlagLooping) != 0;
  const float angle = static_cast<float>(value(Unit::LaunchAngle) + 90) * kRadiansPerDegree;
  const float speed = static_cast<float>(value(Unit::LaunchSpeed));
  speedX = std::sin(angle) * speed;
  speedY = std::cos(angle) * speed;
  accelX = value(Unit::AccelerationX);
  endAction = value(Unit::EndAction);
  heightOffset = value(Unit::HeightOffset);
  gravityStep = static_cast<float>(value(Unit::AirFactor)) / 1000.0f;
  replays = replaysLeft = looping ? -1 : value(Unit::Replays);
  homingSpeed = value(Unit::HomingSpeed);
  homingTurn = value(Unit::HomingTurn);
  delayFrames = value(Unit::HiddenFrames);
  dataType = from.dataType;
  groupID = from.groupID;
  // The groups a flyer strikes: every other one but the neutral group (every object for group -2).
  resetEnemyGroupIDs({-1});

  // Mirrored for a launcher facing left, acceleration included, so that a flyer thrown to the left
  // behaves as the one thrown to the right.
  const bool left = from.dir == Left;
  if (left) {
    speedX = -speedX;
    accelX = -accelX;
  }
  const float offsetX = static_cast<float>(value(Unit::OffsetX));
  position = initPosition = from.position + engine::Vec2(left ? -offsetX : offsetX, value(Unit::OffsetDepth));
  height = from.height + static_cast<float>(heightOffset);

  // The flyer advances its clip from its own update.
  aniPlayer = kx::AniPlayer::create(unit->name, actionID, 0, false,
                                    looping ? kx::AniPlayStateLoop : kx::AniPlayStateOnce, kx::AniPlayTypeForward);
  if (!aniPlayer) {
    // Nothing to show and no boxes to strike with: such a flyer would only wander unseen.
    GameObject::setDead(true);
    return;
  }
  addChild(aniPlayer);

  const int vertical = value(Unit::VerticalSpeed);
  if (vertical != 0) {
    setObjectProperty(kx::AirState, airState2 ? 2.0f : 1.0f);
    setToAir(true, static_cast<float>(vertical) / 10.0f, 0.0f, 0.0f);
  } else {
    setObjectProperty(kx::AirState, static_cast<float>(kStraightFlight));
  }

  setObjectDir(from.dir);
  scheduleUpdate();
  setVisible(delayFrames <= 0);

  if (kind == kKindHoming) {
    aimAtNearestTarget();
  } else if (kind == kKindAppearAtOpponent && !appearAtOpponent(static_cast<int>(offsetX), value(Unit::OffsetDepth))) {
    GameObject::setDead(true);
    return;
  }
  if (followOwner) followOffset = position - from.position;
  // Placed at once: a fight paused before its first update must not show it at the corner of the world.
  GameObject::doUpdataPostionLogic();
}

void ParticleObject::copyLauncherValues(GameObject& from, GameObject* ownerObject) {
  for (int id : {kx::Atk, kx::CritRate, kx::CritDamage, kx::DamagePercent})
    if (from.hasObjectProperty(id)) setObjectProperty(id, from.getObjectProperty(id));
  if (auto* fighter = dynamic_cast<FightObject*>(&from)) {
    normalHitEffects = fighter->normalHitEffects;
    criticalHitEffects = fighter->criticalHitEffects;
  }
  // The hero's flyers are weakened below the stage's recommended attack as the hero's own blows are.
  const auto* ownerFighter = dynamic_cast<const FightObject*>(ownerObject);
  if (!ownerFighter || !ownerFighter->isHero()) return;
  const float recommended = static_cast<float>(FighterHooks::get().stageRecommendedAttack());
  const float atk = from.getObjectProperty(kx::Atk);
  underpowerFactor = recommended > atk ? (recommended - atk) / recommended * 3.0f : 0.0f;
}

void ParticleObject::aimAtNearestTarget() {
  uint32_t best = kFarthestSquared;
  kx::BaseObject* target = nullptr;
  for (const engine::RefPtr<kx::BaseObject>& object : kx::GameObjectManager::getInstance().activedObjects) {
    if (!isAimedAt(object.get()) || object->dead || !object->isVisible() || !checkSamePlane(object.get())) continue;
    uint32_t distance = 0;
    if (squaredDistance(position, object->position, distance) && distance < best) {
      best = distance;
      target = object.get();
    }
  }
  homingTarget = target;
  if (auto* aimed = dynamic_cast<GameObject*>(target)) {
    homingAngle = angleTo(*aimed);
  } else {
    homingTarget.reset();
    homingSpeedX = static_cast<float>(dir == Left ? -homingSpeed : homingSpeed);
  }
}

bool ParticleObject::appearAtOpponent(int offsetX, int offsetDepth) {
  std::vector<kx::BaseObject*> opponents;
  uint32_t best = kFarthestSquared;
  kx::BaseObject* nearest = nullptr;
  for (const engine::RefPtr<kx::BaseObject>& object : kx::GameObjectManager::getInstance().activedObjects) {
    if (object->dataType == dataType) continue;
    opponents.push_back(object.get());
    uint32_t distance = 0;
    if (checkSamePlane(object.get()) && squaredDistance(position, object->position, distance) && distance < best) {
      best = distance;
      nearest = object.get();
    }
  }
  if (opponents.empty()) return false;
  if (!nearest) nearest = opponents[static_cast<size_t>(kx::Tools::Random(0, static_cast<int>(opponents.size()) - 1))];
  position = nearest->position + engine::Vec2(static_cast<float>(offsetX), static_cast<float>(offsetDepth));
  return true;
}

}  // namespace moq
