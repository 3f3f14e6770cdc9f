#include "engine/core/ReleasePool.h"

namespace engine {

ReleasePool& ReleasePool::shared() {
  // Never destroyed, like the managers whose nodes it may hold.
  static auto* pool = new ReleasePool;
  return *pool;
}

ReleasePool::Scope::Scope() {
  ++depth_;
}

ReleasePool::Scope::~Scope() {
  if (--depth_ == 0) shared().drain();
}

void ReleasePool::keep(RefPtr<Ref> object) {
  if (depth_ > 0 && object) kept_.push_back(std::move(object));
}

void ReleasePool::drain() {
  // Destructors may remove more nodes; those land in the pool again and go in the next round.
  ++depth_;
  while (!kept_.empty()) {
    std::vector<RefPtr<Ref>> batch;
    batch.swap(kept_);
    batch.clear();
  }
  --depth_;
}

}  // namespace engine
