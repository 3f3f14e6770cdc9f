/*
 * Checks a player that holds one inner player and chooses its kind from the files on disk. The
 * fixture writes a clip animation, an empty skeleton companion file and a class name with no files
 * behind it, and the tests reach them by class id. Creation, forwarded settings and resets go
 * through the wrapper, and the results are read from the inner player. When the kind changes, the
 * old inner player is detached through the main task queue, so that test has to run a frame before
 * looking again.
 */
#include "component/editorData/AniPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "component/editorData/ClipAniPlayer.h"
#include "tests/component/editorData/AniPlayerFixture.h"

namespace {

using ani_test::entry;
using content::ActorFile;
using engine::RefPtr;
using kx::AniPlayer;
using kx::BaseAniPlayer;

// A player of a kind the wrapper does not know, to see it make way for a clip player.
class OtherKindPlayer : public BaseAniPlayer {
 public:
  int getPlayerType() override { return 9; }
};

class AniPlayerTest : public ani_test::AniPlayerFixture {
 protected:
  void SetUp() override {
    addPicture("p.png", 8, 8);
    ActorFile file;
    file.addImage("p.png");
    file.addClip(0, 0, 0, 8, 8);
    file.addAttackBox(0, 0, 4, 4);
    file.addFrame({ActorFile::Part{}}, 0, 0);
    file.addAction({entry(3), entry(3)});
    file.addAction({entry(1)});
    addAnimation("hero", file);
    // An empty companion file is enough for class 1 to count as skeletal, yet with no atlas or
    // skeleton beside it no player can be built from it.
    dir().write("ANIMATION/ghost.sp", std::string());
    // Class ids are positions in this list: 0 is the clip animation, 1 the skeletal one, and 2 a
    // name without files. Id 40 in the first test lies past the end.
    setScenes({"hero", "ghost", "nothing"});
  }
  static kx::AnimationID id(int classID, int action = 0) {
    return {classID, action, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  }
};

TEST_F(AniPlayerTest, TheFilesThatExistChooseTheKind) {
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(0)), BaseAniPlayer::PlayerTypeClip);
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(1)), BaseAniPlayer::PlayerTypeSkeleton);
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(2)), BaseAniPlayer::PlayerTypeNone);
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(40)), BaseAniPlayer::PlayerTypeNone);
  // Kept per name: removing the file changes nothing until the kept answers are dropped.
  std::filesystem::remove(dir().path() / "ANIMATION/hero.actor");
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(0)), BaseAniPlayer::PlayerTypeClip);
  BaseAniPlayer::clearPlayerTypeCache();
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(0)), BaseAniPlayer::PlayerTypeNone);
}

TEST_F(AniPlayerTest, WrapsAClipPlayerAndForwardsToIt) {
  RefPtr<AniPlayer> player = AniPlayer::create(id(0));
  ASSERT_TRUE(player);
  auto* inner = dynamic_cast<kx::ClipAniPlayer*>(player->getInnerPlayer());
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->parent(), player.get());
  EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::PlayerTypeClip);
  EXPECT_TRUE(player->isCascadeColorEnabled());
  EXPECT_TRUE(player->isCascadeOpacityEnabled());
  EXPECT_FALSE(AniPlayer::create(id(2)));
  EXPECT_FALSE(AniPlayer::create("nothing", 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward));
  EXPECT_FALSE(AniPlayer::create(nullptr));

  player->setColor({10, 20, 30});
  EXPECT_EQ(inner->color(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(player->getColor(), engine::Color3B(10, 20, 30));
  player->setFlippedX(true);
  EXPECT_TRUE(inner->isFlippedX());
  player->setSelfUpdate(false);
  EXPECT_FALSE(inner->isSelfUpdate());
  player->setCustomBlendFunc(engine::BlendFunc::opaque());
  int overs = 0;
  inner->setPlayState(kx::AniPlayStateStop, false);
  player->setPlayOverFunction([&](void*) { ++overs; });
  // Self-update was switched off above, so this explicit call drives the inner player. One step is
  // enough for the callback although the action holds two entries of duration 3, because the state
  // was set to stop.
  player->update(1.0f / 60);  // the owner's update reaches the inner player
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(player->getPlayerChildrenVec().size(), 1u);
  EXPECT_EQ(player->getPlayerChildrenVec()[0]->blendFunc(), engine::BlendFunc::opaque());
  EXPECT_EQ(player->getAttackBox(), engine::Rect(0, 0, 4, 4));
  // The entry has no zone 3, and a missing zone is reported as four times -1, not as an empty
  // rectangle.
  EXPECT_EQ(player->getKeyFrameCustomZoneData(3), engine::Rect(-1, -1, -1, -1));

  RefPtr<BaseAniPlayer> copy = player->clone(false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getPlayerType(), BaseAniPlayer::PlayerTypeClip);
}

TEST_F(AniPlayerTest, ResetAnimationOfTheSameKindGoesToTheInnerPlayer) {
  RefPtr<AniPlayer> player = AniPlayer::create(id(0));
  BaseAniPlayer* inner = player->getInnerPlayer();
  player->resetAnimation(id(0, 1));
  EXPECT_EQ(player->getInnerPlayer(), inner);
  EXPECT_EQ(inner->getActionID(), 1);
  // An animation that cannot be found, or a skeletal one whose skeleton is missing, keeps what is shown.
  player->resetAnimation(id(2));
  player->resetAnimation(id(1));
  EXPECT_EQ(player->getInnerPlayer(), inner);
  // An empty queue shows that no removal of the inner player was scheduled by any of the three
  // resets.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
}

TEST_F(AniPlayerTest, AnotherKindTakesOverAndTheOldPlayerLeavesOnTheNextTurn) {
  RefPtr<BaseAniPlayer> other(new OtherKindPlayer());
  RefPtr<AniPlayer> player = AniPlayer::create(other.get());
  scene().addChild(player);
  player->resetAnimation(id(0));
  ASSERT_NE(player->getInnerPlayer(), other.get());
  EXPECT_EQ(player->getPlayerType(), BaseAniPlayer::PlayerTypeClip);
  EXPECT_EQ(other->parent(), player.get());  // still there this frame
  frame();
  // The test's own reference keeps the old player alive after it is detached, so its parent can
  // still be read here.
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_EQ(player->children().size(), 1u);
}

}  // namespace
