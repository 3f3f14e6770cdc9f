#include "engine/core/ReleasePool.h"

namespace engine {

ReleasePool& ReleasePool::shared() {
  static ReleasePool pool;
  return pool;
}

ReleasePool::Scope::Scope() {
  ++shared().depth_;
}

ReleasePool::Scope::~Scope() {
  ReleasePool& pool = shared();
  if (--pool.depth_ == 0) pool.drain();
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
