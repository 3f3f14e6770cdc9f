// The emitter node on the recording renderer: loading an effect file with its picture (from a file or
// inline), emission through the frame loop, where particles stay under each position type, the opacity
// cascade and the blend the file asks for.
#include "engine/particles/Emitter.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/particles/InlinePicture.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::BlendFunc;
using engine::Emitter;
using engine::EmitterConfig;
using engine::PositionType;
using engine::Vec2;

class EmitterTest : public recording::RecordingScene {
 protected:
  void SetUp() override {
    RecordingScene::SetUp();
    engine::Assets::shared().setSearchPaths({(testing_support::sourceDir() / "tests/fixtures").string()});
  }
  void TearDown() override {
    engine::Assets::shared().reset();
    RecordingScene::TearDown();
  }

  // The draw command of the emitter in the last frame.
  const engine::DrawCommand& emitterDraw() {
    const auto& draws = recorder().draws();
    EXPECT_EQ(draws.size(), 1u);
    return draws.back().command;
  }

  // No particle dies in these tests, so the first one is the oldest.
  Vec2 firstQuadCentre() {
    const auto& v = emitterDraw().vertices;
    return (v.at(0).position + v.at(3).position) * 0.5f;
  }

  // A steady emitter: 60 per second, living 10 s, without variances.
  static EmitterConfig steady() {
    EmitterConfig c;
    c.maxParticles = 600;
    c.life = 10;
    c.startSize = 4;
    return c;
  }

  engine::Random random_{5};
};

TEST_F(EmitterTest, LoadsAnEffectFileWithItsPictureAndEmitsAtItsRate) {
  auto emitter = Emitter::create("particles/spark.plist");
  ASSERT_TRUE(emitter);
  emitter->setRandom(random_);
  ASSERT_TRUE(emitter->texture());
  EXPECT_EQ(emitter->texture()->size(), (engine::Size{16, 16}));
  EXPECT_EQ(engine::TextureStore::shared().find("particles/spark.png"), emitter->texture());
  scene_->addChild(emitter);

  // 40 particles living 0.8 to 1.2 s: 40 / 1 s = 40 per second, so 20 after half a second, none dead yet.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(emitter->particleCount(), 20u);
  const engine::DrawCommand& draw = emitterDraw();
  EXPECT_EQ(draw.texture, emitter->texture()->id());
  EXPECT_EQ(draw.vertices.size(), 80u);
  EXPECT_EQ(draw.indices.size(), 120u);
  EXPECT_EQ(draw.blend, (BlendFunc{BlendFunc::kOne, BlendFunc::kOne}));  // the file's 770 / 1, premultiplied
}

TEST_F(EmitterTest, InlinePictureIsDecodedWhenTheNamedFileIsMissing) {
  auto emitter = Emitter::create("particles/inline.plist");
  ASSERT_TRUE(emitter);
  ASSERT_TRUE(emitter->texture());
  EXPECT_EQ(emitter->texture()->size(), (engine::Size{6, 4}));
  EXPECT_EQ(engine::TextureStore::shared().find(engine::Assets::shared().fullPath("particles/inline.plist") +
                                                "#textureImageData"),
            emitter->texture());
  ASSERT_TRUE(recorder().textures().at(emitter->texture()->id()).hasPixels);

  // The same picture, pixel by pixel: red top rows, blue bottom rows.
  const auto plist = engine::Assets::shared().readFile("particles/inline.plist");
  const std::string text(plist->begin(), plist->end());
  const size_t from = text.find("<string>H4sI") + 8;
  const auto bytes = engine::InlinePicture::decode(text.substr(from, text.find("</string>", from) - from), "t");
  ASSERT_TRUE(bytes);
  const auto image = engine::Image::decode(*bytes, "inline");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 6);
  ASSERT_EQ(image->height, 4);
  EXPECT_EQ(image->rgba[0], 255);
  EXPECT_EQ(image->rgba[2], 0);
  EXPECT_EQ(image->rgba[(3 * 6 + 5) * 4 + 2], 255);
  EXPECT_EQ(image->rgba[(3 * 6 + 5) * 4 + 0], 0);
}

