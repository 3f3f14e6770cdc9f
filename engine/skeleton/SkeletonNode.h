// A skeleton in the scene graph: one skeleton instance with its animation state, advanced by the node's
// own per-frame update (which an owner may switch off and drive through advance), and drawn through the
// renderer as triangles, one command per run of slots on one atlas page with one blend mode. The node's
// displayed colour and opacity tint the whole skeleton; the skeleton's origin is the node's origin.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonBatcher.h"

namespace engine::skeleton {

class SkeletonNode : public Node {
 public:
  // The node shares the data and the atlas with everything else that shows them. Its update is
  // scheduled: it advances by itself while it runs.
  static RefPtr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Atlas> atlas);
  SkeletonNode(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Atlas> atlas);

  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  AnimationState& state() { return state_; }
  const std::shared_ptr<Atlas>& atlas() const { return atlas_; }

  // Starts the named animation on a track (only 0); null when there is no such animation or track.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  // Bones and slots back to the setup pose.
  void setToSetupPose();

  // Moves the animation on by dt seconds, poses the skeleton and works out its world transforms.
  void advance(float dt);
  void update(float dt) override { advance(dt); }
  void draw(DrawContext& context) override;

  // The blend function of slots in the normal blend mode (premultiplied alpha until one is set).
  void setBlendFunc(BlendFunc blend) { normalBlend_ = blend; }
  BlendFunc blendFunc() const { return normalBlend_; }

  // The box around everything the current animation shows over its whole duration (the pose now when
  // no animation plays), in the node's space. Worked out once per animation and skin.
  Rect animationBounds();
  // Commands the last draw submitted.
  size_t lastDrawCommands() const { return lastDrawCommands_; }

 private:
  void updatePoseIfStale();

  std::shared_ptr<Atlas> atlas_;
  Skeleton skeleton_;
  AnimationState state_;
  SkeletonBatcher batcher_;
  BlendFunc normalBlend_ = BlendFunc::premultiplied();
  bool worldStale_ = true;  // the pose changed without its world transforms being worked out
  size_t lastDrawCommands_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine::skeleton
