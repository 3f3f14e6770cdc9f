/*
 * Keeps attachments in one list in insertion order, with a per-slot index of positions so that a
 * lookup compares only the keys of its own slot.
 */
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

void Skin::setAttachment(int slot, std::string key, std::shared_ptr<Attachment> attachment) {
  if (slot < 0) return;
  if (size_t(slot) >= bySlot_.size()) bySlot_.resize(size_t(slot) + 1);
  for (size_t position : bySlot_[size_t(slot)]) {
    if (entries_[position].key == key) {
      entries_[position].attachment = std::move(attachment);
      return;
    }
  }
  // Taken before the push, the size is the new entry's position. Positions stay right when
  // entries_ reallocates, and replacing an attachment leaves them unchanged.
  bySlot_[size_t(slot)].push_back(entries_.size());
  entries_.push_back({slot, std::move(key), std::move(attachment)});
}

Attachment* Skin::getAttachment(int slot, std::string_view key) const {
  if (slot < 0 || size_t(slot) >= bySlot_.size()) return nullptr;
  for (size_t position : bySlot_[size_t(slot)]) {
    if (entries_[position].key == key) return entries_[position].attachment.get();
  }
  return nullptr;
}

}  // namespace engine::skeleton
