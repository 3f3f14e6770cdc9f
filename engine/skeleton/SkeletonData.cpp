/*
 * Looks up parts of the shared data by exact name with linear scans, answering the first match, or
 * -1 or null when there is none.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

const BoneData* SkeletonData::findBone(std::string_view boneName) const {
  const int index = findBoneIndex(boneName);
  return index >= 0 ? &bones[size_t(index)] : nullptr;
}

int SkeletonData::findBoneIndex(std::string_view boneName) const {
  // The answer is the index stored in the bone, and findBone uses it as a position, so each bone's
  // index must equal its place in the vector. The reader sets it that way.
  for (const BoneData& bone : bones) {
    if (bone.name == boneName) return bone.index;
  }
  return -1;
}

// The same rule holds here, as Skeleton uses the answer to index its own slots.
int SkeletonData::findSlotIndex(std::string_view slotName) const {
  for (const SlotData& slot : slots) {
    if (slot.name == slotName) return slot.index;
  }
  return -1;
}

Skin* SkeletonData::findSkin(std::string_view skinName) const {
  for (const std::unique_ptr<Skin>& skin : skins) {
    if (skin->name() == skinName) return skin.get();
  }
  return nullptr;
}

const EventData* SkeletonData::findEvent(std::string_view eventName) const {
  for (const EventData& event : events) {
    if (event.name == eventName) return &event;
  }
  return nullptr;
}

Animation* SkeletonData::findAnimation(std::string_view animationName) const {
  for (const std::unique_ptr<Animation>& animation : animations) {
    if (animation->name() == animationName) return animation.get();
  }
  return nullptr;
}

}  // namespace engine::skeleton
