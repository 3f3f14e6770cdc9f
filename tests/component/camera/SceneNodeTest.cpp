/*
 * Checks that a SceneNode works out its position while being drawn, from its map position and the
 * camera offset, with the draw callback running first.
 */
#include "component/camera/SceneNode.h"

#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "engine/render/RecordingRenderer.h"

namespace {

using kx::CameraManager;
using kx::SceneNode;

TEST(SceneNode, PlacesItselfThroughTheCameraOffsetWhenDrawn) {
  CameraManager::resetInstance();
  CameraManager::getInstance().offsetX = 30;
  CameraManager::getInstance().offsetY = 10;
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  engine::RefPtr<SceneNode> node = SceneNode::create();
  EXPECT_TRUE(node->isCascadeColorEnabled());
  EXPECT_TRUE(node->isCascadeOpacityEnabled());
  parent->addChild(node);
  node->mapPosition = {100, 200};
  node->forcedZOrder = 7;
  std::vector<engine::Vec2> seen;
  node->drawCallback = [&](SceneNode* self) {
    seen.push_back(self->position());
    self->mapPosition.x += 1;  // runs before the node is placed
  };

  engine::RecordingRenderer renderer;
  engine::DrawContext context(renderer);
  parent->visit(context, engine::Mat4());
  // The callback has moved x to 101, so x is 101 - 30 = 71. The y axis is flipped against the 480
  // high screen: 480 - (200 - 10) = 290.
  EXPECT_EQ(node->position(), engine::Vec2(71, 290));
  EXPECT_EQ(node->localZOrder(), 7);
  EXPECT_EQ(seen, (std::vector<engine::Vec2>{{0, 0}}));

  node->setVisible(false);
  parent->visit(context, engine::Mat4());
  EXPECT_EQ(seen.size(), 1u);  // not drawn, not called

  // The setter takes effect at once, whereas the plain field above was checked after a draw.
  node->setForceZOrder(-3);
  EXPECT_EQ(node->localZOrder(), -3);
  CameraManager::resetInstance();
}

}  // namespace
