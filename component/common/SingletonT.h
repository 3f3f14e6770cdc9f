// Process-lifetime singletons of the framework and game managers. An instance is made on first use and
// lives until the process ends; tests start from a fresh one through resetInstance().
#pragma once

#include <memory>

namespace kx {

template <class T>
class SingletonT {
 public:
  static T& getInstance() {
    std::unique_ptr<T>& instance = slot();
    if (!instance) instance.reset(new T());
    return *instance;
  }

  static bool hasInstance() { return slot() != nullptr; }

  // Destroys the instance; the next getInstance() makes a new one. Tests only: nothing in the game
  // keeps a manager from one run to the next through this.
  static void resetInstance() { slot().reset(); }

 protected:
  SingletonT() = default;
  ~SingletonT() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace kx
