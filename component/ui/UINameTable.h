// Finds the form names of the UI layout without allocating: an open-addressing table from a name to a
// small integer. The table keeps views of the names, so the owner keeps the bytes they point into for
// as long as the table lives. Every lookup by form and block name starts here, so asking must stay
// cheap: one hash per name, one probe run, no nodes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kx {

class UINameTable {
 public:
  static constexpr int32_t kNotFound = -1;

  // Empties the table and makes room for `count` names without growing.
  void reset(size_t count);
  // Enters the name unless it is there already; returns the value the table keeps for it, which is the
  // first one entered. Values are 0 or more.
  int32_t insert(std::string_view name, int32_t value);
  int32_t find(std::string_view name) const;
  size_t size() const { return size_; }

 private:
  struct Slot {
    const char* data = nullptr;
    uint32_t length = 0;
    uint32_t hash = 0;
    int32_t value = kNotFound;  // kNotFound: the slot is free
  };

  static uint32_t hashOf(std::string_view name);
  void grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace kx
