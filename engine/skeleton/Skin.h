// A skin: which attachment each slot may show under which key. Slots name attachments by key (the
// setup attachment, the attachment timelines); the skin in force answers first, then the default skin.
// Bones and constraints marked as belonging to skins are active only while their skin lists them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

class Skin {
 public:
  struct Entry {
    int slot = 0;
    std::string key;
    std::shared_ptr<Attachment> attachment;
  };

  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Replaces an attachment already under the same slot and key.
  void setAttachment(int slot, std::string key, std::shared_ptr<Attachment> attachment);
  // Null when the skin has nothing under that slot and key.
  Attachment* getAttachment(int slot, std::string_view key) const;
  // In the order they were added.
  const std::vector<Entry>& entries() const { return entries_; }

  // Bones that belong to this skin (indices), sorted.
  std::vector<int> bones;

 private:
  std::string name_;
  std::vector<Entry> entries_;
  std::vector<std::vector<size_t>> bySlot_;  // entry positions per slot
};

}  // namespace engine::skeleton
