// Keeps objects taken out of the scene graph alive until the current engine pass is over. A node removed
// while it is being updated, visited, dispatched to or stepped must not vanish under its own caller, so
// removals made inside a pass park the last reference here and the outermost pass drops them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class ReleasePool {
 public:
  static ReleasePool& shared();

  // Opens a pass for its lifetime. Passes nest; the outermost one empties the pool when it closes.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Parks a reference until the outermost pass ends; outside any pass it is dropped at once.
  void keep(RefPtr<Ref> object);
  static bool inPass() { return depth_ > 0; }
  size_t size() const { return kept_.size(); }

 private:
  void drain();

  static inline int depth_ = 0;  // main thread only, like the nodes it keeps
  std::vector<RefPtr<Ref>> kept_;
};

}  // namespace engine
