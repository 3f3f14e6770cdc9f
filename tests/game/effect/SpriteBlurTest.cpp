// The blur sprite: its program from the content's "shader/blur.fsh" with the three uniforms kept in step
// with the sprite (the picture's size, the radius, the samples), pictures that cannot be had, and the
// program built again for a renderer made anew.
#include "game/effect/SpriteBlur.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/support/TestFiles.h"

namespace {

using moq::SpriteBlur;

class SpriteBlurTest : public recording::RecordingScene {
 protected:
  void SetUp() override {
    RecordingScene::SetUp();
    content_.write("shader/blur.fsh",
                   std::string("precision mediump float; void main() { gl_FragColor = vec4(1.0); }"));
    engine::Assets::shared().setSearchPaths({content_.str()});
  }
  void TearDown() override {
    engine::Assets::shared().reset();
    RecordingScene::TearDown();
  }
  static float uniformOf(const engine::DrawCommand& command, const std::string& name, int i = 0) {
    for (const engine::Uniform& u : command.uniforms)
      if (u.name == name) return u.values[static_cast<size_t>(i)];
    ADD_FAILURE() << "no uniform " << name;
    return -1;
  }

  testing_support::TempDir content_;
};

TEST_F(SpriteBlurTest, ItDrawsThroughTheContentsBlurWithItsOwnUniforms) {
  engine::RefPtr<SpriteBlur> sprite = SpriteBlur::createWithTexture(texture(64, 32), 3.0f, 2.0f);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getBlurRadius(), 3.0f);
  EXPECT_EQ(sprite->getBlurSampleNum(), 2.0f);
  scene_->addChild(sprite);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  const engine::DrawCommand& command = draws[0].command;
  EXPECT_GE(command.program, engine::programs::kFirstCustom);
  EXPECT_EQ(recorder().programCount(), 1u);
  EXPECT_EQ(uniformOf(command, "resolution", 0), 64.0f);
  EXPECT_EQ(uniformOf(command, "resolution", 1), 32.0f);
  EXPECT_EQ(uniformOf(command, "blurRadius"), 3.0f);
  EXPECT_EQ(uniformOf(command, "sampleNum"), 2.0f);

  sprite->setBlurRadius(6.0f);
  sprite->setBlurSampleNum(4.0f);
  // Another picture: the resolution follows it.
  sprite->setTexture(texture(16, 8));
  const auto& again = frame();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(uniformOf(again[0].command, "blurRadius"), 6.0f);
  EXPECT_EQ(uniformOf(again[0].command, "sampleNum"), 4.0f);
  EXPECT_EQ(uniformOf(again[0].command, "resolution", 0), 16.0f);

  // Two blur sprites share one program of the renderer, each with its own values.
  engine::RefPtr<SpriteBlur> other = SpriteBlur::createWithTexture(texture(8, 8), 1.0f, 1.0f);
  scene_->addChild(other);
  const auto& both = frame();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].command.program, both[1].command.program);
  EXPECT_EQ(recorder().programCount(), 1u);
  EXPECT_NE(uniformOf(both[0].command, "blurRadius"), uniformOf(both[1].command, "blurRadius"));
}

TEST_F(SpriteBlurTest, NoPictureMakesNoSprite) {
  EXPECT_FALSE(SpriteBlur::create("vfs/none.png"));
  EXPECT_FALSE(SpriteBlur::createWithTexture(nullptr, 1.0f, 1.0f));
  engine::RefPtr<SpriteBlur> sprite = engine::makeRef<SpriteBlur>();
  EXPECT_FALSE(sprite->initWithTexture(nullptr, {}));
  // A rectangle of a picture, with the default reach.
  EXPECT_TRUE(sprite->initWithTexture(texture(32, 32), {0, 0, 16, 8}));
  EXPECT_EQ(sprite->contentSize(), engine::Size(16, 8));
  EXPECT_EQ(sprite->getBlurRadius(), SpriteBlur::kDefaultRadius);
  EXPECT_EQ(sprite->getBlurSampleNum(), SpriteBlur::kDefaultSamples);
}

TEST_F(SpriteBlurTest, ARendererMadeAnewGetsTheProgramBuiltAgain) {
  engine::RefPtr<SpriteBlur> sprite = SpriteBlur::createWithTexture(texture(8, 8), 2.0f, 2.0f);
  scene_->addChild(sprite);
  frame();
  const engine::ShaderProgram* before = sprite->program();
  ASSERT_NE(before, nullptr);
  EXPECT_NE(before->id(), 0u);

  // The GL context was lost: a new renderer, and the sprite's picture uploaded to it again.
  app_.setRenderer(std::make_unique<engine::RecordingRenderer>());
  EXPECT_EQ(before->id(), 0u);
  sprite->setTexture(texture(8, 8));
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(recorder().programCount(), 1u);
  EXPECT_GE(draws[0].command.program, engine::programs::kFirstCustom);
  EXPECT_EQ(uniformOf(draws[0].command, "blurRadius"), 2.0f);
}

}  // namespace