TEST_F(EmitterTest, MissingOrBrokenFilesGiveNoEmitter) {
  testing_support::TempDir dir;
  dir.write("broken.plist", std::string("<plist><dict><key>maxParticles</key></dict></plist>"));
  dir.write("list.plist", std::string("<plist><array/></plist>"));
  dir.write("nopicture.plist", std::string("<plist><dict><key>textureFileName</key><string>gone.png</string>"
                                           "<key>maxParticles</key><real>3</real></dict></plist>"));
  engine::Assets::shared().addSearchPath(dir.str());
  struct Case {
    const char* path;
    const char* logged;
  } cases[] = {
      {"nowhere.plist", "nowhere.plist not found"},
      {"broken.plist", "key without a value"},
      {"list.plist", "not a dict"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture capture;
    EXPECT_FALSE(Emitter::create(c.path));
    EXPECT_TRUE(capture.contains(c.logged));
  }
  // Without its picture an effect still runs, drawn as plain squares.
  engine::LogCapture capture;
  auto plain = Emitter::create("nopicture.plist");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->texture());
  EXPECT_TRUE(capture.contains("no usable picture"));
  scene_->addChild(plain);
  frame();
  EXPECT_EQ(emitterDraw().texture, 0u);
  EXPECT_EQ(emitterDraw().vertices.size(), 12u);  // no life: every slot fills at once
}

TEST_F(EmitterTest, PositionTypeDecidesWhereParticlesStay) {
  struct Case {
    PositionType type;
    Vec2 afterEmitterMoves, afterParentMoves;  // where the first particle is drawn
  } cases[] = {
      {PositionType::Free, {100, 100}, {100, 100}},
      {PositionType::Relative, {100, 100}, {100, 140}},
      {PositionType::Grouped, {130, 100}, {130, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    auto parent = engine::Node::create();
    parent->setPosition(50, 50);
    auto emitter = Emitter::createWithConfig(steady(), nullptr);
    emitter->setPositionType(c.type);
    emitter->setPosition(50, 50);
    parent->addChild(emitter);
    scene_->addChild(parent);
    frame();
    ASSERT_EQ(emitter->particleCount(), 1u);
    EXPECT_EQ(engine::RecordingRenderer::bounds(emitterDraw()), (engine::Rect{98, 98, 4, 4}));

    emitter->setPosition(80, 50);
    frame();
    EXPECT_EQ(firstQuadCentre(), c.afterEmitterMoves);
    parent->setPosition(50, 90);
    frame();
    EXPECT_EQ(firstQuadCentre(), c.afterParentMoves);
    scene_->removeAllChildren();
  }
}

TEST_F(EmitterTest, OpacityCascadesFromTheNodeAndItsParent) {
  auto parent = engine::Node::create();
  parent->setCascadeOpacityEnabled(true);
  auto emitter = Emitter::createWithConfig(steady(), nullptr);
  parent->addChild(emitter);
  scene_->addChild(parent);
  frame();
  EXPECT_EQ(emitterDraw().vertices[0].color, (engine::Color4B{255, 255, 255, 255}));
  parent->setOpacity(0);  // as an effect that fades in starts
  frame();
  EXPECT_EQ(emitterDraw().vertices[0].color.a, 0);
  parent->setOpacity(128);
  emitter->setOpacity(128);
  frame();
  EXPECT_EQ(emitterDraw().vertices[0].color, (engine::Color4B{64, 64, 64, 64}));
}

TEST(EmitterBlend, FilePairsAreReadForPremultipliedColour) {
  struct Case {
    BlendFunc file, drawn;
  } cases[] = {
      {{BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha}, {BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha}},
      {{BlendFunc::kSrcAlpha, BlendFunc::kOne}, {BlendFunc::kOne, BlendFunc::kOne}},
      {{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha}, {BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha}},
      {{BlendFunc::kDstColor, BlendFunc::kZero}, {BlendFunc::kDstColor, BlendFunc::kZero}},
  };
  for (const Case& c : cases) EXPECT_EQ(Emitter::premultipliedBlend(c.file), c.drawn);
}

}  // namespace
