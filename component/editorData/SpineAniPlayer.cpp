/*
 * Plays one action of a skeleton animation through a child node that only this player advances.
 * The create functions look up shared animation data and pass it to init, which builds the node,
 * listens for completion and starts the action. Time then comes from visit when selfUpdate_ is set
 * and from update otherwise, so a frame is not counted twice. Changing the action or play state
 * restarts the animation through setActionID. node_ stays null when the first action has no name,
 * and its users must allow for that.
 */
#include "component/editorData/SpineAniPlayer.h"

#include <algorithm>

#include "component/editorData/EditorDataManager.h"
#include "engine/core/Application.h"

namespace kx {

namespace {

// The time the frame being run covers; a fixed step when no application runs frames.
float frameDelta() {
  const engine::Application* app = engine::Application::instance();
  return app ? app->deltaTime() : engine::Application::kFixedDelta;
}

engine::Size boxSize(const engine::Rect& box) {
  return {box.size.width, box.size.height};
}

}  // namespace

engine::RefPtr<SpineAniPlayer> SpineAniPlayer::create(const AnimationID& id) {
  return create(id.classID, id.actionID, id.sequenceID, id.selfUpdate, id.playState, id.playType);
}

// The unnamed sequence and play type have no effect on a skeleton player.
engine::RefPtr<SpineAniPlayer> SpineAniPlayer::create(int classID, int action, int, bool selfUpdate,
                                                      AniPlayState playState, AniPlayType) {
  return createWithData(EditorDataManager::getInstance().getSpineAnimationDataBy(classID), classID, action, selfUpdate,
                        playState);
}

engine::RefPtr<SpineAniPlayer> SpineAniPlayer::create(const std::string& name, int action, int, bool selfUpdate,
                                                      AniPlayState playState, AniPlayType) {
  return createWithData(EditorDataManager::getInstance().getSpineAnimationDataBy(name), 0, action, selfUpdate,
                        playState);
}

engine::RefPtr<SpineAniPlayer> SpineAniPlayer::createWithData(std::shared_ptr<SpineAnimationData> data, int classID,
                                                              int action, bool selfUpdate, AniPlayState playState) {
  // Callers must be ready for null when no animation data is found.
  if (!data) return nullptr;
  engine::RefPtr<SpineAniPlayer> player(new SpineAniPlayer());
  player->classID_ = classID;
  player->init(std::move(data), action, playState);
  player->setSelfUpdate(selfUpdate);
  return player;
}

void SpineAniPlayer::init(std::shared_ptr<SpineAnimationData> data, int action, AniPlayState state) {
  action_ = restartAction_ = action;
  playState_ = state;
  spineData_ = std::move(data);
  setAnchorPoint({0.5f, 0.5f});
  // The conditional yields a temporary string whose life the reference extends, so name stays
  // valid to the end of init.
  const std::string& name = spineData_ ? spineData_->getActionNameByIndex(action) : std::string();
  if (!name.empty()) {
    node_ = engine::skeleton::SkeletonNode::create(spineData_->getSkeletonData(), spineData_->getAtlas());
  }
  if (node_) {
    // Only the player advances the skeleton.
    node_->unscheduleUpdate();
    node_->setCascadeColorEnabled(true);
    node_->setCascadeOpacityEnabled(true);
    node_->state().setListener(
        [this](engine::skeleton::EventType type, engine::skeleton::TrackEntry& entry, const engine::skeleton::Event*) {
          if (type != engine::skeleton::EventType::Complete) return;
          // Set before the callback: one that starts a new action clears the flag through
          // setActionID, and that has to be the final value.
          playOver_ = true;
          // Copied: the callback may set another one, or let go of this player.
          if (const PlayOverFunction callback = playOverFunction_) callback(&entry);
        });
    if (hasCustomBlend_) node_->setBlendFunc(customBlend_);
    startAction();
    // Only the box's size is used, not its origin. A 40 by 60 box gives a content size of 40 by 60
    // and puts the node at (40, 60).
    const engine::Size size = boxSize(getCollisionBox());
    setContentSize(size);
    addChild(node_);
    node_->setPosition(size.width, size.height);
  }
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
}

SpineAniPlayer::~SpineAniPlayer() {
  // Someone else may still hold the node: its listener must not call into a player that is gone.
  if (node_) node_->state().setListener(nullptr);
}

void SpineAniPlayer::startAction() {
  const std::string& name = spineData_->getActionNameByIndex(action_);
  if (name.empty()) return;
  // Without this, bones and slots the new action does not animate would keep the pose of the
  // previous one.
  node_->setToSetupPose();
  // Every play state other than AniPlayStateOnce loops.
  node_->setAnimation(0, name, playState_ != AniPlayStateOnce);
  viewKnown_ = false;
}

engine::RefPtr<BaseAniPlayer> SpineAniPlayer::clone(bool) {
  // The copy shares the animation data and begins the current action from its start; the play-over
  // function and custom blend are not carried over.
  return createWithData(spineData_, classID_, action_, selfUpdate_, playState_);
}

void SpineAniPlayer::reset() {
  // restartAction_ follows every setActionID, so this replays the action last set, not the one
  // given at creation.
  setActionID(restartAction_);
}

void SpineAniPlayer::resetAnimation(const AnimationID& id) {
  // The node is built for one skeleton, so an id with other data is ignored and the play state
  // stays untouched.
  if (EditorDataManager::getInstance().getSpineAnimationDataBy(id.classID) != spineData_) return;
  // Stored first, because startAction reads it to decide on looping.
  playState_ = id.playState;
  setActionID(id.actionID);
}

void SpineAniPlayer::setPlayState(AniPlayState state, bool) {
  playState_ = state;
  // Looping is fixed when an animation is set, so a new state takes hold only by restarting the
  // action.
  setActionID(action_);
}

void SpineAniPlayer::setActionID(int action) {
  action_ = restartAction_ = action;
  if (node_ && !spineData_->getActionNameByIndex(action).empty()) {
    startAction();
    const engine::Size size = boxSize(getCollisionBox());
    setContentSize(size);
    node_->setContentSize(size);
  }
  playOver_ = false;
}

int SpineAniPlayer::getActionCount() {
  return spineData_ ? spineData_->getActionCount() : 0;
}

engine::Rect SpineAniPlayer::getAttackBox() {
  return spineData_ ? spineData_->getAttackBox(action_, sequence_) : engine::Rect();
}

engine::Rect SpineAniPlayer::getCollisionBox() {
  return spineData_ ? spineData_->getCollisionBox(action_, sequence_) : engine::Rect();
}

void SpineAniPlayer::setPlayOverFunction(PlayOverFunction function) {
  // The node's complete listener reads it when it fires.
  playOverFunction_ = std::move(function);
}

void SpineAniPlayer::setCustomBlendFunc(engine::BlendFunc blend) {
  BaseAniPlayer::setCustomBlendFunc(blend);
  if (node_) node_->setBlendFunc(blend);
}

engine::Color3B SpineAniPlayer::getColor() const {
  // The colour is kept by the node alone: without one, white is reported and setColor does
  // nothing.
  return node_ ? node_->color() : engine::Color3B::white();
}

void SpineAniPlayer::setColor(engine::Color3B color) {
  if (node_) node_->setColor(color);
}

void SpineAniPlayer::onEnter() {
  BaseAniPlayer::onEnter();
  // Repeated after the base call, so an update scheduled during entry cannot advance the node a
  // second time.
  if (node_) node_->unscheduleUpdate();
}

void SpineAniPlayer::advance(float dt) {
  if (!node_) return;
  // The play-over callback may let go of the player's last holder.
  const engine::RefPtr<SpineAniPlayer> keep(this);
  // Held as well, because the callback runs inside the node's advance and the node must last until
  // that returns.
  const engine::RefPtr<engine::skeleton::SkeletonNode> node = node_;
  node->advance(dt);
}

void SpineAniPlayer::update(float) {
  // Like the drawing pass, the frame's own time: a time scale the caller's dt carries does not reach the
  // skeleton, as it does not reach the clip player's ticks.
  if (!selfUpdate_) advance(frameDelta());
}

// Needs a non-null node_. The answer is reused until the transform, the bounds or the view size
// changes, or an action starts.
bool SpineAniPlayer::testInView(const engine::Mat4& world) {
  const engine::Application* app = engine::Application::instance();
  if (!app) return true;
  const engine::Size view = app->viewport().designSize();
  const engine::Rect bounds = node_->animationBounds();
  if (viewKnown_ && world == viewTestTransform_ && bounds == viewTestBounds_ && view == viewTestSize_) return inView_;
  viewKnown_ = true;
  viewTestTransform_ = world;
  viewTestBounds_ = bounds;
  viewTestSize_ = view;
  // All four corners count, since a rotation can make any of them the extreme: bounds from (0, 0)
  // to (10, 20) turned 90 degrees counterclockwise span x -20 to 0 and y 0 to 10.
  const engine::Vec2 corners[4] = {
      world.transformPoint({bounds.minX(), bounds.minY()}), world.transformPoint({bounds.maxX(), bounds.minY()}),
      world.transformPoint({bounds.minX(), bounds.maxY()}), world.transformPoint({bounds.maxX(), bounds.maxY()})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const engine::Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  inView_ = engine::Rect(minX, minY, maxX - minX, maxY - minY).intersects({0, 0, view.width, view.height});
  return inView_;
}

void SpineAniPlayer::visit(engine::DrawContext& context, const engine::Mat4& parentTransform) {
  // Time stops here too: a self-updating player does not advance while hidden.
  if (!isVisible()) return;
  const engine::RefPtr<SpineAniPlayer> keep(this);
  // A still of the frame draws the pose the screen shows.
  if (selfUpdate_ && !context.still) advance(frameDelta());
  // Checked after advancing, when the callback may have moved the node elsewhere; the transform
  // below holds only for a child of this player.
  if (node_ && node_->parent() == this) {
    const engine::Mat4 world = parentTransform * nodeToParentTransform() * node_->nodeToParentTransform();
    // Done after advancing, so the bounds fit the new pose, and before the base visit, so that
    // visit already sees the new visibility.
    node_->setVisible(testInView(world));
  }
  BaseAniPlayer::visit(context, parentTransform);
}

}  // namespace kx
