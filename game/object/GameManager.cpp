/*
 * Each frame doLogic moves the fight's script side on: the action at the front of the queue may
 * leave walks, animation changes, a delay or a dialog line behind, and these hold the queue until
 * they are done. The pause reasons stand above that and stop everything but the shake count-down.
 * The end of a level starts in onLethalBlow, which fells the other fighters and posts the end
 * effect, whose callback lifts the pause again. The scene start clears the state left by the scene
 * before, while waiting script actions are dropped by forgetLevel.
 */
#include "game/object/GameManager.h"

#include <cmath>
#include <utility>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "game/data/GameDataId.h"
#include "game/effect/GameEffectManager.h"
#include "game/object/FightObject.h"
#include "game/object/FightServices.h"
#include "game/object/LevelEndEffect.h"

namespace moq {

namespace {

// The kinds are compared with what getType() answers, so they must stay equal to the values the
// actions give.
constexpr int kDialogKind = 1;
constexpr int kAnimationChangeKind = 2;
constexpr int kWalkKind = 3;
constexpr int kChallengerActorID = -3;
constexpr float kBarMoveSeconds = 1.0f;
constexpr float kRadiansPerDegree = 0.017453292519943295f;

// A walk leaves a coordinate where it is once it is within a pixel of the target, or when the step
// would reach or pass the target: so a walk may end up to one step short of its point.
bool walkStays(float from, float to, float step) {
  // From 100 to 110 with a step of 8, the first frame moves to 108; then the gap of 2 is smaller
  // than the step, and the coordinate stays at 108.
  const float gap = to - from;
  return std::fabs(gap) <= 1.0f || std::fabs(step) >= std::fabs(gap);
}

// Null when there is no object, no player or no inner player, so callers test one pointer.
kx::BaseAniPlayer* clipOf(kx::BaseObject* object) {
  kx::AniPlayer* player = object ? object->getAniPlayer() : nullptr;
  return player ? player->getInnerPlayer() : nullptr;
}

}  // namespace

void GameManager::initNewLevelInfo(int level, engine::Vec2 position, int direction) {
  levelID = level;
  entryPosition = position;
  entryDir = direction;
}

// The waiting script actions are left alone here; forgetLevel is what clears them.
void GameManager::initWhenSceneCreate() {
  initSceneCanMoveYPos();
  const int standingZoom = kx::EditorDataManager::getInstance().getValue(GDT_GlobalSettings, 0, GDI_FightDriverStart);
  // The setting is a percentage: 150 gives a scale of 1.5.
  kx::CameraManager::getInstance().setCameraScaleTo(kx::CameraManager::ScaleIn, 1,
                                                    static_cast<float>(standingZoom) / 100.0f);
  shakeFrames = 0;
  shakeValue = 0;
  keyObjects.clear();
  fightOver = false;
  hero.reset();
  boss.reset();
  scriptHold = false;
  scriptDelay = 0;
  movingObjs.clear();
  objChangeActions.clear();
  // A pause belongs to the scene that started it: its timeline or form went with that scene, and would
  // otherwise never let go.
  pauseReasons.clear();
  pausesChanged();
}

void GameManager::forgetLevel() {
  hero.reset();
  boss.reset();
  keyObjects.clear();
  scriptActions.clear();
}

void GameManager::initSceneCanMoveYPos() {
  const kx::MapManager& map = kx::MapManager::getInstance();
  const int rows = map.getMapHeightByTile();
  const int tileHeight = map.getTileHeight();
  int first = -1;
  int last = -1;
  for (int row = 0; row < rows; ++row) {
    // Only the first and last rows with a value above 0 count; a gap between them does not split
    // the band.
    if (map.getPhyDataValueByTile(0, row) <= 0) continue;
    if (first < 0) first = row;
    last = row;
  }
  if (first < 0) {
    minDepth = 0;
    maxDepth = map.getMapHeightByPixel();
    return;
  }
  // With tiles 32 high and walkable rows 10 to 15, the band runs from 352 to 480. Row 10 alone
  // gives 352 and 320, which the swap below turns into 320 to 352.
  minDepth = (first + 1) * tileHeight;
  maxDepth = last * tileHeight;
  if (minDepth > maxDepth) std::swap(minDepth, maxDepth);
}

void GameManager::doLogic(bool) {
  // Counted before the pause test, so a shake also runs down while the fight is paused.
  if (shakeFrames > 0 && --shakeFrames == 0) shakeValue = 0;
  if (isPaused()) return;
  // Three frames count 2, 1, 0, and normal speed returns on the third. The next frame takes the
  // counter to -1, where it rests.
  if (slowMotionFrames >= 0 && --slowMotionFrames == 0) {
    slowMotionSpared = 0;
    slowMotionScale = 1.0f;
  }
  // Scripts go first, so a walk or animation change they add starts in the same frame. The delay
  // counts down last: one of 3 set in this frame reaches 0 two frames later, and the queue moves
  // again on the frame after that.
  doScriptLogic();
  doMovingObjDataLogic();
  doObjChangeActionDataLogic();
  if (scriptDelay > 0) --scriptDelay;
}

void GameManager::pause(PauseReason reason) {
  pauseReasons.insert(reason);
  pausesChanged();
}

void GameManager::resume(PauseReason reason) {
  const auto it = pauseReasons.find(reason);
  if (it == pauseReasons.end()) return;
  // Erased by iterator, which removes a single hold; erasing by value would lift every hold with
  // the same reason.
  pauseReasons.erase(it);
  pausesChanged();
}

// Has to follow every change to pauseReasons, or the tag and the camera would go on showing the
// old state.
void GameManager::pausesChanged() {
  pauseTag = isPaused() ? -1 : 0;
  // While the fight stands, the camera neither follows nor zooms; its shakes still run down.
  kx::CameraManager::getInstance().standStill = isPaused();
}

bool GameManager::getScriptPause() const {
  return scriptHold || !movingObjs.empty() || !objChangeActions.empty() || FightServices::isTutorialRunning() ||
         scriptDelay != 0;
}

bool GameManager::isNeedAIPause() const {
  return getScriptPause() || !scriptActions.empty();
}

void GameManager::popIfFront(const ScriptAction& action) {
  // Only the action that ran: while running it may have changed what is at the front.
  if (!scriptActions.empty() && scriptActions.front() == action) scriptActions.pop_front();
}

void GameManager::doScriptLogic() {
  // Tested once, before the loop: an action that adds a walk or a delay does not stop the queue by
  // itself, only its result does.
  if (!getScriptPause()) {
    while (!scriptActions.empty()) {
      // Held by a copy: the action may change the queue while it runs.
      const ScriptAction action = scriptActions.front();
      const int32_t kind = action->getType();
      // A result of 1 ends this frame's run, 2 also holds the scripts until scriptHold is cleared,
      // and any other value goes straight on to the next action.
      int32_t result = (*action)();
      // The action emptied the queue (the level is being left): nothing more to go on with.
      if (scriptActions.empty()) break;
      popIfFront(action);
      // Walks that follow each other start in the same frame.
      if (kind == kWalkKind && !scriptActions.empty() && scriptActions.front()->getType() == kWalkKind) result = 0;
      if (result == 1) break;
      if (result == 2) {
        scriptHold = true;
        break;
      }
    }
    return;
  }
  // Reached only on a frame that begins with the scripts held.
  if (dialogInfo.pending) showDialogLine();
}

void GameManager::showDialogLine() {
  // Another dialog line right behind this one: the form waits for it instead of closing.
  dialogWaiting = !scriptActions.empty() && scriptActions.front()->getType() == kDialogKind;
  // The form kept from the line before is used again while it is still alive.
  if (!dialogForm.get()) dialogForm = FightServices::openDialogForm();
  // A line that cannot be shown cannot be read either: the scripts go on rather than wait for good.
  if (!FightServices::refreshDialogForm(dialogForm.get(), dialogInfo)) scriptHold = false;
  // Dropping the weak reference does not remove the form; it makes the next line open a new one.
  // With another dialog line waiting, the reference is kept.
  if (!dialogWaiting) engine::TaskQueue::main().post([] { GameManager::getInstance().dialogForm.reset(); });
  dialogInfo.pending = false;
}

void GameManager::doMovingObjDataLogic() {
  if (movingObjs.empty()) return;
  const kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  // Only the entries there when the pass began; what an ending walk sets off may add more.
  const size_t count = movingObjs.size();
  std::vector<bool> ended(count, false);
  for (size_t i = 0; i < count; ++i) {
    // A copy, because changeAIGroup below may lead to new walks, and a growing vector would
    // invalidate a reference.
    const MovingObjData walk = movingObjs[i];
    kx::BaseObject* object = objects.getSrcObjectByActorID(walk.actorID);
    if (!object) {
      // A walk whose object has gone must end, or it would hold the scripts for good.
      ended[i] = true;
      continue;
    }
    const float speed = static_cast<float>(walk.speed < 1 ? kDefaultWalkSpeed : walk.speed);
    const engine::Vec2 target(walk.targetX, walk.targetDepth);
    const float angle = kx::Tools::getPointsDegree(object->position, target) * kRadiansPerDegree;
    // The angle is measured from the depth axis: at 90 degrees and speed 8 the whole step goes
    // into x. It is worked out afresh each frame from where the object now stands.
    const float stepX = speed * std::sin(angle);
    const float stepDepth = speed * std::cos(angle);
    const bool xStays = walkStays(object->position.x, target.x, stepX);
    const bool depthStays = walkStays(object->position.y, target.y, stepDepth);
    if (!xStays) object->position.x += stepX;
    if (!depthStays) object->position.y += stepDepth;
    // The axes stop separately, so the last stretch may run along one of them; the walk ends on
    // the first frame in which neither moves.
    if (!xStays || !depthStays) continue;
    ended[i] = true;
    object->setObjectActionID(object->prevActionID);
    if (auto* fighter = dynamic_cast<FightObject*>(object)) fighter->changeAIGroup("stand");
  }
  // Erased from the back, so the indexes still to be visited stay valid and walks added during the
  // pass are kept.
  for (size_t i = count; i-- > 0;)
    if (ended[i]) movingObjs.erase(movingObjs.begin() + static_cast<std::ptrdiff_t>(i));
}

void GameManager::doObjChangeActionDataLogic() {
  if (objChangeActions.empty()) return;
  // A running change holds the queue, so the changes waiting directly behind it are taken from
  // here and start alongside it.
  while (!scriptActions.empty() && scriptActions.front()->getType() == kAnimationChangeKind) {
    const ScriptAction action = scriptActions.front();
    (*action)();
    popIfFront(action);
  }

  const kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  // Counted after the loop above, so changes just taken from the queue are handled in this pass.
  const size_t count = objChangeActions.size();
  std::vector<bool> ended(count, false);
  for (size_t i = 0; i < count; ++i) {
    const ObjChangeActionData change = objChangeActions[i];
    kx::BaseObject* object = objects.getSrcObjectByActorID(change.actorID);
    kx::BaseAniPlayer* clip = clipOf(object);
    if (!clip) {
      ended[i] = true;
      continue;
    }
    // Mode 1 starts the action and is dropped in the same frame. Mode 0 starts it, stays in the
    // list and so keeps holding the scripts until the clip is over.
    if (change.mode || !change.started) {
      object->setObjectActionID(change.actionID);
      clip->setPlayState(kx::AniPlayStateOnce, true);
      // Written to the list entry, as `change` is only a copy.
      objChangeActions[i].started = true;
      ended[i] = change.mode;
      continue;
    }
    if (!clip->isPlayOver()) continue;
    object->setObjectActionID(change.endActionID);
    clipOf(object)->setPlayState(kx::AniPlayStateLoop, true);
    ended[i] = true;
  }
  for (size_t i = count; i-- > 0;)
    if (ended[i]) objChangeActions.erase(objChangeActions.begin() + static_cast<std::ptrdiff_t>(i));
}

void GameManager::setSlowMotion(int sparedDataType, int frames, float scale) {
  if (isSlowMotionRunning() || frames < 1) return;
  slowMotionSpared = sparedDataType;
  slowMotionFrames = frames;
  slowMotionScale = scale;
}

void GameManager::setSceneTopLayerOpcity(uint8_t opacity, int seconds) {
  engine::Node* layer = fadeLayer.get();
  if (!layer) return;
  // An earlier fade would otherwise go on changing the opacity against the new one.
  layer->stopAllActions();
  const float duration = static_cast<float>(seconds);
  if (opacity == 0) {
    layer->runAction(engine::Sequence::of(engine::fadeOut(duration), engine::Hide::create()));
  } else {
    layer->setVisible(true);
    layer->runAction(engine::FadeTo::create(duration, opacity));
  }
}

void GameManager::setOpenScreenEffect(int percent) {
  const float half = kx::GlobleConfig::getInstance().designSize.height / 2.0f;
  // Half the height is the closed position, and the move started below sets out from it.
  if (engine::Node* top = topBar.get()) top->setPosition(0.0f, half);
  if (engine::Node* bottom = bottomBar.get()) bottom->setPosition(0.0f, -half);
  setCloseSceenEffect(percent);
}

void GameManager::setCloseSceenEffect(int percent) {
  const float half = kx::GlobleConfig::getInstance().designSize.height / 2.0f;
  // For a height of 640, 100 percent gives 320, 80 gives 384 and 0 gives 640; the bottom bar takes
  // the same value negated.
  const float y = half + (1.0f - static_cast<float>(percent) / 100.0f) * half;
  // A new opening replaces one still under way rather than fighting it.
  if (engine::Node* top = topBar.get()) {
    top->stopAllActions();
    top->runAction(engine::MoveTo::create(kBarMoveSeconds, {0.0f, y}));
  }
  if (engine::Node* bottom = bottomBar.get()) {
    bottom->stopAllActions();
    bottom->runAction(engine::MoveTo::create(kBarMoveSeconds, {0.0f, -y}));
  }
}

void GameManager::setScreenRandomShakeTime(int frames) {
  shakeFrames = frames;
  startRandomShakeWhenSet();
}

void GameManager::setScreenRandomShakeValue(int value) {
  shakeValue = value;
  startRandomShakeWhenSet();
}

// The two values may be set in either order; the second starts the shake. Once the frames run out
// doLogic clears the value, so a new shake needs both again.
void GameManager::startRandomShakeWhenSet() {
  if (shakeFrames != 0 && shakeValue != 0) kx::CameraManager::getInstance().startRandomShake(shakeValue, shakeFrames);
}

void GameManager::setHero(FightObject* fighter) {
  hero = fighter;
}

void GameManager::setBoss(FightObject* fighter) {
  boss = fighter;
}

void GameManager::registKeyObject(kx::BaseObject* object) {
  // Keyed by serial, so registering an object twice still counts it once.
  if (object) keyObjects[object->serial()] = object;
}

bool GameManager::unRegistKeyObject(kx::BaseObject* object) {
  return object && keyObjects.erase(object->serial()) != 0;
}

size_t GameManager::keyObjectCount() {
  // Objects that went away without being unregistered are dropped first, so they cannot keep the
  // level from being won.
  std::erase_if(keyObjects, [](const auto& entry) { return entry.second.expired(); });
  return keyObjects.size();
}

bool GameManager::onLethalBlow(kx::BaseObject* target, engine::Vec2 hitPoint) {
  if (!target) return false;
  // Taken out before the count, so that the last key object leaves 0. A target that was not a key
  // object does not win the level even when none are left, unless it is the challenger.
  const bool wasKey = unRegistKeyObject(target);
  if (!(wasKey && keyObjectCount() == 0) && target->actorID != kChallengerActorID) return false;
  setAllSceneObjectDie();
  // The point is captured by value, as the effect runs after this call has returned.
  engine::TaskQueue::main().post([hitPoint] { GameManager::getInstance().showLevelEndEffect(hitPoint); });
  return true;
}

void GameManager::setAllSceneObjectDie() {
  fightOver = true;
  // A copy: a falling fighter may leave the active set.
  const kx::GameObjectManager::ObjectSet active = kx::GameObjectManager::getInstance().activedObjects;
  for (const engine::RefPtr<kx::BaseObject>& object : active) {
    auto* fighter = dynamic_cast<FightObject*>(object.get());
    // The hero is spared, and active objects that are not fighters are left as they are.
    if (fighter && fighter != hero.get()) fighter->forceToDie();
  }
}

void GameManager::showLevelEndEffect(engine::Vec2 point) {
  kx::SoundManager::getInstance().playSound("sounds/win.mp3", false);
  // Held until the callback below resumes it; if the scene goes first, the next
  // initWhenSceneCreate clears it.
  pause(PauseLevelEnd);
  engine::Node* world = kx::GameObjectManager::getInstance().getRootNode();
  // Without an object of actor ID 0 there is no echo, but the effect and the pause run just the
  // same.
  if (kx::BaseObject* heroObject = kx::GameObjectManager::getInstance().getSrcObjectByActorID(0))
    GameEffectManager::getInstance().showLevelEndEcho(heroObject, world);
  LevelEndEffect::play(point, [] {
    GameEffectManager::getInstance().closeScreenBlurEffect();
    GameManager::getInstance().resume(PauseLevelEnd);
  });
}

}  // namespace moq
