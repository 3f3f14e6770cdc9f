// A running scene with one node in it, stepped in fixed frames, for the action tests.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/RunningScene.h"

namespace action_tests {

class ActionTest : public testing::Test {
 protected:
  void SetUp() override { node = stage.addNode(10, 20); }

  testing_support::RunningScene stage;
  engine::Application& app = stage.app;
  engine::RefPtr<engine::Scene>& scene = stage.scene;
  engine::RefPtr<engine::Node> node;
};

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace action_tests
