/*
 * Checks that the singleton is built on first use, stays the same object and is built anew after a
 * reset.
 */
#include "component/common/SingletonT.h"

#include <gtest/gtest.h>

namespace {

struct Counter : kx::SingletonT<Counter> {
  // Static, so it survives resetInstance and counts constructions across instances; the test
  // compares against a starting value.
  static inline int constructed = 0;
  Counter() { ++constructed; }
  int value = 0;
};

TEST(SingletonT, CreatedOnFirstUseAndResetForTests) {
  Counter::resetInstance();
  const int before = Counter::constructed;
  EXPECT_FALSE(Counter::hasInstance());
  Counter::getInstance().value = 5;
  EXPECT_EQ(Counter::constructed, before + 1);
  EXPECT_EQ(&Counter::getInstance(), &Counter::getInstance());
  EXPECT_EQ(Counter::getInstance().value, 5);
  EXPECT_EQ(Counter::constructed, before + 1);

  Counter::resetInstance();
  EXPECT_FALSE(Counter::hasInstance());
  EXPECT_EQ(Counter::getInstance().value, 0);
  EXPECT_EQ(Counter::constructed, before + 2);
}

}  // namespace
