#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"
#include "engine/render/RenderTextureNode.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StencilClip.h"
#include "tests/engine/render/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::BlendFunc;
using engine::Color3B;
using engine::Color4B;
using engine::FillNode;
using engine::ImageNode;

class GoldenImage : public golden::GoldenScene {};

TEST_F(GoldenImage, SpritesFlippedAndTinted) {
  scene().addChild(FillNode::create({40, 40, 48, 255}));
  auto arrow = arrowTexture();
  struct {
    bool flipX, flipY;
    Color3B tint;
    uint8_t opacity;
  } sprites[] = {{false, false, {255, 255, 255}, 255},
                 {true, false, {255, 255, 255}, 255},
                 {false, true, {128, 128, 255}, 255},
                 {true, true, {255, 255, 255}, 128}};
  for (int i = 0; i < 4; ++i) {
    auto sprite = ImageNode::createWithTexture(arrow);
    sprite->setPosition(20.0f + 40.0f * i, 48);
    sprite->setFlippedX(sprites[i].flipX);
    sprite->setFlippedY(sprites[i].flipY);
    sprite->setColor(sprites[i].tint);
    sprite->setOpacity(sprites[i].opacity);
    scene().addChild(sprite);
  }
  // A sub-rectangle (the yellow corner) scaled up, as part sprites cut from a sheet are.
  auto corner = ImageNode::createWithTexture(arrow, {0, 0, 8, 8});
  corner->setPosition(80, 80);
  corner->setScale(2);
  scene().addChild(corner);

  const engine::Image image = frame();
  // The yellow corner is top left as drawn, top right mirrored, bottom left flipped upside down.
  EXPECT_EQ(pixelAt(image, 6, 58), Color4B(255, 230, 0, 255));
  EXPECT_EQ(pixelAt(image, 73, 58), Color4B(255, 230, 0, 255));
  EXPECT_EQ(pixelAt(image, 86, 38).b, 0);          // flipped upside down: yellow at the bottom, tinted
  EXPECT_EQ(renderer().drawCallsLastFrame(), 2u);  // the backdrop, then every sprite of one texture
  golden::expectMatchesGolden(image, "sprite_flip_tint");
}

TEST_F(GoldenImage, FourBlendModesOverABackground) {
  scene().addChild(FillNode::create({220, 220, 220, 255}, {float(golden::kWidth), 48}));
  auto dark = FillNode::create({30, 60, 160, 255}, {float(golden::kWidth), 48});
  dark->setPosition(0, 48);
  scene().addChild(dark);
  auto disc = discTexture(36, {255, 140, 0});
  const BlendFunc blends[] = {BlendFunc::premultiplied(), BlendFunc::additive(), BlendFunc::nonPremultiplied(),
                              BlendFunc{BlendFunc::kOneMinusDstColor, BlendFunc::kOne}};  // custom: screen
  for (int i = 0; i < 4; ++i) {
    auto sprite = ImageNode::createWithTexture(disc);
    sprite->setPosition(20.0f + 40.0f * i, 48);
    sprite->setBlendFunc(blends[i]);
    scene().addChild(sprite);
  }
  const engine::Image image = frame();
  EXPECT_EQ(renderer().drawCallsLastFrame(), 5u);  // one backdrop batch, then one per blend change
  golden::expectMatchesGolden(image, "blend_modes");
}

TEST_F(GoldenImage, InvertedStencilClipWithAlphaThreshold) {
  const Color4B bands[] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}};
  for (int i = 0; i < 4; ++i) {
    auto band = FillNode::create(bands[i], {40, float(golden::kHeight)});
    band->setPosition(40.0f * i, 0);
    scene().addChild(band);
  }
  auto hole = ImageNode::createWithTexture(discTexture(32, {255, 255, 255}));
  hole->setPosition(80, 48);
  hole->setScale(2.5f);
  auto stencil = engine::Node::create();
  stencil->addChild(hole);
  auto clip = engine::StencilClip::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(FillNode::create({0, 0, 0, 200}));
  scene().addChild(clip);

  const engine::Image image = frame();
  // The hole is where the disc's alpha exceeds one half: within a quarter of its 80-unit side.
  EXPECT_EQ(pixelAt(image, 80 - 17, 48), Color4B(40, 200, 40, 255));
  EXPECT_EQ(pixelAt(image, 80 + 17, 48), Color4B(40, 40, 200, 255));
  EXPECT_LT(pixelAt(image, 80 + 22, 48).b, 60);  // past the threshold: darkened
  EXPECT_LT(pixelAt(image, 5, 5).r, 60);
  golden::expectMatchesGolden(image, "stencil_inverted");
}

