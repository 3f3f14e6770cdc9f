/*
 * Renders nodes into an offscreen target and checks the passes recorded, how long the target lives
 * and what the visited nodes are told. Rendering goes between begin and end, which open and close
 * a pass of its own; the node's sprite then shows the target's texture when the scene is drawn.
 * The target belongs with its texture, so it can outlive the node that made it.
 */
#include "engine/render/RenderTextureNode.h"

#include <gtest/gtest.h>

#include "engine/render/FillNode.h"
#include "tests/engine/render/RecordingScene.h"

namespace {

using namespace engine;

class RenderTextureNodeTest : public recording::RecordingScene {};

TEST_F(RenderTextureNodeTest, DrawsANodeIntoItsOwnPassAndShowsTheTargetUpright) {
  auto target = RenderTextureNode::create(854, 480);
  ASSERT_TRUE(target);
  const auto& info = recorder().targets().at(target->target());
  EXPECT_TRUE(info.depthStencil);
  EXPECT_EQ(target->texture()->id(), info.texture);
  EXPECT_TRUE(target->sprite()->isFlippedY());

  auto world = Node::create();
  world->setScale(2);
  world->addChild(FillNode::create({255, 0, 0, 255}, {10, 10}));
  // The capture runs during the update inside frame(). The world is never added to the scene, so
  // its fill can only appear in the offscreen pass.
  scene_->schedule("capture", 0, [&](float) {
    target->begin();
    target->render(world.get());
    target->end();
  });
  scene_->addChild(target);
  const auto& draws = frame();

  ASSERT_EQ(recorder().passes().size(), 2u);
  EXPECT_EQ(recorder().passes()[0].desc.target, target->target());  // begun in the update, before the screen
  EXPECT_EQ(recorder().passes()[0].desc.viewSize, Size(854, 480));
  EXPECT_EQ(recorder().passes()[0].desc.clearColorValue, Color4F(0, 0, 0, 0));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].pass, 0u);
  // The 10 x 10 fill doubled by the world's scale.
  EXPECT_EQ(RecordingRenderer::bounds(draws[0].command), Rect(0, 0, 20, 20));  // the node's own transform
  EXPECT_EQ(draws[1].command.texture, info.texture);
  EXPECT_EQ(recorder().unbalancedPasses(), 0u);
}

TEST_F(RenderTextureNodeTest, TheTargetLivesWhileItsTextureIsHeldAndUnbalancedBeginsAreClosed) {
  auto target = RenderTextureNode::create(16, 16, false);
  ASSERT_TRUE(target);
  EXPECT_FALSE(recorder().targets().at(target->target()).depthStencil);
  // This sprite holds a reference to the texture, which alone keeps the target alive once the node
  // is gone.
  auto copy = ImageNode::createWithTexture(RefPtr<Texture>(target->texture()));
  target->end();  // nothing open: ignored
  // Left without an end on purpose: the node is dropped with its pass open, and the frame stepped
  // below must still count no unbalanced pass.
  target->begin(std::nullopt);
  target.reset();
  EXPECT_EQ(recorder().targets().size(), 1u);  // a copy still shows it
  copy.reset();
  EXPECT_TRUE(recorder().targets().empty());
  app_.step(1);
  EXPECT_EQ(recorder().unbalancedPasses(), 0u);
  EXPECT_FALSE(RenderTextureNode::create(0, 16));
}

// Notes whether each visit was a still of the frame.
class StillWatcher : public Node {
 public:
  // Note the flag before passing the visit on, one entry per visit.
  void visit(DrawContext& context, const Mat4& parentTransform) override {
    stills.push_back(context.still);
    Node::visit(context, parentTransform);
  }
  std::vector<bool> stills;
};

TEST_F(RenderTextureNodeTest, AStillOfTheFrameIsVisitedAsSuchAndAPlainRenderIsNot) {
  auto target = RenderTextureNode::create(32, 32);
  ASSERT_TRUE(target);
  auto world = makeRef<StillWatcher>();
  target->begin();
  target->render(world.get());
  target->renderStill(world.get());
  target->end();
  scene_->addChild(world);
  frame();
  // In order: the plain render, the still, then the ordinary visit by the scene's frame.
  EXPECT_EQ(world->stills, (std::vector<bool>{false, true, false}));
}

}  // namespace
