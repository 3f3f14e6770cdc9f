/*
 * Fills a mesh node with batches of its own vertices and checks that a frame turns each batch that
 * has vertices into one command, in the order added. The node's position and opacity are applied
 * to the vertices on the way.
 */
#include "engine/render/MeshNode.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RecordingScene.h"

namespace {

using namespace engine;

class MeshNodeDrawing : public recording::RecordingScene {};

TEST_F(MeshNodeDrawing, OneCommandPerBatchInNodeSpaceTintedByTheNode) {
  auto first = texture(8, 8);
  auto second = texture(8, 8);

  auto mesh = MeshNode::create();
  mesh->setPosition(100, 10);
  mesh->setOpacity(128);
  const Vec2 corners[4] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  MeshNode::Batch& ground = mesh->addBatch(first, BlendFunc::nonPremultiplied());
  MeshNode::addQuad(ground, corners, uvs, {255, 255, 255, 255});
  MeshNode::addQuad(ground, corners, uvs, {255, 255, 255, 255});
  MeshNode::Batch& other = mesh->addBatch(second);
  // Three bare vertices without indices form a batch too; its command keeps the index list empty.
  other.vertices = {{{0, 0}, {}, {200, 100, 0, 200}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
  mesh->addBatch(nullptr);  // empty batches are skipped
  scene_->addChild(mesh);

  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].command.texture, first->id());
  EXPECT_EQ(draws[0].command.blend, BlendFunc::nonPremultiplied());
  // Both quads went into the same batch, at six indices each.
  EXPECT_EQ(draws[0].command.indices.size(), 12u);
  EXPECT_EQ(draws[0].command.vertices[0].position, Vec2(100, 10));
  EXPECT_EQ(draws[0].command.vertices[0].color, Color4B(128, 128, 128, 128));
  EXPECT_EQ(draws[1].command.texture, second->id());
  EXPECT_TRUE(draws[1].command.indices.empty());
  // Only the node's opacity scales the vertex colour: 200 * 128 / 255 = 100 and 100 * 128 / 255 =
  // 50. The vertex's own alpha of 200 does not darken its colour again.
  EXPECT_EQ(draws[1].command.vertices[0].color, Color4B(100, 50, 0, 100));
}

}  // namespace
