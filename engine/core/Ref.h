// Intrusive reference counting for engine objects (nodes, input handlers), with strong RefPtr holders
// and WeakRef holders that find out when the object is gone. Counting is not thread-safe: engine
// objects live on the main thread.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

class Ref;

// The liveness record shared by an object and its weak holders. It outlives the object while weak
// holders remain, so a holder can always ask whether the object is still there.
struct WeakControl {
  Ref* object = nullptr;
  uint32_t holders = 0;  // weak holders, plus one while the object lives
};

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++references_; }
  void release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
  }
  uint32_t referenceCount() const { return references_; }

  // Made on first use, so objects nobody watches pay nothing.
  WeakControl* weakControl();

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  // The count last: a node's first fields fill the padding after it, so they share the object's first
  // cache line with the header.
  WeakControl* weak_ = nullptr;
  uint32_t references_ = 0;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  explicit RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.object_) {}
  RefPtr(RefPtr&& o) noexcept : object_(std::exchange(o.object_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
  template <class U>
  RefPtr(RefPtr<U>&& o) noexcept : object_(static_cast<T*>(o.detach())) {}
  ~RefPtr() {
    if (object_) object_->release();
  }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(object_, o.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(object_, o.object_); }
  // Gives up ownership without releasing (moves between RefPtr types).
  T* detach() { return std::exchange(object_, nullptr); }

  template <class U>
  bool operator==(const RefPtr<U>& o) const {
    return object_ == o.get();
  }
  bool operator==(const T* o) const { return object_ == o; }
  bool operator==(std::nullptr_t) const { return object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) {
    if (object) {
      control_ = object->weakControl();
      object_ = object;
      ++control_->holders;
    }
  }
  WeakRef(const RefPtr<T>& object) : WeakRef(object.get()) {}
  WeakRef(const WeakRef& o) : control_(o.control_), object_(o.object_) {
    if (control_) ++control_->holders;
  }
  WeakRef(WeakRef&& o) noexcept
      : control_(std::exchange(o.control_, nullptr)), object_(std::exchange(o.object_, nullptr)) {}
  ~WeakRef() { drop(); }

  WeakRef& operator=(WeakRef o) noexcept {
    std::swap(control_, o.control_);
    std::swap(object_, o.object_);
    return *this;
  }

  // The object, or nullptr once it is gone.
  T* get() const { return control_ && control_->object ? object_ : nullptr; }
  RefPtr<T> lock() const { return RefPtr<T>(get()); }
  bool expired() const { return get() == nullptr; }
  void reset() { WeakRef().swap(*this); }
  void swap(WeakRef& o) noexcept {
    std::swap(control_, o.control_);
    std::swap(object_, o.object_);
  }

 private:
  void drop() {
    if (control_ && --control_->holders == 0) delete control_;
    control_ = nullptr;
    object_ = nullptr;
  }

  WeakControl* control_ = nullptr;
  T* object_ = nullptr;
};

}  // namespace engine
