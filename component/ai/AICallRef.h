// How a machine holds one condition or action: a pointer to the object in the machine's AICallStore,
// which starts with the function that calls it. Copying the reference copies one pointer; calling it is
// one indirect call through memory the callee reads anyway, with no check and no allocation.
#pragma once

#include <cstddef>
#include <utility>

#include "component/ai/AICallStore.h"

namespace kx {

template <class Signature>
class AICallRef;

template <class R, class... Args>
class AICallRef<R(Args...)> {
 public:
  AICallRef() = default;
  AICallRef(std::nullptr_t) {}  // an absent call, as in blockPush(name, cond, action, nullptr)

  // Makes an F from `args` in the store and refers to it; the store keeps it for its own life.
  template <class F, class... CtorArgs>
  static AICallRef emplace(AICallStore& store, CtorArgs&&... args) {
    AICallRef ref;
    ref.header_ = store.make<Stored<F>>(std::forward<CtorArgs>(args)...);
    return ref;
  }

  explicit operator bool() const { return header_ != nullptr; }
  R operator()(Args... args) const { return header_->call(header_, std::forward<Args>(args)...); }

 private:
  struct Header {
    R (*call)(Header*, Args...);
  };
  template <class F>
  struct Stored : Header {
    template <class... CtorArgs>
    explicit Stored(CtorArgs&&... args) : Header{&invoke<F>}, object(std::forward<CtorArgs>(args)...) {}
    F object;
  };

  template <class F>
  static R invoke(Header* header, Args... args) {
    return static_cast<Stored<F>*>(header)->object(std::forward<Args>(args)...);
  }

  Header* header_ = nullptr;
};

}  // namespace kx
