/*
 * Checks the skeletal animation player with the small dancer from the fixture header. A test makes
 * a player, puts it into the scene, steps the application frame by frame and then reads the track
 * entry, the bones, the boxes, the recorded sounds or the draw commands. The frame counts rest on
 * 60 frames a second, with "idle" lasting 1 s and "wave" 0.5 s. Actions 0 and 2 both play "idle"
 * with different boxes, and action 1 plays "wave".
 */
#include "component/editorData/SpineAniPlayer.h"

#include <gtest/gtest.h>

#include "component/editorData/AniPlayer.h"
#include "engine/render/RecordingRenderer.h"
#include "tests/component/editorData/SpineFixture.h"

namespace {

using engine::RefPtr;
using kx::AniPlayState;
using kx::BaseAniPlayer;
using kx::SpineAniPlayer;

class SpineAniPlayerTest : public ani_test::AniPlayerFixture {
 protected:
  void SetUp() override {
    spine_test::addDancer(*this);
    spine_test::addDancer(*this, "twin");
    // The position in this list is the class id: 0 is the dancer, 1 is a second animation with the
    // same contents, and 2 has no files at all.
    setScenes({"dancer", "twin", "nothing"});
  }
  static kx::AnimationID id(int classID, int action = 0, AniPlayState state = kx::AniPlayStateLoop,
                            bool selfUpdate = true) {
    return {classID, action, 0, selfUpdate, state, kx::AniPlayTypeForward};
  }
  // Makes a player for class 0 and adds it to the scene, so that frame() visits it. If creation
  // fails the null is returned and nothing is added.
  RefPtr<SpineAniPlayer> make(int action, AniPlayState state = kx::AniPlayStateLoop, bool selfUpdate = true) {
    RefPtr<SpineAniPlayer> player = SpineAniPlayer::create(id(0, action, state, selfUpdate));
    if (player) scene().addChild(player);
    return player;
  }
  // Looks up the entry on each call, because starting an action can replace it. The player must
  // have a skeleton node, which one made for an action without a name lacks.
  static engine::skeleton::TrackEntry* track(SpineAniPlayer& player) {
    return player.getSkeletonNode()->state().getCurrent(0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

TEST_F(SpineAniPlayerTest, AniPlayerChoosesTheSkeletalPlayerWhenOnlyTheCompanionFileExists) {
  EXPECT_EQ(BaseAniPlayer::getPlayerType(id(0)), BaseAniPlayer::PlayerTypeSkeleton);
  RefPtr<kx::AniPlayer> wrapped = kx::AniPlayer::create(id(0, 1));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->getPlayerType(), BaseAniPlayer::PlayerTypeSkeleton);
  auto* inner = dynamic_cast<SpineAniPlayer*>(wrapped->getInnerPlayer());
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->getActionID(), 1);
  // Action 1 has the corners (-10, 0) and (10, 40), which give a width of 20 and a height of 40.
  EXPECT_EQ(wrapped->getCollisionBox(), engine::Rect(-10, 0, 20, 40));
  RefPtr<kx::AniPlayer> byName =
      kx::AniPlayer::create("dancer", 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->getPlayerType(), BaseAniPlayer::PlayerTypeSkeleton);
  // Class 2 has a name in the scene list but no files, so creation gives null.
  EXPECT_FALSE(SpineAniPlayer::create(id(2)));
}

TEST_F(SpineAniPlayerTest, InitPlaysTheActionOnTrackZeroSizedByItsCollisionBox) {
  RefPtr<SpineAniPlayer> player = make(0);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->getPlayerType(), 2);
  EXPECT_EQ(player->getActionCount(), 3);
  engine::skeleton::SkeletonNode* node = player->getSkeletonNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->parent(), player.get());
  ASSERT_TRUE(track(*player));
  EXPECT_EQ(track(*player)->animation().name(), "idle");
  EXPECT_TRUE(track(*player)->loop());
  // The size comes from action 0's collision corners (-20, 0) and (20, 90): 40 wide and 90 high.
  // The node is then placed at that full size, not at half of it.
  EXPECT_EQ(player->contentSize(), engine::Size(40, 90));
  EXPECT_EQ(player->anchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(node->position(), engine::Vec2(40, 90));
  EXPECT_TRUE(player->isCascadeColorEnabled());
  EXPECT_TRUE(node->isCascadeOpacityEnabled());
  EXPECT_EQ(player->getAttackBox(), engine::Rect(0, 0, 0, 0));
  EXPECT_EQ(player->getCollisionBox(), engine::Rect(-20, 0, 40, 90));

  RefPtr<SpineAniPlayer> once = make(1, kx::AniPlayStateOnce);
  EXPECT_FALSE(track(*once)->loop());
  EXPECT_EQ(track(*once)->animation().name(), "wave");
}

TEST_F(SpineAniPlayerTest, ActionWithoutANameShowsNothing) {
  // The dancer's actions end at 2, so 5 has no name. The player is still created, but without a
  // skeleton node, and its callers have to allow for that.
  RefPtr<SpineAniPlayer> player = make(5);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->getSkeletonNode());
  EXPECT_EQ(player->getCollisionBox(), engine::Rect());
  player->setActionID(1);  // without a node there is nothing to start
  EXPECT_EQ(player->getActionID(), 1);
  EXPECT_FALSE(player->getSkeletonNode());
  frame();
}

