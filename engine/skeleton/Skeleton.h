// One instance of a skeleton: its bones, slots and draw order as they are now, the skin in force, and
// its position, scale and colour in the space of whoever draws it. Animations write the local values;
// updateWorldTransform turns them into world transforms, parents first.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  // Bones and slots point at each other: an instance is never copied or moved.
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Slot indices, back to front.
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  Color4F color;

  // Bones, slots (colour, setup attachment, no deform) and draw order as in the file.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void updateWorldTransform();

  // Null keeps only the default skin. Slots that showed nothing take the new skin's setup attachment.
  void setSkin(const Skin* skin);
  // False when the data has no skin of that name.
  bool setSkin(std::string_view name);
  const Skin* skin() const { return skin_; }

  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);
  // The attachment under that key for the slot: the skin in force first, then the default skin.
  const Attachment* getAttachment(int slot, std::string_view key) const;
  // False when the slot does not exist or no skin has that key for it; an empty key clears the slot.
  bool setAttachment(std::string_view slot, std::string_view key);

  // The box around every vertex drawn now, in skeleton space; false (and `out` empty) when nothing is
  // drawn. `scratch` holds the vertices on the way.
  bool getBounds(Rect& out, std::vector<float>& scratch) const;

 private:
  void updateActiveBones();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine::skeleton
