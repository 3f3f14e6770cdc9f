/*
 * Replays another fighter's frames on a black copy after a fixed lag. While the prototype lives,
 * an unpaused update has record push one entry to the back of the queue; once the delay is over,
 * replay pops one from the front, so the queue keeps a steady length. When the prototype is gone
 * only the popping goes on, until the queue is empty.
 */
#include "game/object/ShadowFightObject.h"

#include <cmath>

#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

enum RecordField : size_t { R_X = 0, R_Depth, R_Action, R_Sequence, R_Height, R_Struck };

}  // namespace

engine::RefPtr<ShadowFightObject> ShadowFightObject::createOf(GameObject* from, int life, int delay) {
  engine::Node* root = kx::GameObjectManager::getInstance().getRootNode();
  if (!from || !root) return nullptr;
  engine::RefPtr<ShadowFightObject> clone = create();
  clone->initByProtoType(from, life, delay);
  // The task holds the clone strongly, so it lives until it is added, but the root only weakly: if
  // the world goes first, nothing is added.
  const engine::WeakRef<engine::Node> world(root);
  engine::TaskQueue::main().post([clone, world] {
    if (engine::Node* node = world.get()) node->addChild(clone);
  });
  return clone;
}

void ShadowFightObject::initByProtoType(GameObject* from, int life, int delay) {
  prototype = from;
  lifeFrames = life;
  delayFrames = delay;
  setVisible(false);
  scheduleUpdate();
  if (!from) return;
  kx::BaseAniPlayer* shown = from->aniPlayer ? from->aniPlayer->getInnerPlayer() : nullptr;
  if (engine::RefPtr<kx::BaseAniPlayer> copy = shown ? shown->clone(false) : nullptr) {
    aniPlayer = kx::AniPlayer::create(copy.get());
    // The replay sets every entry itself.
    copy->setPlayState(kx::AniPlayStateStop, false);
    aniPlayer->setColor({0, 0, 0});
    aniPlayer->setOpacity(kOpacity);
    addChild(aniPlayer);
  }
  position = initPosition = from->position;
  height = from->height;
  setObjectDir(from->dir);
  groupID = from->groupID;
  enemyGroupIDs = from->enemyGroupIDs;
  properties = from->properties;
}

void ShadowFightObject::update(float dt) {
  if (GameManager::getInstance().isPaused()) return;
  if (aniPlayer) aniPlayer->update(dt);
  // The counter stays at or above the limit until the posted removal runs, so the flag keeps a
  // second removal from being posted. A life of 0 or 1 ends on the first update.
  if (++lifeCounter >= lifeFrames && !leaving_) {
    leaving_ = true;
    const engine::WeakRef<ShadowFightObject> self(this);
    engine::TaskQueue::main().post([self] {
      if (ShadowFightObject* clone = self.get()) clone->removeFromParent();
    });
  }
  ++frameCounter;
  if (GameObject* from = prototype.get()) record(*from);
  // With a delay of 10, updates 1 to 10 only record; update 11 records its own frame and replays
  // the first, a lag of 10 frames. With 0 a frame is replayed in the update that recorded it.
  if (frameCounter > delayFrames && !records.empty()) replay();
}

void ShadowFightObject::record(GameObject& from) {
  kx::BaseAniPlayer* shown = from.aniPlayer ? from.aniPlayer->getInnerPlayer() : nullptr;
  const int action = shown ? shown->getActionID() : 0;
  const int sequence = shown ? shown->getSequenceID() : 0;
  // An entry strikes once, when it begins, as the prototype's own blow does. The prototype has updated
  // already this frame: an entry its AI started has had its first update, so a new entry since the last
  // record counts as beginning too.
  const bool fresh = shown && (shown->isFreshEntry() || action != lastAction_ || sequence != lastSequence_);
  const bool struck = fresh && shown->isKeyFrameDataNeedToDeal();
  lastAction_ = action;
  lastSequence_ = sequence;
  records.push_back({from.position.x, from.position.y, static_cast<float>(action), static_cast<float>(sequence),
                     from.height, struck ? 1.0f : 0.0f});
}

void ShadowFightObject::replay() {
  setVisible(true);
  const Record next = records.front();
  records.pop_front();
  position = {next[R_X], next[R_Depth]};
  height = next[R_Height];
  if (kx::BaseAniPlayer* player = clip()) {
    const int action = static_cast<int>(next[R_Action]);
    const int sequence = static_cast<int>(next[R_Sequence]);
    if (player->getActionID() != action) {
      player->setActionID(action);
      // A new move: whoever the last one struck may be struck again.
      hitVictims.clear();
    }
    // Compared after the action is set, so a sequence moved by that change is put right too.
    if (player->getSequenceID() != sequence) player->setSequenceID(sequence);
  }
  // Just behind whatever stands at the recorded depth.
  forcedZOrder = static_cast<int>(std::trunc(next[R_Depth])) - 1;
  // Facing and enemies are the prototype's present ones, not those of the recorded frame; once it
  // is gone the last ones stay.
  if (GameObject* from = prototype.get()) {
    setObjectDir(from->dir);
    enemyGroupIDs = from->enemyGroupIDs;
  }
  GameObject::doUpdataPostionLogic();
  if (next[R_Struck] != 0.0f && offerAttackToActiveObjects(getAttackBox(), true) > 0) doLogicWhenKeyFrameValid();
}

}  // namespace moq
