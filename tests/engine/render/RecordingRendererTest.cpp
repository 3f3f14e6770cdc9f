/*
 * Drives the recording renderer directly, without a scene, and reads back what it noted. Passes
 * may nest: they are listed in the order they begin, and a draw belongs to the innermost pass open
 * at that moment. The record covers one frame, from beginFrame to endFrame, whereas textures,
 * targets and programs stay until they are destroyed.
 */
#include "engine/render/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::RecordingRenderer;

// Three corners are enough to give bounds of 4 x 2 starting at (x, y).
engine::DrawCommand quad(engine::TextureId texture, float x, float y) {
  engine::DrawCommand command;
  command.texture = texture;
  for (engine::Vec2 p : {engine::Vec2(x, y), engine::Vec2(x + 4, y), engine::Vec2(x, y + 2)}) {
    command.vertices.push_back({p, {}, {}});
  }
  return command;
}

TEST(RecordingRenderer, KeepsTheLastFrameWithNestedPassesInOrder) {
  RecordingRenderer renderer;
  const engine::TargetId target = renderer.createTarget(854, 480, true);
  const engine::TextureId picture = renderer.createTexture(8, 8, nullptr);
  ASSERT_NE(target, 0u);
  EXPECT_NE(renderer.targetTexture(target), picture);

  renderer.beginFrame();
  renderer.beginPass({});
  renderer.draw(quad(picture, 0, 0));
  engine::PassDesc offscreen;
  offscreen.target = target;
  renderer.beginPass(offscreen);  // begun from inside the frame, e.g. by an action
  renderer.draw(quad(picture, 10, 10));
  renderer.endPass();
  // The inner pass has ended, so its target's texture can be drawn as a picture in the outer pass,
  // which resumes here.
  renderer.draw(quad(renderer.targetTexture(target), 20, 20));
  renderer.endPass();
  renderer.endFrame();

  ASSERT_EQ(renderer.passes().size(), 2u);
  EXPECT_EQ(renderer.passes()[1].desc.target, target);
  // One pass was already open when this one began, hence depth 1.
  EXPECT_EQ(renderer.passes()[1].depth, 1u);
  ASSERT_EQ(renderer.draws().size(), 3u);
  EXPECT_EQ(renderer.draws()[0].pass, 0u);
  EXPECT_EQ(renderer.draws()[1].pass, 1u);
  EXPECT_EQ(renderer.draws()[2].pass, 0u);
  // The third draw used the target's texture, which has an id of its own.
  EXPECT_EQ(renderer.drawsWithTexture(picture).size(), 2u);
  EXPECT_EQ(RecordingRenderer::bounds(renderer.draws()[1].command), engine::Rect(10, 10, 4, 2));
  EXPECT_EQ(renderer.unbalancedPasses(), 0u);

  // The next frame replaces the record; an unclosed pass is counted.
  renderer.beginFrame();
  renderer.beginPass({});
  renderer.endFrame();
  EXPECT_TRUE(renderer.draws().empty());
  EXPECT_EQ(renderer.unbalancedPasses(), 1u);
}

TEST(RecordingRenderer, TracksTexturesTargetsAndPrograms) {
  RecordingRenderer renderer;
  // A texture without area is refused, and id 0 signals that.
  EXPECT_EQ(renderer.createTexture(0, 4, nullptr), 0u);
  const uint8_t pixels[16] = {};
  const engine::TextureId texture = renderer.createTexture(2, 2, pixels);
  EXPECT_TRUE(renderer.textures().at(texture).hasPixels);
  EXPECT_TRUE(renderer.updateTexture(texture, 1, 1, 1, 1, pixels));
  // Column 1 plus a width of 2 reaches 3, past the texture's width of 2; the update before it ends
  // exactly at the edge.
  EXPECT_FALSE(renderer.updateTexture(texture, 1, 1, 2, 1, pixels));
  renderer.destroyTexture(texture);
  EXPECT_FALSE(renderer.updateTexture(texture, 0, 0, 1, 1, pixels));

  const engine::TargetId target = renderer.createTarget(16, 16, false);
  renderer.destroyTarget(target);
  EXPECT_TRUE(renderer.targets().empty());
  // The target's own texture must go with it, as nothing else is left in the list.
  EXPECT_TRUE(renderer.textures().empty());

  // The refused program is not counted, which leaves a count of 1 below.
  EXPECT_EQ(renderer.createProgram("", "void main() {}"), 0u);
  EXPECT_GE(renderer.createProgram("void main() {}", "void main() {}"), engine::programs::kFirstCustom);
  EXPECT_EQ(renderer.programCount(), 1u);
}

}  // namespace
