// How screens update themselves after game data changed: every control may file one refresh function,
// and game logic asks for a refresh after each change the screens show (money, energy, levels,
// missions). Many asks within one frame make one refresh, on the engine's next turn, which calls the
// functions in the order they were filed. A function filed, replaced or dropped during a refresh takes
// effect at once: a dropped one is not called, one filed meanwhile waits for the next refresh, and an
// ask made during the refresh makes another one on the following turn.
//
// Special refresh functions are called at once by (form, element) name, for what changes many times
// a frame (the fight's score and combo). Each remembers the control that filed it, if one did, so a
// control leaving the scene drops its own entries and no other.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "component/common/SelfWatcher.h"

namespace kx {

class UIBase;

class UIRefreshTable {
 public:
  using RefreshFunction = std::function<void()>;

  // Replaces the control's function, keeping its place in the order.
  void registerUIRefreshFunction(const UIBase* control, RefreshFunction function);
  void removeUIRefreshFunction(const UIBase* control);
  bool hasUIRefreshFunction(const UIBase* control) const { return byControl_.count(control) != 0; }
  // Marks a refresh pending and posts it, unless one is pending already.
  void callUIRefreshFunctions();
  bool isUIRefreshPending() const { return pending_; }

  // Filed under the control's form and element name, with the control as the owner.
  void registerSpecialUIRefreshFunction(const UIBase* control, RefreshFunction function);
  void registerSpecialUIRefreshFunction(std::string_view form, std::string_view element, RefreshFunction function);
  void removeSpecialUIRefreshFunction(std::string_view form, std::string_view element);
  // Every entry the control filed (as its owner).
  void removeSpecialUIRefreshFunctions(const UIBase* owner);
  void removeAllSpecialUIRefreshFunction() { special_.clear(); }
  // Calls the function filed under the pair now, if there is one.
  void callSpecialUIRefreshFunctions(std::string_view form, std::string_view element);
  bool hasSpecialUIRefreshFunction(std::string_view form, std::string_view element) const;

 protected:
  // Both tables emptied; a refresh already posted finds nothing to call.
  void clearRefreshTables();

 private:
  struct Entry {
    const UIBase* control = nullptr;
    std::shared_ptr<RefreshFunction> function;
  };
  struct Special {
    const UIBase* owner = nullptr;
    std::shared_ptr<RefreshFunction> function;
  };
  using NameKey = std::pair<std::string, std::string>;

  void runRefresh(uint64_t generation);

  std::map<uint64_t, Entry> bySerial_;  // in the order of filing
  std::unordered_map<const UIBase*, uint64_t> byControl_;
  uint64_t nextSerial_ = 0;
  bool pending_ = false;
  uint64_t generation_ = 0;  // bumped by a clear, so a refresh posted before it does nothing
  std::map<NameKey, Special> special_;
  SelfWatcher watcher_;  // a refresh posted by a table that is gone since does nothing
};

}  // namespace kx
