/*
 * Puts image nodes in a recorded scene, runs one frame and compares the draw commands with values
 * worked out by hand: quad position, texture coordinates, colour, blend and program. The fixture
 * supplies the scene, the textures and frame(), which steps the application and returns what that
 * step drew, so nodes must be set up and added before it is called. One test also goes through the
 * shared Assets and resets them before it draws.
 */
#include "engine/render/ImageNode.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace engine;

class ImageNodeDrawing : public recording::RecordingScene {};

TEST_F(ImageNodeDrawing, ImageNodeMapsItsRectangleWithFlipsOntoACentredQuad) {
  // A 16 x 8 rectangle from the top right quarter of a 32 x 16 texture: u from 0.5 to 1, v from 0 (top) to 0.5.
  const struct {
    bool flipX, flipY;
    Vec2 bottomLeftUv, topRightUv;
  } cases[] = {
      {false, false, {0.5f, 0.5f}, {1.0f, 0.0f}},
      {true, false, {1.0f, 0.5f}, {0.5f, 0.0f}},
      {false, true, {0.5f, 0.0f}, {1.0f, 0.5f}},
      {true, true, {1.0f, 0.0f}, {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    // Drop the previous case's sprite, or the frame would hold more than the one draw expected
    // below.
    scene_->removeAllChildren();
    auto sprite = ImageNode::createWithTexture(texture(32, 16), {16, 0, 16, 8});
    sprite->setPosition(100, 50);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene_->addChild(sprite);
    const auto& draws = frame();
    ASSERT_EQ(draws.size(), 1u);
    const DrawCommand& command = draws[0].command;
    // The position is the quad's centre: 100 - 16 / 2 = 92 and 50 - 8 / 2 = 46.
    EXPECT_EQ(RecordingRenderer::bounds(command), Rect(92, 46, 16, 8));
    ASSERT_EQ(command.vertices.size(), 4u);
    EXPECT_EQ(command.vertices[0].position, Vec2(92, 46));
    EXPECT_EQ(command.vertices[0].uv, c.bottomLeftUv) << c.flipX << c.flipY;
    // Vertex 0 is the bottom left corner and vertex 3 the top right. A flip swaps texture
    // coordinates only, as with u going from 0.5..1 to 1..0.5, while the positions stay put.
    EXPECT_EQ(command.vertices[3].uv, c.topRightUv) << c.flipX << c.flipY;
    EXPECT_EQ(command.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
  }
}

TEST_F(ImageNodeDrawing, ImageNodeTintIsPremultipliedAndCascades) {
  auto parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  auto sprite = ImageNode::createWithTexture(texture(4, 4));
  sprite->setColor({255, 0, 100});
  sprite->setBlendFunc(BlendFunc::additive());
  parent->addChild(sprite);
  scene_->addChild(parent);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  // The parent's opacity becomes the alpha, and the colour is scaled by it: 255 * 128 / 255 = 128
  // and 100 * 128 / 255 = 50.
  EXPECT_EQ(draws[0].command.vertices[0].color, Color4B(128, 0, 50, 128));
  EXPECT_EQ(draws[0].command.blend, BlendFunc::additive());
  EXPECT_EQ(draws[0].command.program, programs::kPositionTextureColor);
}

TEST_F(ImageNodeDrawing, ImageNodeProgramOverrideCarriesItsUniforms) {
  auto sprite = ImageNode::createWithTexture(texture(4, 4));
  sprite->setProgram(ShaderProgram::alphaTest(0.25f));
  scene_->addChild(sprite);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].command.program, programs::kAlphaTest);
  ASSERT_EQ(draws[0].command.uniforms.size(), 1u);
  EXPECT_EQ(draws[0].command.uniforms[0].name, "threshold");
  EXPECT_EQ(draws[0].command.uniforms[0].values[0], 0.25f);
}

TEST_F(ImageNodeDrawing, EmptyAndUnloadableImagesDrawNothing) {
  testing_support::TempDir dir;
  dir.write("vfs/broken.png", std::string("not a picture"));
  Assets::shared().setSearchPaths({dir.str()});
  EXPECT_FALSE(ImageNode::create("vfs/missing.png"));
  EXPECT_FALSE(ImageNode::create("vfs/broken.png"));
  // Reset the shared search paths while the temporary folder they name still exists.
  Assets::shared().reset();
  scene_->addChild(ImageNode::create());
  EXPECT_TRUE(frame().empty());
}

}  // namespace
