// The clip player's control operations, its tick, and the sprite rebuild.
#include "component/editorData/ClipAniPlayer.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/TextureStore.h"

namespace kx {

namespace {

const engine::Rect kNoData(-1, -1, -1, -1);
constexpr int kBoxZOrder = 1000;
const engine::Color4B kCollisionBoxColor(0, 255, 0, 255);
const engine::Color4B kAttackBoxColor(255, 0, 0, 255);

}  // namespace

engine::RefPtr<ClipAniPlayer> ClipAniPlayer::create(int classID, int action, int sequence, bool selfUpdate,
                                                    AniPlayState playState, AniPlayType playType) {
  return createWithData(EditorDataManager::getInstance().getAnimationDataBy(classID), classID, action, sequence,
                        selfUpdate, playState, playType);
}

engine::RefPtr<ClipAniPlayer> ClipAniPlayer::create(const std::string& name, int action, int sequence, bool selfUpdate,
                                                    AniPlayState playState, AniPlayType playType) {
  // Named by file, the player belongs to no class: its class id keeps its initial value.
  return createWithData(EditorDataManager::getInstance().getAnimationDataBy(name), 0, action, sequence, selfUpdate,
                        playState, playType);
}

engine::RefPtr<ClipAniPlayer> ClipAniPlayer::createWithData(std::shared_ptr<AnimationData> data, int classID,
                                                            int action, int sequence, bool selfUpdate,
                                                            AniPlayState playState, AniPlayType playType) {
  if (!data) return nullptr;
  engine::RefPtr<ClipAniPlayer> player(new ClipAniPlayer());
  player->classID_ = classID;
  player->data_ = std::move(data);
  player->setActionID(action);
  player->setSequenceID(sequence);
  player->setPlayState(playState, true);
  player->setPlayType(playType, true);
  player->initAllPlayerAniChildren();
  player->setCascadeColorEnabled(true);
  player->setCascadeOpacityEnabled(true);
  player->setSelfUpdate(selfUpdate);
  return player;
}

engine::RefPtr<BaseAniPlayer> ClipAniPlayer::clone(bool) {
  engine::RefPtr<ClipAniPlayer> copy =
      createWithData(data_, classID_, action_, sequence_, selfUpdate_, playState_, playType_);
  copy->setFlippedX(flipped_);
  copy->setSequenceID(sequence_);
  return copy;
}

void ClipAniPlayer::reset() {
  setActionID(restartAction_);
}

void ClipAniPlayer::applyAnimationID(const AnimationID& id) {
  setActionID(id.actionID);
  setSequenceID(id.sequenceID);
  setPlayState(id.playState, true);
  setPlayType(id.playType, true);
}

void ClipAniPlayer::resetAnimation(const AnimationID& id) {
  std::shared_ptr<AnimationData> data = EditorDataManager::getInstance().getAnimationDataBy(id.classID);
  if (!data) return;
  if (data == data_) {
    // Asking for what is shown now also withdraws a swap still waiting: the later request wins.
    pendingData_.reset();
    applyAnimationID(id);
    return;
  }
  pendingData_ = std::move(data);
  pendingID_ = id;
  if (swapTaskPosted_) return;
  swapTaskPosted_ = true;
  // The task holds the player, so a player removed before the task runs is still there to update.
  engine::TaskQueue::main().post([self = engine::RefPtr<ClipAniPlayer>(this)] { self->applyPendingData(); });
}

void ClipAniPlayer::applyPendingData() {
  swapTaskPosted_ = false;
  if (!pendingData_) return;
  data_ = std::move(pendingData_);
  pendingData_.reset();
  durationData_ = nullptr;
  classID_ = pendingID_.classID;
  applyAnimationID(pendingID_);
  initAllPlayerAniChildren();
}

void ClipAniPlayer::setPlayState(AniPlayState state, bool reset) {
  playState_ = state;
  dirty_ = true;
  if (reset) autoSetSequenceID();
  playOver_ = false;
}

void ClipAniPlayer::setPlayType(AniPlayType type, bool reset) {
  playType_ = type;
  dirty_ = true;
  if (reset) autoSetSequenceID();
  playOver_ = false;
}

void ClipAniPlayer::autoSetSequenceID() {
  // Backward starts on the last entry; an empty action has none, so it starts on 0.
  sequence_ = playType_ == AniPlayTypeBackward ? std::max(getSequenceCount() - 1, 0) : 0;
  elapsed_ = 0;
  freshEntry_ = true;
  dirty_ = true;
}

void ClipAniPlayer::setActionID(int action) {
  action_ = action;
  restartAction_ = action;
  autoSetSequenceID();
  playOver_ = false;
  dirty_ = true;
}

int ClipAniPlayer::getActionCount() {
  return data_ ? data_->getActionCount() : 0;
}

int ClipAniPlayer::getSequenceCount() {
  return getSequenceCount(action_);
}

int ClipAniPlayer::getSequenceCount(int action) {
  return data_ ? data_->getSequenceCount(action) : 0;
}

void ClipAniPlayer::setSequenceID(int sequence) {
  sequence_ = sequence;
  elapsed_ = 0;
  freshEntry_ = true;
  playOver_ = false;
  dirty_ = true;
}

int ClipAniPlayer::getSuitChangeID(int imageIndex) {
  const auto found = suitChanges_.find(imageIndex);
  return found != suitChanges_.end() ? found->second : -1;
}

void ClipAniPlayer::setSuitChange(int imageIndex, int suitIndex) {
  if (suitIndex >= 0) {
    suitChanges_[imageIndex] = suitIndex;
  } else {
    suitChanges_.erase(imageIndex);
  }
  ++pictureEpoch_;
  dirty_ = true;
}

bool ClipAniPlayer::isKeyFrameDataNeedToDeal() {
  return data_ && data_->isKeyFrame(action_, sequence_);
}

int ClipAniPlayer::getKeyFrameBaseData(KeyFrameBaseType type) {
  return getKeyFrameBaseData(action_, sequence_, type);
}

int ClipAniPlayer::getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) {
  return data_ ? data_->getKeyFrameBaseData(action, sequence, type) : 0;
}

