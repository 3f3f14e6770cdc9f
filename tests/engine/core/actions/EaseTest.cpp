/*
 * Checks the ease() curves as pure functions of a progress from 0 to 1. A table holds the expected
 * value at the half for every listed curve, and a loop tests both ends and that middle, so a new
 * curve needs just a new row.
 */
#include "engine/core/actions/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::EaseType;

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassTheirKnownMiddles) {
  struct Case {
    EaseType type;
    const char* name;
    float middle;  // the value at t = 0.5
  };
  // For example, In at rate 2 gives 0.5^2 = 0.25, Out gives 0.5^(1/2), and ExponentialIn gives
  // 2^-5 = 0.03125. Back and elastic curves leave the range 0 to 1 on purpose.
  const Case cases[] = {
      {EaseType::In, "in (rate 2)", 0.25f},
      {EaseType::Out, "out (rate 2)", std::sqrt(0.5f)},
      {EaseType::InOut, "in-out (rate 2)", 0.5f},
      {EaseType::SineIn, "sine in", 1.0f - std::sqrt(0.5f)},
      {EaseType::SineOut, "sine out", std::sqrt(0.5f)},
      {EaseType::SineInOut, "sine in-out", 0.5f},
      {EaseType::ExponentialIn, "exponential in", 0.03125f},
      {EaseType::ExponentialOut, "exponential out", 0.96875f},
      {EaseType::ExponentialInOut, "exponential in-out", 0.5f},
      {EaseType::BackIn, "back in", -0.0876975f},
      {EaseType::BackOut, "back out", 1.0876975f},
      {EaseType::BackInOut, "back in-out", 0.5f},
      {EaseType::ElasticIn, "elastic in", -0.015625f},
      {EaseType::ElasticOut, "elastic out", 1.015625f},
      {EaseType::ElasticInOut, "elastic in-out", 0.5f},
      {EaseType::BounceIn, "bounce in", 0.234375f},
      {EaseType::BounceOut, "bounce out", 0.765625f},
      {EaseType::BounceInOut, "bounce in-out", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(engine::ease(c.type, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::ease(c.type, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::ease(c.type, 0.5f), c.middle, 1e-5f);
  }
  // The third argument replaces the rate of 2 used in the table: 0.5^3 = 0.125.
  EXPECT_NEAR(engine::ease(EaseType::In, 0.5f, 3.0f), 0.125f, 1e-6f);
  // The bounce lands on the floor at the end of its first arc.
  EXPECT_NEAR(engine::ease(EaseType::BounceOut, 1.0f / 2.75f), 1.0f, 1e-5f);
}

}  // namespace
