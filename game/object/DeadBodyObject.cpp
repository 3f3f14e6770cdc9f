/*
 * Throws a broken-off part through the air, bounces it, and fades it out where it comes to rest.
 * Height is negative above the ground and grows downward, so gravity adds to speedZ and a positive
 * height means the ground was reached. Each update first computes the flight, which only gathers
 * movement in moveOffset, and then doUpdataPostionLogic() applies that movement and clears it.
 * When a landing is soft enough, floating goes off for good and only the fade and removal remain.
 */
#include "game/object/DeadBodyObject.h"

#include <algorithm>

#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr int kSpinLow = 10;
constexpr int kSpinHigh = 15;
constexpr float kUpScale = 1.9f;
constexpr float kDownThrowScale = 10.0f;
constexpr float kSidewaysScale = 1.5f;
// Slower than this when it meets the ground, the part stays down.
constexpr float kSoftLanding = 10.0f;
constexpr float kBounceDivisor = -10.0f;
constexpr float kBounceXDivisor = 3.0f;
constexpr float kBounceDepthDivisor = 2.1f;
constexpr float kGroundHeight = 0.1f;
constexpr float kGravity = 0.01f;
constexpr float kGravityGrowth = 0.05f;
// The part is this wide where it meets the map's edges.
constexpr float kHalfSpan = 3.0f;

// Copies the look onto a new node, so turning and fading the part never touches the fighter's own
// picture. With no texture the copy stays empty but still carries the other settings.
engine::RefPtr<engine::ImageNode> copyOf(const engine::ImageNode& shown) {
  engine::RefPtr<engine::ImageNode> copy = engine::ImageNode::create();
  if (engine::Texture* texture = shown.texture())
    copy->setTexture(engine::RefPtr<engine::Texture>(texture), shown.textureRect());
  copy->setFlippedX(shown.isFlippedX());
  copy->setFlippedY(shown.isFlippedY());
  copy->setAnchorPoint(shown.anchorPoint());
  copy->setScale(shown.scaleX(), shown.scaleY());
  copy->setRotationSkew(shown.rotationSkewX(), shown.rotationSkewY());
  copy->setColor(shown.color());
  copy->setOpacity(shown.opacity());
  copy->setBlendFunc(shown.blendFunc());
  return copy;
}

}  // namespace

// The picture is set before initAfterCreate(), which would otherwise put in an empty one. The
// part's spin value is passed on as the sideways speed in depth; the visible turn is drawn at
// random in initAfterCreate().
engine::RefPtr<DeadBodyObject> DeadBodyObject::fly(const DebrisPart& part) {
  engine::RefPtr<DeadBodyObject> body = create();
  if (part.picture) body->setPicture(copyOf(*part.picture));
  body->position = body->initPosition = part.position;
  body->height = part.height;
  body->initAfterCreate();
  body->setFloating(true, part.up, part.x, part.spin);
  body->doUpdataPostionLogic();
  // Parts break off inside the fighter's update: the world takes them on the next turn.
  const engine::WeakRef<engine::Node> root(kx::GameObjectManager::getInstance().getRootNode());
  // The task holds a counted reference to the body, keeping it alive until the world takes it, and
  // only a weak one to the root, which may be gone by then.
  engine::TaskQueue::main().post([body, root] {
    if (engine::Node* world = root.get()) world->addChild(body);
  });
  return body;
}

void DeadBodyObject::initAfterCreate() {
  if (!sprite) sprite = engine::ImageNode::create();
  if (!sprite->parent()) addChild(sprite);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // Only pixels depend on the turn: it comes from the visual stream and leaves the fight's draws alone.
  engine::Random& visual = engine::Random::visual();
  spin = visual.uniformInt(kSpinLow, kSpinHigh);
  // Half the parts turn the other way, so the turn per update is 10 to 15 in either direction and
  // never 0.
  if (visual.uniformInt(0, 1) == 1) spin = -spin;
  scheduleUpdate();
}