int ClipAniPlayer::getKeyFrameCustomData(int id) {
  return getKeyFrameCustomData(action_, sequence_, id);
}

int ClipAniPlayer::getKeyFrameCustomData(int action, int sequence, int id) {
  return data_ ? data_->getKeyFrameCustomData(action, sequence, id) : 0;
}

engine::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int id) {
  return getKeyFrameCustomZoneData(action_, sequence_, id);
}

engine::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int action, int sequence, int id) {
  return data_ ? data_->getKeyFrameCustomZoneData(action, sequence, id) : kNoData;
}

bool ClipAniPlayer::isKeyFrameBaseDataExist(KeyFrameBaseType type) {
  return isKeyFrameBaseDataExist(action_, sequence_, type);
}

bool ClipAniPlayer::isKeyFrameCustomDataExist(int id) {
  return isKeyFrameCustomDataExist(action_, sequence_, id);
}

bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int id) {
  return isKeyFrameCustomZoneDataExist(action_, sequence_, id);
}

bool ClipAniPlayer::isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) {
  return data_ && data_->isKeyFrameBaseDataExist(action, sequence, type);
}

bool ClipAniPlayer::isKeyFrameCustomDataExist(int action, int sequence, int id) {
  return data_ && data_->isKeyFrameCustomDataExist(action, sequence, id);
}

bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int action, int sequence, int id) {
  return data_ && data_->isKeyFrameCustomZoneDataExist(action, sequence, id);
}

engine::Rect ClipAniPlayer::getAttackBox() {
  return data_ ? data_->getAttackBox(action_, sequence_) : kNoData;
}

engine::Rect ClipAniPlayer::getCollisionBox() {
  return data_ ? data_->getCollisionBox(action_, sequence_) : kNoData;
}

void ClipAniPlayer::setShowColAtkBoxRect(bool show) {
  if (!collisionBoxNode_) {
    collisionBoxNode_ = engine::LineNode::create();
    attackBoxNode_ = engine::LineNode::create();
    addChild(collisionBoxNode_, kBoxZOrder);
    addChild(attackBoxNode_, kBoxZOrder);
  }
  showBoxes_ = show;
  collisionBoxNode_->setVisible(show);
  attackBoxNode_->setVisible(show);
}

void ClipAniPlayer::initAllPlayerAniChildren() {
  removeAllChildren();
  pictures_.clear();
  collisionBoxNode_.reset();
  attackBoxNode_.reset();
  partSprites_.clear();
  const int slots = data_ ? data_->getPartSlotCount() : 0;
  for (int slot = 0; slot < slots; ++slot) {
    engine::RefPtr<engine::ImageNode> sprite = engine::ImageNode::create();
    sprite->setVisible(false);
    addChild(sprite, slot);
    partSprites_.push_back(std::move(sprite));
  }
  shownSlots_ = 0;
  if (showBoxes_) setShowColAtkBoxRect(true);
  dirty_ = true;
}

void ClipAniPlayer::update(float) {
  if (!selfUpdate_) step();
}

void ClipAniPlayer::visit(engine::DrawContext& context, const engine::Mat4& parentTransform) {
  // Hidden, it neither draws nor advances, as under a hidden parent.
  if (!isVisible()) return;
  // The play-over callback may remove or reset this player while it is being visited.
  const engine::RefPtr<ClipAniPlayer> keep(this);
  engine::Node* const parentBefore = parent();
  if (context.still) {
    // A still of the frame draws the entry the screen shows.
    if (dirty_) rebuildIfDirty();
  } else if (selfUpdate_ && !step() && parent() != parentBefore) {
    return;
  }
  engine::Node::visit(context, parentTransform);
}

