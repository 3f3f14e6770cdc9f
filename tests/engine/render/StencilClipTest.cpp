/*
 * Checks clipping by stencil at two levels: the commands a clip issues, and the pixels that come
 * out. A clip first clears its own stencil bit, then draws its stencil node into that bit with
 * colour off, and last draws its children with a test on it. Nested clips each use another bit,
 * and the content is tested against all the bits together, so the order of the draws matters.
 */
#include "engine/render/StencilClip.h"

#include <gtest/gtest.h>

#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/support/GoldenScene.h"

namespace {

using namespace engine;

class StencilClipCommands : public recording::RecordingScene {};

TEST_F(StencilClipCommands, ClearsItsBitWritesTheStencilThenTestsTheContent) {
  auto stencil = ImageNode::createWithTexture(texture(8, 8));
  auto clip = StencilClip::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(FillNode::create({0, 0, 0, 255}));
  scene_->addChild(clip);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 3u);

  const DrawCommand& clear = draws[0].command;
  EXPECT_FALSE(clear.colorWrite);
  EXPECT_EQ(clear.stencil.pass, StencilOp::Zero);
  // Only this clip's bit may be cleared, or a nested clip would wipe out the outer one's mask.
  EXPECT_EQ(clear.stencil.writeMask, 1);

  const DrawCommand& write = draws[1].command;
  EXPECT_FALSE(write.colorWrite);
  EXPECT_EQ(write.program, programs::kAlphaTest);
  ASSERT_EQ(write.uniforms.size(), 1u);
  EXPECT_EQ(write.uniforms[0].name, "threshold");
  EXPECT_EQ(write.uniforms[0].values[0], 0.5f);
  EXPECT_EQ(write.stencil.func, CompareFunc::Always);
  EXPECT_EQ(write.stencil.pass, StencilOp::Replace);
  EXPECT_EQ(write.stencil.ref, 1);

  const DrawCommand& content = draws[2].command;
  EXPECT_TRUE(content.colorWrite);
  EXPECT_EQ(content.stencil.func, CompareFunc::Equal);
  EXPECT_EQ(content.stencil.ref, 0);  // inverted: where the stencil did not draw
  EXPECT_EQ(content.stencil.readMask, 1);
  // The content is tested against the stencil but must not change it.
  EXPECT_EQ(content.stencil.writeMask, 0);
}

TEST_F(StencilClipCommands, NestedClipsTakeTheNextBitAndKeepTheOuterTest) {
  auto outer = StencilClip::create(ImageNode::createWithTexture(texture(8, 8)));
  outer->setInverted(true);
  auto inner = StencilClip::create(ImageNode::createWithTexture(texture(8, 8)));
  inner->addChild(FillNode::create({0, 0, 0, 255}));
  outer->addChild(inner);
  scene_->addChild(outer);
  const auto& draws = frame();
  // Clear and stencil of the outer clip, clear and stencil of the inner one, then the fill.
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[1].command.program, programs::kPositionTextureColor);  // threshold 1: no alpha test
  EXPECT_EQ(draws[2].command.stencil.writeMask, 2);                      // the inner clip clears bit 2
  EXPECT_EQ(draws[3].command.stencil.ref, 2);
  const StencilState& content = draws[4].command.stencil;
  // Both bits are read, 1 + 2 = 3. The inverted outer clip wants its bit at 0 and the inner one
  // wants 2, so the reference is 0 + 2 = 2.
  EXPECT_EQ(content.readMask, 3);
  EXPECT_EQ(content.ref, 2);  // outside the outer stencil, inside the inner one
}

TEST_F(StencilClipCommands, WithoutAStencilOnlyAnInvertedClipDrawsAndTheStencilRunsWithIt) {
  auto clip = StencilClip::create();
  clip->addChild(FillNode::create({0, 0, 0, 255}));
  scene_->addChild(clip);
  // With no stencil, a normal clip has no area to show, while an inverted one excludes nothing and
  // draws its content untested.
  EXPECT_TRUE(frame().empty());
  clip->setInverted(true);
  ASSERT_EQ(frame().size(), 1u);
  EXPECT_FALSE(frame()[0].command.stencil.enabled);

  auto stencil = Node::create();
  clip->setStencil(stencil);
  // The clip is already running, so a stencil set late is started at once; it also stops when the
  // clip leaves the scene.
  EXPECT_TRUE(stencil->isRunning());
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
}

// Reads colours from a rendered image rather than recorded commands, so the stencil states are
// checked by their effect.
class StencilClipPixels : public golden::GoldenScene {};

TEST_F(StencilClipPixels, ANormalClipInsideAnInvertedOneShowsOnlyTheirOverlap) {
  // Outer: inverted, stencil covers x < 80. Inner: normal, stencil covers y < 48. The red fill shows
  // only where x >= 80 and y < 48.
  auto left = FillNode::create({255, 255, 255, 255}, {80, 96});
  auto bottom = FillNode::create({255, 255, 255, 255}, {160, 48});
  auto outer = StencilClip::create(left);
  outer->setInverted(true);
  auto inner = StencilClip::create(bottom);
  inner->addChild(FillNode::create({255, 0, 0, 255}));
  outer->addChild(inner);
  scene().addChild(outer);
  const Image image = frame();
  EXPECT_EQ(pixelAt(image, 120, 20), Color4B(255, 0, 0, 255));
  // Inside the outer stencil, so hidden. Black here also shows that the white stencil fill leaves
  // no colour behind.
  EXPECT_EQ(pixelAt(image, 40, 20), Color4B(0, 0, 0, 255));
  // Passes the outer clip as x is 120, but y 70 lies beyond the inner stencil's 48.
  EXPECT_EQ(pixelAt(image, 120, 70), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelAt(image, 40, 70), Color4B(0, 0, 0, 255));
}

}  // namespace