TEST_F(SpineAniPlayerTest, SetActionIDRestartsFromTheSetupPoseAndClearsPlayOver) {
  RefPtr<SpineAniPlayer> player = make(1, kx::AniPlayStateOnce);
  // Forty frames are about 0.67 s, past the 0.5 s of "wave"; the arm then rests at its last key,
  // 90 degrees.
  frames(40);
  EXPECT_TRUE(player->isPlayOver());
  engine::skeleton::Skeleton& skeleton = player->getSkeletonNode()->skeleton();
  EXPECT_NEAR(skeleton.findBone("arm")->rotation, 90, 1e-3);

  player->setActionID(0);
  EXPECT_FALSE(player->isPlayOver());
  EXPECT_EQ(track(*player)->animation().name(), "idle");
  EXPECT_FLOAT_EQ(track(*player)->trackTime(), 0);
  // "idle" turns only the body, so nothing in it would bring the arm back to 0. That takes a
  // return to the setup pose before the new animation starts.
  EXPECT_NEAR(skeleton.findBone("arm")->rotation, 0, 1e-3);  // wave's pose is gone
  EXPECT_EQ(player->contentSize(), engine::Size(40, 90));
  EXPECT_EQ(player->getSkeletonNode()->contentSize(), engine::Size(40, 90));

  // An action without a name leaves the animation as it is.
  player->setActionID(7);
  EXPECT_EQ(player->getActionID(), 7);
  EXPECT_EQ(track(*player)->animation().name(), "idle");

  // Reset goes back to the restart action, which follows the last action set.
  player->setActionID(2);
  frames(3);
  player->reset();
  EXPECT_EQ(player->getActionID(), 2);
  EXPECT_FLOAT_EQ(track(*player)->trackTime(), 0);
  EXPECT_EQ(player->getCollisionBox(), engine::Rect(-5, -5, 10, 10));
}

TEST_F(SpineAniPlayerTest, PlayStateRestartsWhateverTheFlagSays) {
  RefPtr<SpineAniPlayer> player = make(0);
  for (const bool reset : {false, true}) {
    // Moves the track off 0 first; otherwise the check for a restart would pass without one.
    frames(5);
    player->setPlayState(kx::AniPlayStateOnce, reset);
    EXPECT_FLOAT_EQ(track(*player)->trackTime(), 0);
    EXPECT_FALSE(track(*player)->loop());
    player->setPlayState(kx::AniPlayStateLoop, reset);
    EXPECT_TRUE(track(*player)->loop());
  }
}

TEST_F(SpineAniPlayerTest, PlayOverComesFromTheCompleteListenerWithTheTrackEntry) {
  RefPtr<SpineAniPlayer> once = make(1, kx::AniPlayStateOnce);
  RefPtr<SpineAniPlayer> loop = make(0);
  std::vector<void*> onceCalls, loopCalls;
  once->setPlayOverFunction([&](void* entry) { onceCalls.push_back(entry); });
  loop->setPlayOverFunction([&](void* entry) { loopCalls.push_back(entry); });
  // "wave" ends once, at 0.5 s, and "idle" completes a loop at 1 s and at 2 s, hence one call and
  // two.
  frames(150);  // 2.5 s
  ASSERT_EQ(onceCalls.size(), 1u);
  // A finished entry stays current on its track, so the pointer the callback received can still be
  // compared with it.
  EXPECT_EQ(onceCalls[0], track(*once));
  EXPECT_EQ(loopCalls.size(), 2u);
  EXPECT_TRUE(once->isPlayOver());

  // The callback may reset the player it belongs to.
  once->setPlayOverFunction([&](void*) { once->setActionID(0); });
  // Starts "wave" again; when it ends after 0.5 s the callback switches to "idle" from inside the
  // listener, and the remaining frames run on the new entry.
  once->setActionID(1);
  frames(40);
  EXPECT_EQ(track(*once)->animation().name(), "idle");
}

TEST_F(SpineAniPlayerTest, SelfUpdateAdvancesInTheVisitOtherwiseTheOwnerAdvances) {
  RefPtr<SpineAniPlayer> self = make(0, kx::AniPlayStateLoop, true);
  RefPtr<SpineAniPlayer> owned = make(0, kx::AniPlayStateLoop, false);
  frames(30);
  EXPECT_NEAR(track(*self)->trackTime(), 0.5f, 1e-4);
  // The node's own update is off: nothing moves the owned player but its owner.
  EXPECT_FLOAT_EQ(track(*owned)->trackTime(), 0);
  // One update is one frame, whatever dt the owner passes (a time scale in it does not count).
  for (int i = 0; i < 15; ++i) owned->update(5.0f);
  EXPECT_NEAR(track(*owned)->trackTime(), 0.25f, 1e-5);
  self->update(1.0f / 60);  // ignored while self update is on
  EXPECT_NEAR(track(*self)->trackTime(), 0.5f, 1e-4);
  // The body starts at 90 degrees and "idle" adds 20 over 1 s, so a quarter of a second gives 90 +
  // 5 = 95.
  EXPECT_NEAR(owned->getSkeletonNode()->skeleton().findBone("body")->rotation, 95, 1e-3);
}