bool ClipAniPlayer::step() {
  // Most ticks change nothing to draw: the checks stay here, out of the calls.
  if (dirty_) rebuildIfDirty();
  if (!advance()) return false;
  if (showBoxes_) drawBoxes();
  return true;
}

int ClipAniPlayer::currentDuration() {
  if (durationData_ != data_.get() || durationAction_ != action_ || durationSequence_ != sequence_) {
    const AnimationData::Entry* entry = data_->getSequenceEntry(action_, sequence_);
    durationData_ = data_.get();
    durationAction_ = action_;
    durationSequence_ = sequence_;
    duration_ = entry ? entry->duration : 0;
  }
  return duration_;
}

bool ClipAniPlayer::firePlayOver() {
  playOver_ = true;
  if (!playOverFunction_) return true;
  // Copied first: the callback may replace itself or release the player's last outside holder.
  const PlayOverFunction callback = playOverFunction_;
  callback(nullptr);
  return false;
}

bool ClipAniPlayer::advance() {
  if (!data_) return true;
  freshEntry_ = false;
  if (playState_ == AniPlayStateStop) return firePlayOver();

  elapsed_ += speed_;
  if (elapsed_ < GlobleConfig::getInstance().aniTickScale * float(currentDuration() + extraTicks_)) return true;
  elapsed_ = 0;
  extraTicks_ = 0;

  const int length = getSequenceCount();
  const bool loop = playState_ == AniPlayStateLoop;
  if (playType_ == AniPlayTypeForward) {
    if (loop) {
      // An entry set out of range by hand wraps into the action; in range, no division is needed.
      if (sequence_ >= 0 && sequence_ + 1 < length) {
        ++sequence_;
      } else {
        sequence_ = length > 0 ? ((sequence_ + 1) % length + length) % length : 0;
      }
      dirty_ = freshEntry_ = true;
    } else if (sequence_ + 1 < length) {
      ++sequence_;
      dirty_ = freshEntry_ = true;
    } else if (!playOver_) {
      return firePlayOver();
    }
  } else {
    if (loop) {
      sequence_ = sequence_ > 0 ? sequence_ - 1 : std::max(length - 1, 0);
      dirty_ = freshEntry_ = true;
    } else if (sequence_ > 0) {
      --sequence_;
      dirty_ = freshEntry_ = true;
    } else if (!playOver_) {
      return firePlayOver();
    }
  }
  return true;
}

