// How a machine holds one condition or action: the function that calls it and the object it calls,
// which lives in the machine's AICallStore. Copying the reference copies two pointers; calling it is
// one indirect call, with no check and no allocation.
#pragma once

#include <cstddef>
#include <utility>

namespace kx {

template <class Signature>
class AICallRef;

template <class R, class... Args>
class AICallRef<R(Args...)> {
 public:
  AICallRef() = default;
  AICallRef(std::nullptr_t) {}  // NOLINT: an absent call, as in blockPush(name, cond, action, nullptr)

  // Calls `object`, which must outlive the reference (the machine's store keeps it).
  template <class F>
  static AICallRef to(F& object) {
    AICallRef ref;
    ref.call_ = &invoke<F>;
    ref.object_ = &object;
    return ref;
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  template <class F>
  static R invoke(void* object, Args... args) {
    return (*static_cast<F*>(object))(std::forward<Args>(args)...);
  }

  R (*call_)(void*, Args...) = nullptr;
  void* object_ = nullptr;
};

}  // namespace kx
