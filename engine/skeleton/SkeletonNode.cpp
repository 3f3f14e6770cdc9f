/*
 * Plays one skeleton and turns it into draw commands. Each advance steps the animation state,
 * applies it to the skeleton and then derives the world transforms, in that order because the
 * transforms depend on the pose just applied. Drawing and the no-animation bounds reuse those
 * transforms, working them out again only while worldStale_ is set, as it is before the first
 * advance and after a reset to the setup pose.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

RefPtr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Atlas> atlas) {
  // Checked before construction because the constructor already reads the data for its default
  // skin.
  if (!data || !atlas) return nullptr;
  RefPtr<SkeletonNode> node = makeRef<SkeletonNode>(std::move(data), std::move(atlas));
  node->scheduleUpdate();
  return node;
}

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Atlas> atlas)
    : atlas_(std::move(atlas)), skeleton_(std::move(data)) {
  // Read through skeleton_, since the data parameter has been moved from by now.
  skeleton_.setSkin(skeleton_.data().defaultSkin);
}

TrackEntry* SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
  return state_.setAnimation(track, skeleton_.data(), name, loop);
}

void SkeletonNode::setToSetupPose() {
  skeleton_.setToSetupPose();
  worldStale_ = true;
}

void SkeletonNode::advance(float dt) {
  // A listener may let go of the node's last holder while it is being told.
  const RefPtr<SkeletonNode> keep(this);
  state_.update(dt);
  state_.apply(skeleton_);
  skeleton_.updateWorldTransform();
  worldStale_ = false;
}

void SkeletonNode::updatePoseIfStale() {
  if (!worldStale_) return;
  skeleton_.updateWorldTransform();
  worldStale_ = false;
}

void SkeletonNode::draw(DrawContext& context) {
  updatePoseIfStale();
  const Color3B shade = displayedColor();
  const Color4F tint(float(shade.r) / 255.0f, float(shade.g) / 255.0f, float(shade.b) / 255.0f,
                     float(displayedOpacity()) / 255.0f);
  const size_t count = batcher_.build(skeleton_, worldTransform(), tint);
  lastDrawCommands_ = 0;
  for (size_t i = 0; i < count; ++i) {
    SkeletonBatch& batch = batcher_.batches()[i];
    const Texture* texture = atlas_->pageTexture(batch.page);
    const TextureId id = texture ? texture->id() : 0;
    // A batch whose page has no texture, or texture id 0, is skipped, so lastDrawCommands_ can be
    // less than count.
    if (!id) continue;
    DrawCommand& command = batch.command;
    command.primitive = Primitive::Triangles;
    command.stencil = context.stencil;
    command.scissor = context.scissor;
    command.colorWrite = true;
    command.uniforms.clear();
    command.program = programs::kPositionTextureColor;
    command.texture = id;
    command.blend = blendFuncOf(batch.blend, normalBlend_);
    context.submit(command);
    ++lastDrawCommands_;
  }
}

Rect SkeletonNode::animationBounds() {
  if (const TrackEntry* entry = state_.getCurrent(0)) {
    // Sampled at the setup position: moved and scaled as this skeleton is.
    const Rect box = entry->animation().bounds(skeleton_.sharedData(), skeleton_.skin());
    // A negative scale swaps the edges, hence the min and fabs below: with x 10, scaleX -2 and a
    // box from 1 to 4, x0 is 8 and x1 is 2, giving a left edge of 2 and a width of 6.
    const float x0 = skeleton_.x + box.minX() * skeleton_.scaleX, x1 = skeleton_.x + box.maxX() * skeleton_.scaleX;
    const float y0 = skeleton_.y + box.minY() * skeleton_.scaleY, y1 = skeleton_.y + box.maxY() * skeleton_.scaleY;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  }
  updatePoseIfStale();
  Rect box;
  skeleton_.getBounds(box, scratch_);
  return box;
}

}  // namespace engine::skeleton