TEST_F(SpineAniPlayerTest, SoundFramesFireOncePerLoopIncludingTheFrameAtZero) {
  RefPtr<SpineAniPlayer> player = make(0);
  // 119 frames reach about 1.98 s, past the second loop's sound at 1.9 s but short of 2 s, where a
  // third loop would play sound 0 again.
  frames(119);  // two loops of 1 s, less a frame
  // idle plays sound 0 at 0.0 and sound 1 at 0.9, each once per loop.
  EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/a.mp3", "sounds/b.mp3", "sounds/a.mp3", "sounds/b.mp3"}));
}

TEST_F(SpineAniPlayerTest, ResetAnimationOnlyFollowsIdsOfTheSameSkeleton) {
  RefPtr<SpineAniPlayer> player = make(0);
  player->resetAnimation(id(0, 1, kx::AniPlayStateOnce));
  EXPECT_EQ(player->getActionID(), 1);
  EXPECT_EQ(player->getPlayState(), kx::AniPlayStateOnce);
  EXPECT_EQ(track(*player)->animation().name(), "wave");
  // "twin" is another skeleton (loaded from its own files): nothing changes.
  player->resetAnimation(id(1, 0, kx::AniPlayStateLoop));
  player->resetAnimation(id(2, 0, kx::AniPlayStateLoop));
  EXPECT_EQ(player->getActionID(), 1);
  EXPECT_EQ(player->getPlayState(), kx::AniPlayStateOnce);
}

TEST_F(SpineAniPlayerTest, CloneSharesTheDataWithTheActionAndState) {
  // State and self update both differ from the defaults of make, so a clone that fell back on
  // those defaults would be noticed.
  RefPtr<SpineAniPlayer> player = make(1, kx::AniPlayStateOnce, false);
  RefPtr<BaseAniPlayer> copy = player->clone(true);
  auto* clone = dynamic_cast<SpineAniPlayer*>(copy.get());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->getSpineAnimationData(), player->getSpineAnimationData());
  EXPECT_EQ(clone->getActionID(), 1);
  EXPECT_EQ(clone->getPlayState(), kx::AniPlayStateOnce);
  EXPECT_FALSE(clone->isSelfUpdate());
  // The data is shared but the node is not, so each player keeps its own track and pose.
  EXPECT_NE(clone->getSkeletonNode(), player->getSkeletonNode());
}

TEST_F(SpineAniPlayerTest, BlendAndColourReachTheSkeleton) {
  RefPtr<SpineAniPlayer> player = make(0);
  player->setCustomBlendFunc(engine::BlendFunc::additive());
  player->setColor({10, 20, 30});
  EXPECT_EQ(player->getSkeletonNode()->blendFunc(), engine::BlendFunc::additive());
  EXPECT_EQ(player->getColor(), engine::Color3B(10, 20, 30));
  frame();
  const auto& draws = static_cast<engine::RecordingRenderer&>(app_.renderer()).draws();
  ASSERT_EQ(draws.size(), 1u);  // both slots on one page: one command
  EXPECT_EQ(draws[0].command.blend, engine::BlendFunc::additive());
  // The colour set on the player, not on its node, arrives in the vertices by cascading down to
  // the child.
  EXPECT_EQ(draws[0].command.vertices[0].color, engine::Color4B(10, 20, 30, 255));
}

TEST_F(SpineAniPlayerTest, DrawsOnlyWhileTheAnimationLiesWithinTheView) {
  RefPtr<SpineAniPlayer> player = make(0);
  // One reference serves the whole test, because the list holds only the latest frame's commands:
  // it goes from one entry to none when the player leaves the view.
  const auto& draws = static_cast<engine::RecordingRenderer&>(app_.renderer()).draws();
  player->setPosition(400, 200);
  frame();
  EXPECT_TRUE(player->isInView());
  EXPECT_EQ(draws.size(), 1u);
  // The skeleton then spans x from -280 to -240, wholly off the left side.
  player->setPosition(-300, 200);
  frame();
  EXPECT_FALSE(player->isInView());
  EXPECT_TRUE(draws.empty());
  EXPECT_NEAR(track(*player)->trackTime(), 2.0f / 60, 1e-4);  // it still plays
  player->setPosition(850, 200);  // the skeleton (20 to 60 right of the player) reaches into the right edge
  frame();
  EXPECT_TRUE(player->isInView());
  player->setPosition(2000, 200);
  frame();
  EXPECT_FALSE(player->isInView());
}

}  // namespace
