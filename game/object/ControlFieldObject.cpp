/*
 * Runs a lock-screen field from its placement values to its closing. Setup comes in two steps: the
 * values are read during creation, the links to other objects are looked up a turn later. After
 * that update() drives everything, with activation locking the camera and close() undoing it and
 * passing control to the next field. Fields form a chain through nextField and previousField, and
 * they share one camera lock and one countdown, so the order of unlocking, locking and reading the
 * timer matters.
 */
#include "game/object/ControlFieldObject.h"

#include <algorithm>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/TransmitObject.h"

namespace moq {

namespace {

constexpr int kExInfoBase = 14;
enum ActivateMode : int { ByHeroX = 0, ByView = 1, AtOnce = 2 };
// The HUD block that shows the hero's bars, refreshed when the hero comes out of a field weakened.
constexpr const char* kHudForm = "fm1";
constexpr const char* kHudBars = "bt3";

// Never below 1, because close() divides by it.
int fps() {
  return std::max(1, kx::GlobleConfig::getInstance().fps);
}

// Halved as a float, so an odd maximum is not rounded down: 50 of 101 is below 50.5 and counts.
bool belowHalf(const kx::BaseObject& object, int value, int maximum) {
  return object.getObjectProperty(value) < object.getObjectProperty(maximum) / 2.0f;
}

}  // namespace

void ControlFieldObject::initAfterCreate() {
  GameObject::initAfterCreate();
  readPlacementExInfo();
  const engine::WeakRef<ControlFieldObject> self(this);
  engine::TaskQueue::main().post([self] {
    if (ControlFieldObject* field = self.get()) field->resolveLinks();
  });
}

void ControlFieldObject::readPlacementExInfo() {
  const kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
  const auto ex = [&](int k) { return scene.getObjectExInfo(actorID, kExInfoBase, k); };
  activateMode = ex(EX_ActivateMode);
  lockMode = ex(EX_LockMode);
  portalActor_ = ex(EX_Portal);
  nextFieldActor_ = ex(EX_NextField);
  startsEnabled = ex(EX_StartsEnabled) == 1;
  keepLock = ex(EX_KeepLock) == 1;
  timerSeconds = ex(EX_TimerSeconds);
}

// Also writes the back link into the next field, which is how that field later finds whose lock to
// release. A field naming itself is not linked, and the type string is checked before each
// static_cast because an actor id may belong to another kind of object.
void ControlFieldObject::resolveLinks() {
  // A script may have brought the field in already.
  enabled = enabled || startsEnabled;
  const kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  kx::BaseObject* next = objects.getSrcObjectByActorID(nextFieldActor_);
  if (next && next != this && next->getObjectTypeString() == "controlFieldObject") {
    auto* field = static_cast<ControlFieldObject*>(next);
    nextField = field;
    field->previousField = this;
  }
  kx::BaseObject* door = objects.getSrcObjectByActorID(portalActor_);
  if (door && door->getObjectTypeString() == "transmitObject") portal = static_cast<TransmitObject*>(door);
}

void ControlFieldObject::update(float) {
  if (GameManager::getInstance().isPaused()) return;
  // The scripts run first and dead is tested after them, so a field that dies in its own script
  // does neither check this frame.
  if (active) doScriptLogic();
  if (dead) return;
  doCheckActiveLogic();
  doCheckCloseLogic();
}

bool ControlFieldObject::activationRuleHolds() const {
  // getActivateBox() cannot be called on a const object, hence the cast.
  const engine::Rect box = const_cast<ControlFieldObject*>(this)->getActivateBox();
  switch (activateMode) {
    case ByHeroX: {
      const FightObject* hero = GameManager::getInstance().getHero();
      // On the box's edge counts as inside.
      return hero && hero->position.x >= box.minX() && hero->position.x <= box.maxX();
    }
    case ByView:
      return box.intersects(kx::CameraManager::getInstance().viewRect);
    case AtOnce:
      return true;
    default:
      return false;
  }
}

void ControlFieldObject::doCheckActiveLogic() {
  if (!enabled || active || !activationRuleHolds()) return;
  active = true;
  // The unlock names no field and acts on the shared camera, so it has to come before this field's
  // own lock; afterwards it would release the new one.
  if (ControlFieldObject* before = previousField.get()) before->doUnLockScreenLogic();
  doLockScreenLogic();
}

void ControlFieldObject::doLockScreenLogic() {
  // Stands before the lock mode test, so a field that locks no edge can still run a countdown.
  if (timerSeconds > 0) FighterHooks::get().setControlFieldTimer(true, fps() * timerSeconds);
  if (lockMode < 1 || lockMode > 3) return;
  kx::CameraManager::getInstance().lockTo(lockMode, getActivateBox(),
                                          static_cast<float>(kx::MapManager::getInstance().getMapWidthByPixel()));
}

void ControlFieldObject::doUnLockScreenLogic() {
  kx::CameraManager::getInstance().unlock();
}

// Runs in the same frame as the activation check, so a field with no fighters counted in by then
// closes in the frame it becomes active.
void ControlFieldObject::doCheckCloseLogic() {
  if (active && !dead && memberCount < 1) close();
}

void ControlFieldObject::close() {
  FighterHooks& hooks = FighterHooks::get();
  // Read before the countdown is stopped below, since the next field may inherit what is left.
  const int framesLeft = hooks.controlFieldFramesLeft();
  if (timerSeconds > 0) hooks.setControlFieldTimer(false, 0);
  setDead(true);
  // With keepLock the camera stays held until the next field becomes active and releases it
  // through previousField.
  if (!keepLock) doUnLockScreenLogic();
  if (ControlFieldObject* next = nextField.get()) {
    next->enabled = true;
    // Whole seconds only: 95 frames left at 30 frames a second hand over 3. Less than a second
    // left gives 0, and doLockScreenLogic() then starts no countdown.
    if (next->timerSeconds < 0) next->timerSeconds = framesLeft / fps();
  }
  if (const FightObject* hero = GameManager::getInstance().getHero();
      hero && (belowHalf(*hero, kx::Hp, kx::MaxHp) || belowHalf(*hero, kx::Sp, kx::MaxSp)))
    kx::UIManager::getInstance().callSpecialUIRefreshFunctions(kHudForm, kHudBars);
  if (TransmitObject* door = portal.get()) door->setVisible(true);
}

}  // namespace moq
