// The clip player drawn by the real GLES2 renderer: one frame of mirrored, turned and styled parts, as
// authored and mirrored, compared with a checked-in picture.
#include <gtest/gtest.h>

#include "component/editorData/ClipAniPlayer.h"
#include "engine/core/Assets.h"
#include "engine/render/FillNode.h"
#include "tests/component/editorData/AniPlayerFixture.h"
#include "tests/engine/render/GoldenScene.h"
#include "tools/content/ContentTool.h"

namespace {

// An asymmetric 16 x 12 arrow: red body, a yellow block in its top left corner, a green column on its
// right, so every mirror and turn shows.
engine::Image arrow() {
  engine::Image image;
  image.width = 16;
  image.height = 12;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const engine::Color4B c = x >= 12          ? engine::Color4B(0, 200, 0, 255)
                                : x < 5 && y < 4 ? engine::Color4B(255, 230, 0, 255)
                                                 : engine::Color4B(220, 30, 30, 255);
      image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

class ClipAniPlayerGolden : public golden::GoldenScene {
 protected:
  ani_test::AnimationContent content_;
};

TEST_F(ClipAniPlayerGolden, MirroredTurnedAndStyledParts) {
  const auto source = engine::Assets::readFileAt(
      (testing_support::sourceDir() / "tests/fixtures/animation/ANIMATION/golden.actor.json").string());
  ASSERT_TRUE(source);
  content_.addAnimation("golden", content::buildSource("ANIMATION/golden.actor", {source->begin(), source->end()}));
  content_.addPicture("arrow.png", arrow());

  scene().addChild(engine::FillNode::create({40, 40, 48, 255}));
  for (bool flipped : {false, true}) {
    auto player = kx::ClipAniPlayer::create("golden", 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
    ASSERT_TRUE(player);
    player->setFlippedX(flipped);
    player->setPosition(flipped ? 120 : 40, 48);
    scene().addChild(player);
  }
  // The picture keeps the animation's own folder company.
  golden::expectMatchesGolden(frame(), "../fixtures/animation/clip_frame");
}

}  // namespace
