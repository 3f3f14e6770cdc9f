// Two-phase creation: allocate, run init(), and hand the object to reference counting; an object whose
// init() fails is released at once and the caller gets nothing. A class derives from
// CreateT<Itself, ItsBase>, whose create() hides any create() of the base.
#pragma once

#include <utility>

#include "engine/core/Ref.h"

namespace kx {

template <class T, class Base>
class CreateT : public Base {
 public:
  using Base::Base;

  template <class... Args>
  static engine::RefPtr<T> create(Args&&... args) {
    engine::RefPtr<T> object = engine::makeRef<T>(std::forward<Args>(args)...);
    if (!object->init()) return nullptr;
    return object;
  }
};

}  // namespace kx
