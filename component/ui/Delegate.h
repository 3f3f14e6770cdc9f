// A list of functions called together, kept by key: a function is filed under the key current when it
// is added, and invoking calls the keys in ascending order and, within a key, the functions in the
// order they were added. Controls use it for what runs when they enter or leave the scene and when
// their enter and out actions start.
#pragma once

#include <functional>
#include <map>
#include <vector>

namespace kx {

template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  int getCurrentKey() const { return currentKey_; }
  void setCurrentKey(int key) { currentKey_ = key; }

  // An empty function is left out.
  void add(Function function) {
    if (function) functions_[currentKey_].push_back(std::move(function));
  }
  void clear() { functions_.clear(); }
  void clear(int key) { functions_.erase(key); }
  bool empty() const { return functions_.empty(); }

  // Calls a copy of the lists, so a function may add to the delegate or clear it while it runs: what it
  // adds is called from the next invoke on.
  void invoke(Args... args) const {
    if (functions_.empty()) return;
    const auto snapshot = functions_;
    for (const auto& [key, list] : snapshot) {
      for (const Function& function : list) function(args...);
    }
  }

 private:
  int currentKey_ = 0;
  std::map<int, std::vector<Function>> functions_;
};

}  // namespace kx
