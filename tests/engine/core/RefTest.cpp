/*
 * Checks the intrusive count behind RefPtr and WeakRef: strong holders share it and the last one
 * destroys the object, while weak holders only observe. Counted reports its destruction through an
 * int owned by the test, which stays readable afterwards.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Counted : engine::Ref {
  explicit Counted(int* destroyed_) : destroyed(destroyed_) {}
  ~Counted() override { ++*destroyed; }
  int* destroyed;
};

TEST(Ref, StrongHoldersShareOneCountAndTheLastOneDestroys) {
  int destroyed = 0;
  engine::RefPtr<Counted> a = engine::makeRef<Counted>(&destroyed);
  EXPECT_EQ(a->referenceCount(), 1u);
  {
    engine::RefPtr<Counted> b = a;
    // A pointer to the base class joins the same count, making three with a and b.
    engine::RefPtr<engine::Ref> base = b;
    EXPECT_EQ(a->referenceCount(), 3u);
    // A move hands the reference over: b ends up empty and the count stays at 3.
    engine::RefPtr<Counted> moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->referenceCount(), 3u);
  }
  EXPECT_EQ(a->referenceCount(), 1u);
  a = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(Ref, WeakHoldersSeeTheObjectGoAndOutliveIt) {
  int destroyed = 0;
  engine::RefPtr<Counted> strong = engine::makeRef<Counted>(&destroyed);
  engine::WeakRef<Counted> weak(strong);
  engine::WeakRef<Counted> copy = weak;
  engine::WeakRef<Counted> moved = std::move(copy);
  EXPECT_EQ(weak.get(), strong.get());
  EXPECT_EQ(moved.lock().get(), strong.get());
  EXPECT_EQ(strong->referenceCount(), 1u);  // weak holders do not keep it alive
  strong.reset();
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(moved.get(), nullptr);
  // Locking after the object is gone gives an empty pointer.
  EXPECT_FALSE(moved.lock());
  weak.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