TEST_F(GoldenImage, OffscreenTargetBegunInAnUpdateAndDrawnBackFlipped) {
  scene().addChild(FillNode::create({40, 40, 48, 255}));
  auto target = engine::RenderTextureNode::create(80, 48);
  ASSERT_TRUE(target);
  auto content = FillNode::create({20, 120, 120, 255}, {80, 48});
  auto arrow = ImageNode::createWithTexture(arrowTexture());
  arrow->setPosition(24, 24);
  content->addChild(arrow);
  // The target is drawn from inside a scheduled update, before the frame's visit.
  engine::Node* capture = content.get();
  engine::RenderTextureNode* rt = target.get();
  scene().schedule("capture", 0, [rt, capture](float) {
    rt->begin();
    rt->render(capture);
    rt->end();
  });
  target->setPosition(40, 48);  // its own sprite shows the picture upright
  scene().addChild(target);
  auto raw = ImageNode::createWithTexture(engine::RefPtr<engine::Texture>(target->texture()));
  raw->setPosition(120, 48);  // the texture as GL holds it: upside down
  scene().addChild(raw);

  const engine::Image image = frame();
  // The arrow's yellow corner: top left in the upright copy, bottom left in the raw texture.
  EXPECT_EQ(pixelAt(image, 12, 58), Color4B(255, 230, 0, 255));
  EXPECT_EQ(pixelAt(image, 92, 38), Color4B(255, 230, 0, 255));
  golden::expectMatchesGolden(image, "offscreen_flipped");

  const auto pixels = target->readPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixelAt(*pixels, 12, 34), Color4B(255, 230, 0, 255));  // read back upright
}

class GoldenBlur : public golden::GoldenScene {
 protected:
  // Black and white stripes 4 texels wide, drawn blurred on the left and sharp on the right.
  engine::Image drawStripes(engine::RefPtr<engine::ShaderProgram> blur) {
    engine::Image stripes;
    stripes.width = stripes.height = 64;
    stripes.rgba.resize(64 * 64 * 4);
    for (size_t i = 0; i < stripes.rgba.size(); i += 4) {
      const bool white = ((i / 4) % 64 / 4) % 2 == 0;
      for (size_t c = 0; c < 3; ++c) stripes.rgba[i + c] = white ? 255 : 0;
      stripes.rgba[i + 3] = 255;
    }
    auto texture = textureOf(stripes);
    blur->setUniform("resolution", engine::Vec2(64, 64));
    blur->setUniform("blurRadius", 4.0f);
    blur->setUniform("sampleNum", 4.0f);
    auto blurred = ImageNode::createWithTexture(texture);
    blurred->setProgram(blur);
    blurred->setPosition(40, 48);
    scene().addChild(blurred);
    auto sharp = ImageNode::createWithTexture(texture);
    sharp->setPosition(120, 48);
    scene().addChild(sharp);
    return frame();
  }
};

TEST_F(GoldenBlur, ShippedBlurShader) {
  engine::Assets::shared().setSearchPaths({(testing_support::sourceDir() / "engine/render/resources").string()});
  engine::LogCapture log;
  auto blur = engine::ShaderProgram::blur();
  ASSERT_TRUE(blur);
  const engine::Image image = drawStripes(blur);
  EXPECT_TRUE(log.lines().empty()) << log.lines().at(0);
  const Color4B inside = pixelAt(image, 40, 48);
  EXPECT_GT(inside.r, 60);  // stripes smeared into grey
  EXPECT_LT(inside.r, 200);
  golden::expectMatchesGolden(image, "blur");
  engine::Assets::shared().reset();
}

TEST_F(GoldenBlur, ContentShaderThatDoesNotCompileFallsBackToTheBuiltInBlur) {
  testing_support::TempDir content;
  content.write("shader/blur.fsh", std::string("void main() { gl_FragColor = texture2D(CC_Texture0, v_uv); }\n"));
  engine::Assets::shared().setSearchPaths({content.str()});
  engine::LogCapture log;
  auto blur = engine::ShaderProgram::blur();
  ASSERT_TRUE(blur);
  EXPECT_TRUE(log.contains("does not compile"));
  EXPECT_TRUE(log.contains("using the built-in blur in place of shader/blur.fsh"));
  golden::expectMatchesGolden(drawStripes(blur), "blur");
  engine::Assets::shared().reset();
}

}  // namespace
