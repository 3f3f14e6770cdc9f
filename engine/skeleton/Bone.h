// A bone of a skeleton instance: its local transform (the setup pose plus what the animation made of
// it) and its world transform, a 2 x 2 matrix [a b; c d] with a position, computed from the parent's.
// A local point (x, y) lies at (a x + b y + worldX, c x + d y + worldY) in skeleton space (y up).
#pragma once

#include "engine/core/Vec2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

  const BoneData& data() const { return *data_; }
  Bone* parent() const { return parent_; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  // False while the skin in force lacks a bone that belongs to skins (or its parent is inactive).
  bool active = true;

  void setToSetupPose();
  // From the parent's world transform (which must be up to date); a root takes the skeleton's position
  // and scale (a negative scale mirrors the skeleton).
  void updateWorldTransform(float skeletonX, float skeletonY, float skeletonScaleX, float skeletonScaleY);

  Vec2 localToWorld(Vec2 local) const {
    return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
  }
  // Direction of the bone's x axis in degrees counter-clockwise.
  float worldRotationX() const;

 private:
  const BoneData* data_;
  Bone* parent_;
};

}  // namespace engine::skeleton
