// A small emitter drawn by the GLES2 renderer after three quarters of a second: additive sparks from a
// picture file rising and falling back over a dark backdrop, and a radial emitter from an inline picture
// circling and spinning beside it, half faded by its parent's opacity.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/particles/Emitter.h"
#include "engine/render/FillNode.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace {

class EmitterGolden : public golden::GoldenScene {
 protected:
  void SetUp() override {
    GoldenScene::SetUp();
    engine::Assets::shared().setSearchPaths({(testing_support::sourceDir() / "tests/fixtures").string()});
  }
  void TearDown() override {
    GoldenScene::TearDown();
    engine::Assets::shared().reset();
  }
};

TEST_F(EmitterGolden, SparksAndACirclingInlinePicture) {
  scene().addChild(engine::FillNode::create({20, 24, 40, 255}, {float(golden::kWidth), float(golden::kHeight)}));
  engine::Random sparkRandom(21), ringRandom(22);

  auto sparks = engine::Emitter::create("particles/spark.plist");
  ASSERT_TRUE(sparks);
  sparks->setRandom(sparkRandom);
  sparks->setPosition(50, 20);
  scene().addChild(sparks);

  auto faded = engine::Node::create();
  faded->setCascadeOpacityEnabled(true);
  faded->setOpacity(128);
  scene().addChild(faded);
  auto ring = engine::Emitter::create("particles/inline.plist");
  ASSERT_TRUE(ring);
  engine::EmitterConfig circling = ring->config();
  circling.mode = engine::EmitterMode::Radial;
  circling.maxRadius = 28;
  circling.minRadius = 8;
  circling.rotatePerSecond = 180;
  circling.angleVariance = 180;
  circling.life = 1.5f;
  circling.maxParticles = 24;
  circling.rotationEnd = 180;
  auto circle = engine::Emitter::createWithConfig(circling, ring->texture());
  circle->setRandom(ringRandom);
  circle->setPosition(118, 48);
  faded->addChild(circle);

  app_->step(44);
  const engine::Image image = frame();
  EXPECT_GT(sparks->particleCount(), 20u);
  EXPECT_GT(circle->particleCount(), 10u);
  // Additive sparks brighten the backdrop just above the emitter.
  const engine::Color4B above = pixelAt(image, 50, 30);
  EXPECT_GT(above.r, 120);
  EXPECT_EQ(pixelAt(image, 2, 90), (engine::Color4B{20, 24, 40, 255}));
  golden::expectMatchesGolden(image, "particles_sparks_ring");
}

}  // namespace
