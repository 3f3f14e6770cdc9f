// After-images: the still, additive, alpha-tested copy of an object's frame one below it, tinted with its
// after-image colour, fading over n tenths of a second (2 s for n below 1); the colour text of the hero
// table; and the objects that leave none.
#include <gtest/gtest.h>

#include <optional>

#include "component/camera/SceneNode.h"
#include "engine/render/RecordingRenderer.h"
#include "game/object/AfterImage.h"
#include "tests/game/object/ObjectMakersFixture.h"

namespace {

using fighter_test::Placement;
using moq::AfterImage;
using moq::FightObject;

class AfterImageTest : public makers_test::ObjectMakersFixture {
 protected:
  AfterImageTest() { enemyRow(0, 100); }

  // The after-images under the world root.
  std::vector<kx::SceneNode*> afterImages() { return standing<kx::SceneNode>(); }
};

// At 60 frames a second a tenth lasts 6 frames, so n = 5 gives 30 frames and n = 20 gives 120; 0
// and -3 fall back to two seconds, also 120.
TEST_F(AfterImageTest, AnAfterImageFadesOverTenthsOfASecondAndTwoSecondsWhenAskedForNone) {
  struct Case {
    int tenths;
    int frames;
  };
  for (const Case c : {Case{0, 120}, Case{20, 120}, Case{5, 30}, Case{-3, 120}}) {
    SCOPED_TRACE(testing::Message() << "n = " << c.tenths);
    freshLevel();
    engine::RefPtr<FightObject> fighter = makeFighter();
    frames(2);
    fighter->createAndAddObjectShadow(c.tenths);
    EXPECT_EQ(hooks_->afterImages.back(), c.tenths);
    // The call only asks for the image; it joins the world during the next frame.
    EXPECT_TRUE(afterImages().empty());
    frame();
    ASSERT_EQ(afterImages().size(), 1u);
    // With the frame that brought the image in, this makes the full count: it still stands, nearly
    // transparent, and two frames later it is gone.
    frames(c.frames - 1);
    EXPECT_EQ(afterImages().size(), 1u);
    EXPECT_LT(afterImages()[0]->opacity(), 20);
    frames(2);
    EXPECT_TRUE(afterImages().empty());
  }
}

TEST_F(AfterImageTest, AnAfterImageIsAStillAdditiveAlphaTestedCopyOneBelowTheObjectInItsColour) {
  Placement left;
  left.ex[0] = 0;
  engine::RefPtr<FightObject> fighter = makeFighter(left);
  frames(2);
  fighter->height = -30;
  fighter->afterImageColor = {255, 128, 0, 200};
  // An action and an entry other than those the fighter returns to below, so a copy that followed
  // the fighter would show.
  fighter->setObjectActionID(fighter_test::Die);
  fighter->clip()->setSequenceID(1);
  fighter->createAndAddObjectShadow(10);
  frame();
  ASSERT_EQ(afterImages().size(), 1u);
  kx::SceneNode& image = *afterImages()[0];
  // The image stands at the fighter's ground position; the height goes to the player inside it,
  // where -30 becomes 30 up because heights count downwards and node y counts upwards.
  EXPECT_EQ(image.mapPosition, fighter->position);
  EXPECT_EQ(image.localZOrder(), fighter->localZOrder() - 1);
  EXPECT_EQ(image.position(), kx::CameraManager::getInstance().screenPosition(fighter->position));
  EXPECT_EQ(image.color(), engine::Color3B(255, 128, 0));
  // The alpha of the after-image colour is the opacity the fade starts from.
  EXPECT_EQ(image.opacity(), 200);
  ASSERT_EQ(image.children().size(), 1u);
  auto* copy = dynamic_cast<kx::AniPlayer*>(image.children()[0].get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position(), engine::Vec2(0, 30));
  kx::BaseAniPlayer* still = copy->getInnerPlayer();
  EXPECT_EQ(still->getPlayState(), kx::AniPlayStateStop);
  EXPECT_EQ(still->getActionID(), fighter_test::Die);
  EXPECT_EQ(still->getSequenceID(), 1);
  EXPECT_TRUE(still->isFlippedX());

  // It stays on that frame while the fighter plays on, and draws through the alpha test, added.
  fighter->setObjectActionID(fighter_test::Stand);
  // Ten frames are well inside the 60 that n = 10 lasts, so the image, and with it the raw pointer
  // to its inner player, is still there.
  frames(10);
  EXPECT_EQ(still->getActionID(), fighter_test::Die);
  EXPECT_EQ(still->getSequenceID(), 1);
  auto& renderer = dynamic_cast<engine::RecordingRenderer&>(app_.renderer());
  int stillDraws = 0;
  for (const engine::RecordingRenderer::Draw& draw : renderer.draws())
    if (draw.command.program == engine::programs::kAlphaTest) {
      EXPECT_EQ(draw.command.blend, engine::BlendFunc::additive());
      ++stillDraws;
    }
  // Just one draw uses the alpha test: the copy's, not the fighter's own.
  EXPECT_EQ(stillDraws, 1);
}

TEST_F(AfterImageTest, AnObjectWithoutAnAnimationOrGoneBeforeTheTurnLeavesNone) {
  Placement missing;
  // Class 1 picks "nothing", a name with no animation behind it, so this fighter has no player to
  // copy.
  missing.classIndex = 1;
  std::vector<engine::RefPtr<FightObject>> fighters = makeLevel({missing, Placement{}}, {"fighter", "nothing"});
  frames(2);
  ASSERT_EQ(fighters[0]->getAniPlayer(), nullptr);
  fighters[0]->createAndAddObjectShadow(0);
  fighters[1]->createAndAddObjectShadow(0);
  // Removed after asking but before the frame in which the image would join, so the request has to
  // cope with an object that has left the world.
  fighters[1]->removeFromParent();
  frame();
  EXPECT_TRUE(afterImages().empty());
}

// The text holds alpha first while Color4B takes it last: 0x80FF8000 splits into alpha 128, red
// 255, green 128, blue 0. 4278190335 is 0xFF0000FF in decimal. "0" is a real colour, fully
// transparent black, unlike the texts that give no value: empty, a bare prefix, a word, a negative
// number, or one wider than 32 bits.
TEST_F(AfterImageTest, TheColourIsANumberInTextReadAsAlphaRedGreenBlue) {
  struct Case {
    const char* text;
    std::optional<engine::Color4B> colour;
  };
  const Case cases[] = {
      {"0x80FF8000", engine::Color4B(255, 128, 0, 128)},
      {" 0XFF0000FF ", engine::Color4B(0, 0, 255, 255)},
      {"4278190335", engine::Color4B(0, 0, 255, 255)},
      {"0", engine::Color4B(0, 0, 0, 0)},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"red", std::nullopt},
      {"0x1FFFFFFFF", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AfterImage::colourOfText(c.text), c.colour);
  }
}

TEST_F(AfterImageTest, TheHeroTakesItsColourFromItsRowOfTheHeroTable) {
  data_.setString(moq::GDT_Hero, 2, 13, "0x40102030");
  // Chosen before the fighter is made, since its colour is checked straight after the making with
  // no frame run between.
  heroRecord().heroRow = 2;
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  engine::RefPtr<FightObject> fighter = makeFighter(hero);
  EXPECT_EQ(fighter->afterImageColor, engine::Color4B(0x10, 0x20, 0x30, 0x40));
}

}  // namespace