void ClipAniPlayer::rebuildIfDirty() {
  if (!dirty_ || !data_) return;
  dirty_ = false;
  // What the rebuild reads is seldom in the cache either (a thousand players keep several megabytes
  // between two rebuilds of one): the player's lists are asked for before the entry is looked up, and
  // the entry's parts as soon as it is known, so that these misses overlap.
  __builtin_prefetch(partSprites_.data());
  __builtin_prefetch(pictures_.data());
  const AnimationData::Entry* entry = data_->getSequenceEntry(action_, sequence_);
  const AnimationData::Frame* frame = data_->getFrame(entry ? entry->frameID : 0);
  const int partCount = frame ? std::min(frame->partCount, int(partSprites_.size())) : 0;
  if (partCount > 0) {
    const char* parts = reinterpret_cast<const char*>(data_->getPartSprite(frame->firstPart));
    const size_t bytes = sizeof(AnimationData::PartSprite) * size_t(partCount);
    for (size_t offset = 0; parts && offset < bytes; offset += 64) __builtin_prefetch(parts + offset);
  }

  if (entry && entry->soundID >= 0) SoundManager::getInstance().playSound(entry->soundID, false, true);

  // The sprites a rebuild writes are seldom in the cache (a thousand players keep several megabytes of
  // them): asking for all of them first overlaps the misses instead of taking them one part at a time.
  // A rebuild writes the first line of a sprite (the node's transform and tint) and the first line of
  // the image node's own fields.
  for (int slot = 0; slot < std::max(partCount, shownSlots_); ++slot) {
    const char* sprite = reinterpret_cast<const char*>(partSprites_[size_t(slot)].get());
    __builtin_prefetch(sprite, 1);
    __builtin_prefetch(sprite + sizeof(engine::Node), 1);
  }

  const engine::Renderer* renderer = engine::activeRenderer();
  checkPictureRenderer(renderer);
  if (pictures_.size() != size_t(data_->getImageCount())) pictures_.assign(size_t(data_->getImageCount()), {});
  const size_t facing = flipped_ ? 1 : 0;
  const engine::BlendFunc blend = hasCustomBlend_ ? customBlend_ : engine::BlendFunc::premultiplied();
  for (int slot = 0; slot < partCount; ++slot) {
    engine::ImageNode& sprite = *partSprites_[size_t(slot)];
    // A part index that points outside the list, or a part without a picture, leaves the slot empty.
    const AnimationData::PartSprite* part = data_->getPartSprite(frame->firstPart + slot);
    const AnimationData::Clip* clip = part ? data_->getClip(part->clipIndex) : nullptr;
    const Picture* picture = nullptr;
    if (clip) {
      const Picture& known = pictures_[size_t(clip->imageIndex)];
      picture = known.checked == pictureEpoch_ ? &known : pictureOf(clip->imageIndex, renderer);
    }
    if (!picture) {
      sprite.setVisible(false);
      continue;
    }
    // Sprites are reused frame after frame; what did not change is left alone.
    if (sprite.texture() != picture->texture.get()) {
      sprite.setTexture(picture->texture, clip->rect);
    } else if (sprite.textureRect() != clip->rect) {
      sprite.setTextureRect(clip->rect);
    }
    sprite.setBlendFunc(picture->additive ? engine::BlendFunc::additive() : blend);
    const AnimationData::Style* style = data_->getStyle(part->styleIndex);
    const uint8_t opacity = style ? uint8_t(style->opacity) : 255;
    const engine::Color3B color = style ? style->color : engine::Color3B::white();
    if (sprite.opacity() != opacity) sprite.setOpacity(opacity);
    if (sprite.color() != color) sprite.setColor(color);
    sprite.setFlippedX((part->mirrored >> facing) & 1);
    if (style) {
      sprite.setScale(style->scaleX, style->scaleY);
    } else {
      sprite.setScale(1.0f);
    }
    sprite.setRotation(part->rotation[facing]);
    sprite.setPosition(flipped_ ? -part->x : part->x, part->y);
    sprite.setVisible(true);
  }
  for (int slot = partCount; slot < shownSlots_; ++slot) partSprites_[size_t(slot)]->setVisible(false);
  shownSlots_ = partCount;
}

void ClipAniPlayer::checkPictureRenderer(const engine::Renderer* renderer) {
  // Without a renderer nothing can be kept: every rebuild asks again, as for a missing picture.
  if (renderer && renderer == pictureRenderer_ && !pictureRendererLifetime_.expired()) return;
  ++pictureEpoch_;
  pictureRenderer_ = renderer;
  pictureRendererLifetime_ = renderer ? renderer->lifetime() : std::weak_ptr<const void>();
}

const ClipAniPlayer::Picture* ClipAniPlayer::pictureOf(int imageIndex, const engine::Renderer* renderer) {
  Picture& picture = pictures_[size_t(imageIndex)];
  const AnimationData::Image& image = *data_->getImage(imageIndex);
  const int wanted = suitChanges_.empty() ? -1 : getSuitChangeID(imageIndex);
  const int suit = wanted >= 0 && data_->isSuitIDVaild(imageIndex, wanted) ? wanted : -1;
  // A texture of a renderer that has since gone (a new GL context) is fetched again.
  if (picture.texture && picture.suit == suit) {
    if (renderer && picture.texture->belongsTo(*renderer)) {
      picture.checked = pictureEpoch_;
      return &picture;
    }
  }

  const std::string name = suit >= 0 ? image.suits[size_t(suit)] + ".png" : image.fileName;
  SceneCommonDataManager& scenes = SceneCommonDataManager::getInstance();
  const std::string& path = scenes.getClipAnimationTextureFullPath(name);
  engine::TextureStore& store = engine::TextureStore::shared();
  picture.texture = store.get(path);
  if (!picture.texture) {
    if (store.firstMiss(path)) engine::log("moqLog:Image Cant Find - %s", path.c_str());
    return nullptr;
  }
  picture.suit = suit;
  picture.additive = scenes.isImageNeedBlendAdditive(name);
  picture.checked = pictureEpoch_;
  return &picture;
}

void ClipAniPlayer::drawBoxes() {
  if (!showBoxes_ || !collisionBoxNode_ || !data_) return;
  // A box of the frame (y downward) in the player's space, mirrored with the player.
  const auto outline = [this](engine::LineNode& node, engine::Rect box, engine::Color4B color) {
    node.clear();
    const float x = flipped_ ? -(box.origin.x + box.size.width) : box.origin.x;
    node.drawRect({x, -box.origin.y}, {x + box.size.width, -box.origin.y - box.size.height}, color);
  };
  outline(*collisionBoxNode_, getCollisionBox(), kCollisionBoxColor);
  outline(*attackBoxNode_, getAttackBox(), kAttackBoxColor);
}

}  // namespace kx
