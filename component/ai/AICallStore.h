// Where a machine keeps the conditions and actions built for it: the objects are placed one after the
// other in a few blocks of memory the store owns, so the callables of a group lie together and a run
// walks through little memory. A stored object never moves: moving the store (and the machine that
// holds it) keeps every object where it is, so AICallRefs to them stay good for the store's life.
// Objects are destroyed with the store, last made first.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kx {

class AICallStore {
 public:
  AICallStore() = default;
  AICallStore(AICallStore&& other) noexcept = default;
  AICallStore& operator=(AICallStore&& other) noexcept {
    if (this != &other) {
      destroyAll();
      chunks_ = std::move(other.chunks_);
      destructors_ = std::move(other.destructors_);
    }
    return *this;
  }
  AICallStore(const AICallStore&) = delete;
  AICallStore& operator=(const AICallStore&) = delete;
  ~AICallStore() { destroyAll(); }

  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the store aligns to max_align_t at most");
    T* object = new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      destructors_.push_back({object, [](void* p) { static_cast<T*>(p)->~T(); }});
    }
    return object;
  }

  // `count` default-made objects side by side, for the parts of a composed condition or action.
  template <class T>
  T* makeArray(size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "array elements are never destroyed one by one");
    static_assert(alignof(T) <= alignof(std::max_align_t), "the store aligns to max_align_t at most");
    T* first = static_cast<T*>(allocate(sizeof(T) * count, alignof(T)));
    for (size_t i = 0; i < count; ++i) new (first + i) T();
    return first;
  }

  // Bytes taken by objects so far.
  size_t bytesUsed() const;

 private:
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    size_t size = 0;
    size_t used = 0;
  };
  struct Destructor {
    void* object;
    void (*destroy)(void*);
  };

  void* allocate(size_t size, size_t align);
  void destroyAll();

  std::vector<Chunk> chunks_;
  std::vector<Destructor> destructors_;
};

}  // namespace kx
