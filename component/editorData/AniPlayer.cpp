// The wrapper around one inner player: creation, the swap to another kind, and the forwarded operations.
#include "component/editorData/AniPlayer.h"

#include "engine/core/TaskQueue.h"

namespace kx {

engine::RefPtr<AniPlayer> AniPlayer::create(const AnimationID& id) {
  // The RefPtr returned by the factory lives until the end of this full expression, so the raw
  // pointer stays valid during the call, and adopt holds its own reference by then.
  return create(BaseAniPlayer::create(id).get());
}

engine::RefPtr<AniPlayer> AniPlayer::create(int classID, int action, int sequence, bool selfUpdate,
                                            AniPlayState playState, AniPlayType playType) {
  return create(BaseAniPlayer::create(classID, action, sequence, selfUpdate, playState, playType).get());
}

engine::RefPtr<AniPlayer> AniPlayer::create(const std::string& name, int action, int sequence, bool selfUpdate,
                                            AniPlayState playState, AniPlayType playType) {
  return create(BaseAniPlayer::create(name, action, sequence, selfUpdate, playState, playType).get());
}

// The other overloads end here, so a factory that finds nothing gives null rather than an empty
// wrapper. As resetAnimation too adopts only a player it really got, an AniPlayer handed out has
// an inner player.
engine::RefPtr<AniPlayer> AniPlayer::create(BaseAniPlayer* inner) {
  if (!inner) return nullptr;
  engine::RefPtr<AniPlayer> player(new AniPlayer());
  player->adopt(engine::RefPtr<BaseAniPlayer>(inner));
  player->setCascadeColorEnabled(true);
  player->setCascadeOpacityEnabled(true);
  return player;
}

// Overwrites inner_ without detaching the previous child; a caller that replaces a player must
// arrange for the old one to leave, as resetAnimation does.
void AniPlayer::adopt(engine::RefPtr<BaseAniPlayer> inner) {
  inner_ = std::move(inner);
  addChild(inner_);
}

// Wraps the inner player's clone in a new AniPlayer, so the copy can change kind later just like
// its source.
engine::RefPtr<BaseAniPlayer> AniPlayer::clone(bool copy) {
  if (!inner_) return nullptr;
  return create(inner_->clone(copy).get());
}

void AniPlayer::resetAnimation(const AnimationID& id) {
  if (inner_ && inner_->getPlayerType() == BaseAniPlayer::getPlayerType(id)) {
    inner_->resetAnimation(id);
    return;
  }
  engine::RefPtr<BaseAniPlayer> next = BaseAniPlayer::create(id);
  if (!next) return;
  // The task keeps its own reference to the old player, because adopt overwrites inner_ before the
  // task runs. Until then both players are children of this node.
  if (inner_) {
    // Not removed now: the old player may be in the middle of this frame's update or visit.
    engine::TaskQueue::main().post([old = inner_] { old->removeFromParent(); });
  }
  adopt(std::move(next));
}

void AniPlayer::setPlayOverFunction(PlayOverFunction function) {
  if (inner_) inner_->setPlayOverFunction(std::move(function));
}

void AniPlayer::setCustomBlendFunc(engine::BlendFunc blend) {
  if (inner_) inner_->setCustomBlendFunc(blend);
}

void AniPlayer::update(float dt) {
  if (inner_) inner_->update(dt);
}

void AniPlayer::setColor(engine::Color3B color) {
  if (inner_) inner_->setColor(color);
}

// Asks the inner player because setColor writes there and leaves the wrapper's own colour alone.
engine::Color3B AniPlayer::getColor() const {
  return inner_ ? inner_->color() : engine::Color3B::white();
}

void AniPlayer::setFlippedX(bool flipped) {
  if (inner_) inner_->setFlippedX(flipped);
}

void AniPlayer::setSelfUpdate(bool selfUpdate) {
  if (inner_) inner_->setSelfUpdate(selfUpdate);
}

engine::Rect AniPlayer::getAttackBox() {
  return inner_ ? inner_->getAttackBox() : engine::Rect();
}

engine::Rect AniPlayer::getCollisionBox() {
  return inner_ ? inner_->getCollisionBox() : engine::Rect();
}

engine::Rect AniPlayer::getKeyFrameCustomZoneData(int id) {
  return inner_ ? inner_->getKeyFrameCustomZoneData(id) : engine::Rect();
}

// Returns a reference, so the empty answer needs a vector that outlives the call, hence the
// static.
const std::vector<engine::RefPtr<engine::ImageNode>>& AniPlayer::getPlayerChildrenVec() const {
  static const std::vector<engine::RefPtr<engine::ImageNode>> none;
  return inner_ ? inner_->getPlayerChildrenVec() : none;
}

}  // namespace kx