// A negative `up` throws upward: -5 gives a speedZ of -9.5. From 1 up the part is hurled down ten
// times harder: 2 gives 38. speedZ is replaced, while the other two speeds are added to what the
// part already has.
void DeadBodyObject::setFloating(bool on, int up, int x, int depth) {
  floating = on;
  speedZ = static_cast<float>(up >= 1 ? up * kDownThrowScale : up) * kUpScale;
  accelZ = 0.0f;
  speedX += static_cast<float>(x) * kSidewaysScale;
  speedY += static_cast<float>(depth) * kSidewaysScale;
}

void DeadBodyObject::update(float) {
  if (GameManager::getInstance().isPaused()) return;
  doFloatingLogic();
  doUpdataPostionLogic();
}

void DeadBodyObject::doFloatingLogic() {
  // Landed parts lie still: their fade alone is left, and it starts once.
  if (!floating) return;
  if (sprite) sprite->setRotation(sprite->rotation() + static_cast<float>(spin));
  // Looks at the height the previous step left. A bounce resets it to 0 and the flight goes on in
  // this same step; a soft landing ends it here.
  if (height > 0.0f) {
    touchGround();
    if (!floating) return;
  }
  const GameManager& driver = GameManager::getInstance();
  const float t = driver.isSlowMotionRunning() ? driver.slowMotionScale : 1.0f;
  // The cap lies just above 0 so that a part reaching the ground passes the height test on the
  // next update. From -5 with a speed of 20 it stops at 0.1, not 15.
  height = std::min(height + t * speedZ, kGroundHeight);
  // The pull itself grows: at normal speed the first three steps add 0.01, 0.06 and 0.11 to
  // speedZ.
  speedZ += kGravity + t * accelZ;
  accelZ += t * kGravityGrowth;
  const float mapWidth = static_cast<float>(kx::MapManager::getInstance().getMapWidthByPixel());
  const float nextX = position.x + moveOffset.x + speedX;
  // Tests the place the part would reach and turns the speed before it is used, so at normal speed
  // the part moves away from the edge in this very step. Depth works the same way below, without
  // the half width.
  if (nextX - kHalfSpan < 0.0f || nextX + kHalfSpan > mapWidth) speedX = -(t * speedX);
  const float nextDepth = position.y + moveOffset.y + speedY;
  if (nextDepth < static_cast<float>(driver.minDepth) || nextDepth > static_cast<float>(driver.maxDepth))
    speedY = -(t * speedY);
  moveOffset.x += speedX;
  moveOffset.y += speedY;
}

void DeadBodyObject::touchGround() {
  if (speedZ > -kSoftLanding && speedZ < kSoftLanding) {
    // Cleared before the fade starts; doFloatingLogic() then returns at once, so the sequence
    // cannot be started a second time.
    floating = false;
    speedZ = accelZ = speedX = speedY = 0.0f;
    runAction(engine::Sequence::of(
        engine::Spawn::of(engine::fadeOut(kFadeSeconds), engine::TintTo::create(kFadeSeconds, {0, 0, 0})),
        engine::RemoveSelf::create()));
    return;
  }
  height = 0.0f;
  accelZ = 0.0f;
  // The negative divisor turns the fall into a rise at a tenth of the speed: landing at 30 leaves
  // at -3. Sideways speed drops to a third, so 9 becomes 3.
  speedZ /= kBounceDivisor;
  speedX /= kBounceXDivisor;
  speedY /= kBounceDepthDivisor;
}

void DeadBodyObject::doUpdataPostionLogic() {
  position += moveOffset;
  GameObject::doUpdataPostionLogic();
  if (sprite) sprite->setPosition(0.0f, -height);
  // Cleared once applied, or the next call would move the part by the same amount again.
  moveOffset = engine::Vec2();
}

}  // namespace moq
