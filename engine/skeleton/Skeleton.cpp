/*
 * Keeps the live pose of one skeleton instance and answers questions about it. The bones, slots
 * and draw order are built once in the order of the shared data, so an index from the data is also
 * a position in the vectors here. A change of skin decides which bones are active and can fill
 * empty slots, while attachments are looked up in the skin in force and then in the default skin.
 * After local values change, updateWorldTransform must run before anything that reads world
 * vertices, getBounds included.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/skeleton/SkeletonVertices.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserved first: bones and slots keep pointers to bones, which must not move. A parent may be listed
  // after its child, so its address is taken from the reserved block before it is made.
  bones_.reserve(data_->bones.size());
  for (const BoneData& bone : data_->bones) {
    bones_.emplace_back(bone, bone.parent >= 0 ? bones_.data() + bone.parent : nullptr);
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& slot : data_->slots) slots_.emplace_back(slot, bones_[size_t(slot.bone)]);
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = int(i);
  // No skin is set yet, so bones that need a skin start out inactive.
  updateActiveBones();
  setSlotsToSetupPose();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    drawOrder_[i] = int(i);
    slot.color = slot.data().color;
    slot.darkColor = slot.data().darkColor;
    const std::string& key = slot.data().attachmentName;
    // An empty key, or one that neither skin knows, leaves the slot with nothing to show.
    slot.setAttachment(key.empty() ? nullptr : getAttachment(int(i), key));
    slot.deform.clear();
  }
}

// An inactive bone is skipped and so keeps the world transform it had. The skeleton's position and
// scale are handed to each active bone, not only to the roots.
void Skeleton::updateWorldTransform() {
  for (int index : data_->updateOrder) {
    Bone& bone = bones_[size_t(index)];
    if (bone.active) bone.updateWorldTransform(x, y, scaleX, scaleY);
  }
}

void Skeleton::updateActiveBones() {
  // The update order puts parents first, so a parent's answer is known before its children ask.
  for (int index : data_->updateOrder) {
    Bone& bone = bones_[size_t(index)];
    bool active = !bone.parent() || bone.parent()->active;
    if (active && bone.data().skinRequired) {
      // The search needs the skin's bone list sorted by index, as the reader leaves it. Only the
      // skin in force is asked: a bone listed just by the default skin stays inactive until that
      // skin is set. A listed bone under an inactive parent stays inactive too.
      active = skin_ && std::binary_search(skin_->bones.begin(), skin_->bones.end(), index);
    }
    bone.active = active;
  }
}

// The pointer is kept, so the skin must outlive its use here. A slot that already shows an
// attachment keeps it, even when it came from the previous skin; setSlotsToSetupPose makes every
// slot look its attachment up again.
void Skeleton::setSkin(const Skin* skin) {
  if (skin == skin_) return;
  skin_ = skin;
  updateActiveBones();
  if (!skin) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.attachment() || slot.data().attachmentName.empty()) continue;
    if (const Attachment* attachment = skin->getAttachment(int(i), slot.data().attachmentName)) {
      slot.setAttachment(attachment);
    }
  }
}

// An unknown name leaves the skin in force unchanged.
bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = data_->findSkin(name);
  if (!skin) return false;
  setSkin(skin);
  return true;
}

Bone* Skeleton::findBone(std::string_view name) {
  const int index = data_->findBoneIndex(name);
  return index >= 0 ? &bones_[size_t(index)] : nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int index = data_->findSlotIndex(name);
  return index >= 0 ? &slots_[size_t(index)] : nullptr;
}

const Attachment* Skeleton::getAttachment(int slot, std::string_view key) const {
  if (skin_) {
    if (const Attachment* attachment = skin_->getAttachment(slot, key)) return attachment;
  }
  return data_->defaultSkin ? data_->defaultSkin->getAttachment(slot, key) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view key) {
  const int index = data_->findSlotIndex(slotName);
  if (index < 0) return false;
  if (key.empty()) {
    slots_[size_t(index)].setAttachment(nullptr);
    return true;
  }
  // A key that is not found leaves the slot showing what it showed before.
  const Attachment* attachment = getAttachment(index, key);
  if (!attachment) return false;
  slots_[size_t(index)].setAttachment(attachment);
  return true;
}

bool Skeleton::getBounds(Rect& out, std::vector<float>& scratch) const {
  // The limits start inverted, so the first vertex replaces them, and if no vertex comes minX
  // stays above maxX, which is the test for nothing drawn. Vertices (-10, 0) and (30, 20) give a
  // box at (-10, 0) of size 40 by 20.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (int index : drawOrder_) {
    const Slot& slot = slots_[size_t(index)];
    const size_t floats = drawnWorldVertices(*this, slot, scratch);
    // The returned count, not the size of the scratch buffer, says how many floats belong to this
    // slot.
    for (size_t i = 0; i + 1 < floats; i += 2) {
      minX = std::min(minX, scratch[i]);
      maxX = std::max(maxX, scratch[i]);
      minY = std::min(minY, scratch[i + 1]);
      maxY = std::max(maxY, scratch[i + 1]);
    }
  }
  if (minX > maxX) {
    out = {};
    return false;
  }
  out = {minX, minY, maxX - minX, maxY - minY};
  return true;
}

}  // namespace engine::skeleton
