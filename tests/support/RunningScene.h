// A running scene stepped in fixed frames, for tests of what runs on nodes: actions, instant calls,
// removal during a step.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Node.h"

namespace testing_support {

struct RunningScene {
  RunningScene() : scene(engine::Scene::create()) {
    app.runWithScene(scene);
    app.step();
  }

  // A node in the scene at (x, y).
  engine::RefPtr<engine::Node> addNode(float x, float y) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(x, y);
    scene->addChild(node);
    return node;
  }

  engine::Application app;
  engine::RefPtr<engine::Scene> scene;
};

}  // namespace testing_support
