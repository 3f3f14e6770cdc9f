// A life token for objects that hand callbacks to other subsystems: a callback keeps a weak reference
// from watch() and does nothing once it has expired, that is once its object is gone.
#pragma once

#include <memory>

namespace kx {

class SelfWatcher {
 public:
  SelfWatcher() : token_(std::make_shared<char>(0)) {}
  // A copy is another object with a life of its own, so it gets its own token; assignment keeps ours.
  SelfWatcher(const SelfWatcher&) : SelfWatcher() {}
  SelfWatcher& operator=(const SelfWatcher&) { return *this; }

  std::weak_ptr<void> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace kx
