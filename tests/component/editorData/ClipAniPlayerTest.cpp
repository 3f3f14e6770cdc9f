/*
 * Plays small animations built in memory and checks which entry, pictures, placement, boxes and
 * sounds result. A test fills an ActorFile, registers it by name with addAnimation and, where a
 * player is made by class id, lists the names with setScenes first, since the id is the position
 * in that list. Players are stepped either by calling update() directly, which draws the current
 * entry and then counts towards the next, or by putting a self-updating player in the scene and
 * calling frame(). A change of entry therefore reaches the sprites one update after
 * getSequenceID() reports it.
 */
#include "component/editorData/ClipAniPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "tests/component/editorData/AniPlayerFixture.h"

namespace {

using ani_test::entry;
using content::ActorFile;
using engine::RefPtr;
using kx::ClipAniPlayer;

class ClipAniPlayerTest : public ani_test::AniPlayerFixture {
 protected:
  // One picture, one clip, one frame of one part; action 0 has the given durations.
  void addTimedAnimation(const std::string& name, const std::vector<int>& durations) {
    // An empty durations list is allowed and gives an action without entries. The file names p.png
    // but no picture is stored for it here, which is enough for tests that follow sequence ids,
    // swaps and ownership and do not look at textures.
    ActorFile file;
    file.addImage("p.png");
    file.addClip(0, 0, 0, 4, 4);
    file.addFrame({ActorFile::Part{}});
    std::vector<ActorFile::Entry> entries;
    for (int duration : durations) entries.push_back(entry(duration));
    file.addAction(entries);
    addAnimation(name, file);
  }
  // Starts at action 0, sequence 0. Self update is off by default so that a test decides when a
  // tick happens; a player meant to advance through frame() has to ask for it.
  RefPtr<ClipAniPlayer> player(const std::string& name, kx::AniPlayState state = kx::AniPlayStateLoop,
                               kx::AniPlayType type = kx::AniPlayTypeForward, bool selfUpdate = false) {
    return ClipAniPlayer::create(name, 0, 0, selfUpdate, state, type);
  }
};

TEST_F(ClipAniPlayerTest, AdvancesByTheTickRule) {
  struct Case {
    const char* name;
    std::vector<int> durations;
    kx::AniPlayState state;
    kx::AniPlayType type;
    float tickScale, speed;
    std::vector<int> shown;  // the sequence drawn at each update
    int playOvers;
  };
  using kx::AniPlayStateLoop, kx::AniPlayStateOnce, kx::AniPlayStateStop;
  using kx::AniPlayTypeForward, kx::AniPlayTypeBackward;
  // The once cases run on past the six updates that three entries of 2 ticks take, to prove that
  // the last entry stays and the callback is not repeated. Stop reports play over on every update,
  // hence 5 calls for 5 updates. An empty action stays at sequence 0 even backward, where "last
  // entry" would otherwise work out as -1.
  const Case cases[] = {
      {"forward loop", {2, 2, 2}, AniPlayStateLoop, AniPlayTypeForward, 1, 1, {0, 0, 1, 1, 2, 2, 0, 0}, 0},
      {"forward once", {2, 2, 2}, AniPlayStateOnce, AniPlayTypeForward, 1, 1, {0, 0, 1, 1, 2, 2, 2, 2, 2}, 1},
      {"backward loop", {2, 2, 2}, AniPlayStateLoop, AniPlayTypeBackward, 1, 1, {2, 2, 1, 1, 0, 0, 2, 2}, 0},
      {"backward once", {2, 2, 2}, AniPlayStateOnce, AniPlayTypeBackward, 1, 1, {2, 2, 1, 1, 0, 0, 0, 0}, 1},
      {"stop", {2, 2, 2}, AniPlayStateStop, AniPlayTypeForward, 1, 1, {0, 0, 0, 0, 0}, 5},
      {"duration 0", {0, 0, 0}, AniPlayStateLoop, AniPlayTypeForward, 1, 1, {0, 1, 2, 0, 1}, 0},
      {"tick scale 2", {1, 1}, AniPlayStateLoop, AniPlayTypeForward, 2, 1, {0, 0, 1, 1, 0}, 0},
      {"half speed", {1, 1}, AniPlayStateLoop, AniPlayTypeForward, 1, 0.5f, {0, 0, 1, 1, 0}, 0},
      {"empty action backward", {}, AniPlayStateLoop, AniPlayTypeBackward, 1, 1, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    addTimedAnimation(c.name, c.durations);
    // The scale is global and outlives the player, so each case sets its own. Without this the
    // half speed case would inherit scale 2 from the case before it and hold each entry for 4
    // updates instead of 2.
    kx::GlobleConfig::getInstance().aniTickScale = c.tickScale;
    RefPtr<ClipAniPlayer> clip = player(c.name, c.state, c.type);
    ASSERT_TRUE(clip);
    clip->setSpeed(c.speed);
    int playOvers = 0;
    clip->setPlayOverFunction([&](void* argument) {
      EXPECT_EQ(argument, nullptr);
      ++playOvers;
    });
    std::vector<int> shown;
    // The length of the expected list is also the number of updates. The id is read before the
    // update, because the update may already move on and the starting entry would be missed.
    for (size_t i = 0; i < c.shown.size(); ++i) {
      shown.push_back(clip->getSequenceID());
      clip->update(1.0f / 60);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(playOvers, c.playOvers);
    EXPECT_EQ(clip->isPlayOver(), c.playOvers > 0);
  }
}

// The pause is added to the entry being shown: 5 extra ticks plus duration 2 keep entry 0 for 7
// updates, then entry 1 has its usual 2 and the loop returns to 0. The extra ticks are used up
// once, so the count ends at 0 and entry 1 is not lengthened.
TEST_F(ClipAniPlayerTest, ExtraTicksHoldOneEntryAndSurviveActionChanges) {
  addTimedAnimation("a", {2, 2});
  RefPtr<ClipAniPlayer> clip = player("a");
  clip->setExtraTicks(5);
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    shown.push_back(clip->getSequenceID());
    clip->update(1.0f / 60);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(clip->getExtraTicks(), 0);

  // The hit logic sets the pause before it switches the victim to its hurt action: the pause must last.
  clip->setExtraTicks(3);
  clip->setActionID(0);
  clip->setSequenceID(1);
  EXPECT_EQ(clip->getExtraTicks(), 3);
}

TEST_F(ClipAniPlayerTest, CreateStartsAtTheFirstEntryOrTheLastWhenBackward) {
  addTimedAnimation("a", {1, 1, 1});
  // Class ids index this list: 1 finds "a", while 0 names an animation that was not added. Id 7
  // further down is past the end, and create then gives a null player.
  setScenes({"none", "a"});
  // Sequence 2 is asked for, but the play type decides the start: forward begins at 0, and
  // backward begins at the last entry, 2 of 3. The one sprite for the frame's one part exists
  // before the first update.
  RefPtr<ClipAniPlayer> forward = ClipAniPlayer::create(1, 0, 2, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->getClassID(), 1);
  EXPECT_EQ(forward->getSequenceID(), 0);
  EXPECT_TRUE(forward->isCascadeColorEnabled());
  EXPECT_TRUE(forward->isCascadeOpacityEnabled());
  EXPECT_EQ(forward->getPlayerChildrenVec().size(), 1u);
  RefPtr<ClipAniPlayer> backward = player("a", kx::AniPlayStateLoop, kx::AniPlayTypeBackward);
  EXPECT_EQ(backward->getSequenceID(), 2);
  EXPECT_EQ(backward->getSequenceCount(), 3);
  EXPECT_EQ(backward->getSequenceCount(-1), 0);
  EXPECT_EQ(backward->getActionCount(), 1);

  EXPECT_FALSE(ClipAniPlayer::create(7, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward));
  EXPECT_FALSE(player("missing"));

  // The copy must take over the current state and not restart. A newly created backward player
  // would stand at entry 2, so entry 1 and the flip show that both were copied. The animation data
  // is the same object, not a second load.
  backward->setFlippedX(true);
  backward->setSequenceID(1);
  RefPtr<kx::BaseAniPlayer> copy = backward->clone(false);
  EXPECT_EQ(copy->getAnimationData(), backward->getAnimationData());
  EXPECT_EQ(copy->getSequenceID(), 1);
  EXPECT_EQ(copy->getPlayType(), kx::AniPlayTypeBackward);
  EXPECT_TRUE(copy->isFlippedX());
  EXPECT_FALSE(copy->isSelfUpdate());
}

TEST_F(ClipAniPlayerTest, ResetAnimationSwapsOtherDataOnTheNextTurnAndTheLastRequestWins) {
  addTimedAnimation("a", {1, 1, 1});
  addTimedAnimation("b", {1});
  addTimedAnimation("c", {1, 1});
  setScenes({"a", "b", "c"});
  RefPtr<ClipAniPlayer> clip = ClipAniPlayer::create(0, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  // Data is compared by address, which tells apart animations that would look alike by content.
  const auto dataOf = [](int classID) { return kx::EditorDataManager::getInstance().getAnimationDataBy(classID); };

  // The same data: at once; the id's sequence gives way to the restart of the play type.
  clip->resetAnimation({0, 0, 2, false, kx::AniPlayStateOnce, kx::AniPlayTypeBackward});
  // Action 0 has three entries, so backward restarts at 2. No drain is needed here, because the
  // player already shows this data and nothing has to be exchanged.
  EXPECT_EQ(clip->getPlayState(), kx::AniPlayStateOnce);
  EXPECT_EQ(clip->getSequenceID(), 2);

  // Other data waits for the task queue.
  clip->resetAnimation({1, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward});
  // Until the queue is drained the player must go on with its old data, so code running in the
  // same turn does not see its animation change underneath it.
  EXPECT_EQ(clip->getAnimationData(), dataOf(0));
  engine::TaskQueue::main().drain();
  EXPECT_EQ(clip->getAnimationData(), dataOf(1));
  EXPECT_EQ(clip->getClassID(), 1);

  // b shown, c asked for, then b again: b stays.
  clip->resetAnimation({2, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward});
  // This request names the data already shown, and it must also cancel the waiting swap to c. If
  // it only applied its play state, the drain would still bring in c.
  clip->resetAnimation({1, 0, 0, false, kx::AniPlayStateOnce, kx::AniPlayTypeForward});
  engine::TaskQueue::main().drain();
  EXPECT_EQ(clip->getAnimationData(), dataOf(1));
  EXPECT_EQ(clip->getPlayState(), kx::AniPlayStateOnce);

  // c then a: a.
  clip->resetAnimation({2, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward});
  clip->resetAnimation({0, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeBackward});
  // Two requests leave one task: the later one replaces the target of the waiting swap instead of
  // queueing another. The drain then goes straight to a, backward, which starts at entry 2 of its
  // three.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 1u);
  engine::TaskQueue::main().drain();
  EXPECT_EQ(clip->getAnimationData(), dataOf(0));
  EXPECT_EQ(clip->getSequenceID(), 2);

  // A class without animation changes nothing.
  clip->resetAnimation({9, 1, 0, false, kx::AniPlayStateStop, kx::AniPlayTypeForward});
  // Class 9 is not in the scene list. The request must be dropped whole, play state included, so
  // the player keeps Loop from the previous request and not the Stop asked for here.
  EXPECT_EQ(engine::TaskQueue::main().pending(), 0u);
  EXPECT_EQ(clip->getPlayState(), kx::AniPlayStateLoop);
}

// The waiting task has to own the player, or it would run on a destroyed object when the last
// outside reference goes away first. Draining runs the task and gives that reference up, so the
// player is freed then and does not leak.
TEST_F(ClipAniPlayerTest, APendingSwapKeepsAPlayerNobodyElseHolds) {
  addTimedAnimation("a", {1});
  addTimedAnimation("b", {1});
  setScenes({"a", "b"});
  engine::WeakRef<ClipAniPlayer> watch;
  {
    RefPtr<ClipAniPlayer> clip = ClipAniPlayer::create(0, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
    watch = clip;
    clip->resetAnimation({1, 0, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward});
  }
  EXPECT_FALSE(watch.expired());
  engine::TaskQueue::main().drain();
  EXPECT_TRUE(watch.expired());
}

TEST_F(ClipAniPlayerTest, APlayOverCallbackMayRemoveThePlayerDuringItsOwnVisit) {
  addTimedAnimation("a", {1});
  // One entry of one tick played once reaches its end in the first frame, and self update makes
  // the scene visit drive it.
  RefPtr<ClipAniPlayer> clip = player("a", kx::AniPlayStateOnce, kx::AniPlayTypeForward, true);
  engine::WeakRef<ClipAniPlayer> watch(clip);
  int calls = 0;
  // The callback reaches the player through the weak reference. Capturing a RefPtr would let the
  // player own itself through its own callback, and it could not expire.
  clip->setPlayOverFunction([&](void*) {
    ++calls;
    watch.get()->removeFromParent();
  });
  scene().addChild(clip);
  // From here the scene holds the only lasting reference, so removeFromParent() inside the
  // callback drops it while the player's update is still on the stack. The player must survive
  // until that visit is over. The second frame shows that it is gone and not called again.
  clip.reset();
  frame();
  frame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watch.expired());
}

// A 10 x 4 clip at (3, 5) (file coordinates, y downward) under every transform code, as drawn
// unmirrored and mirrored.
TEST_F(ClipAniPlayerTest, TransformCodesAndTheMirroringTable) {
  addPicture("p.png", 16, 16);
  ActorFile file;
  file.addImage("p.png");
  file.addClip(0, 0, 0, 10, 4);
  std::vector<ActorFile::Part> parts;
  // One part for each code from 0 to 8, all in a single frame, so the sprite at an index belongs
  // to the code of the same number. Code 8 is drawn like code 0.
  for (int code = 0; code < 9; ++code) {
    ActorFile::Part part;
    part.code = code;
    part.x = 3;
    part.y = 5;
    parts.push_back(part);
  }
  file.addFrame(parts);
  file.addAction({entry(1)});
  addAnimation("codes", file);

  struct Shown {
    bool mirrored;
    float rotation;
    bool swapped;
  };
  // What each code looks like unflipped. The swapped flag marks the quarter turns, 90 and 270
  // degrees, where the 10 x 4 clip covers 4 x 10.
  const Shown table[9] = {{false, 0, false}, {false, 270, true}, {false, 180, false},
                          {false, 90, true}, {true, 0, false},   {true, 180, false},
                          {true, 90, true},  {true, 270, true},  {false, 0, false}};
  // The code whose look a flipped part takes on. The table works in pairs (0 and 4, 1 and 6, 2 and
  // 5, 3 and 7), so flipping twice gives the first look back; 8 stands alone and is moved but not
  // mirrored.
  const int mirror[9] = {4, 6, 5, 7, 0, 2, 1, 3, 8};
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "as drawn");
    RefPtr<ClipAniPlayer> clip = player("codes");
    clip->setFlippedX(flipped);
    clip->update(0);
    for (int code = 0; code < 9; ++code) {
      SCOPED_TRACE(code);
      const engine::ImageNode& sprite = *clip->getPlayerChildrenVec()[size_t(code)];
      const Shown& shown = table[flipped ? mirror[code] : code];
      const float width = table[code].swapped ? 4 : 10, height = table[code].swapped ? 10 : 4;
      // The part's x, y is the corner of the covered area, while sprites are placed by their
      // centre. Code 0 spans x 3 to 13, centre (8, -7); flipped it spans -13 to -3, centre (-8,
      // -7). Code 1 covers 4 x 10, so its centre is (5, -10). The texture rectangle keeps the
      // clip's own 10 x 4 throughout.
      const float x = flipped ? -3 - width : 3;
      EXPECT_TRUE(sprite.isVisible());
      EXPECT_EQ(sprite.isFlippedX(), shown.mirrored);
      EXPECT_EQ(sprite.rotation(), shown.rotation);
      EXPECT_EQ(sprite.position(), engine::Vec2(x + width / 2, -5 - height / 2));
      EXPECT_EQ(sprite.textureRect(), engine::Rect(0, 0, 10, 4));
    }
  }
}

TEST_F(ClipAniPlayerTest, StylesTintTurnAndScaleParts) {
  addPicture("p.png", 8, 8);
  ActorFile file;
  file.addImage("p.png");
  file.addClip(0, 0, 0, 8, 8);
  // The style is an angle, two scales in percent and a colour with alpha in the top byte: 0x80
  // gives opacity 128, and FF0000 gives red.
  file.addStyle(30, 150, 50, 0x80FF0000u);
  ActorFile::Part styled, plain, unknown;
  styled.style = 0;
  // The file has one style, so index 4 is out of range. Such a part must be drawn like one without
  // a style and not be hidden.
  unknown.style = 4;
  file.addFrame({styled, plain, unknown});
  file.addAction({entry(1)});
  addAnimation("styles", file);

  for (bool flipped : {false, true}) {
    RefPtr<ClipAniPlayer> clip = player("styles");
    clip->setFlippedX(flipped);
    clip->update(0);
    const auto& sprites = clip->getPlayerChildrenVec();
    EXPECT_EQ(sprites[0]->opacity(), 128);
    EXPECT_EQ(sprites[0]->color(), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(sprites[0]->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(sprites[0]->scaleY(), 0.5f);
    // Mirroring reverses the direction of a turn, and the angle is kept positive: 360 - 30 = 330.
    // The scales stay as they are.
    EXPECT_EQ(sprites[0]->rotation(), flipped ? 330 : 30);
    for (size_t i : {size_t(1), size_t(2)}) {
      EXPECT_EQ(sprites[i]->opacity(), 255) << i;
      EXPECT_EQ(sprites[i]->color(), engine::Color3B::white()) << i;
      EXPECT_EQ(sprites[i]->scaleX(), 1.0f) << i;
      EXPECT_EQ(sprites[i]->rotation(), 0.0f) << i;
    }
  }
}

TEST_F(ClipAniPlayerTest, PicturesComeFromSuitsAndBlendByTheSceneTables) {
  addPicture("body.png", 8, 8);
  addPicture("body_gold.png", 8, 8);
  addPicture("glow.png", 8, 8);
  ActorFile file;
  // The second argument lists the suits, alternative pictures for this image, named without their
  // extension: suit 0 leads to body_gold.png.
  file.addImage("body.png", {"body_gold"});
  file.addImage("glow.png");
  file.addClip(0, 0, 0, 8, 8);
  file.addClip(1, 0, 0, 8, 8);
  ActorFile::Part body, glow;
  glow.clip = 1;
  file.addFrame({body, glow});
  file.addAction({entry(1)});
  addAnimation("hero", file);
  // The second list names the pictures that are drawn additively; others get the premultiplied
  // blend by default.
  setScenes({"hero"}, {"glow.png"});

  RefPtr<ClipAniPlayer> clip = player("hero");
  clip->update(0);
  const auto& sprites = clip->getPlayerChildrenVec();
  const auto textureOf = [](const std::string& file) {
    return engine::TextureStore::shared().get("vfs/" + file).get();
  };
  EXPECT_EQ(sprites[0]->texture(), textureOf("body.png"));
  EXPECT_EQ(sprites[0]->blendFunc(), engine::BlendFunc::premultiplied());
  EXPECT_EQ(sprites[1]->blendFunc(), engine::BlendFunc::additive());

  clip->setSuitChange(0, 0);
  clip->setSuitChange(1, 3);  // no such suit: the picture itself
  // A custom blend replaces the default one only. The glow stays additive, since drawing it any
  // other way would lose its light effect.
  clip->setCustomBlendFunc(engine::BlendFunc::nonPremultiplied());
  clip->update(0);
  EXPECT_EQ(sprites[0]->texture(), textureOf("body_gold.png"));
  EXPECT_EQ(sprites[0]->blendFunc(), engine::BlendFunc::nonPremultiplied());
  EXPECT_EQ(sprites[1]->texture(), textureOf("glow.png"));
  EXPECT_EQ(sprites[1]->blendFunc(), engine::BlendFunc::additive());
  // The suit is stored as asked even though no such suit exists; the fallback to the image's own
  // picture happens when the sprites are built.
  EXPECT_EQ(clip->getSuitChangeID(1), 3);
  clip->setSuitChange(1, -1);
  EXPECT_EQ(clip->getSuitChangeID(1), -1);
}

TEST_F(ClipAniPlayerTest, PicturesAreFetchedAgainFromANewRenderer) {
  addPicture("body.png", 8, 8);
  ActorFile file;
  file.addImage("body.png");
  file.addClip(0, 0, 0, 8, 8);
  file.addFrame({ActorFile::Part{}});
  file.addFrame({ActorFile::Part{}});
  // Two entries of one tick make every update(0) move to the other entry, which forces a rebuild
  // and with it a new look at the active renderer.
  file.addAction({entry(1, 0), entry(1, 1)});
  addAnimation("hero", file);

  RefPtr<ClipAniPlayer> clip = player("hero");
  clip->update(0);
  // This reference is read after later rebuilds, so the player has to reuse its sprite and not
  // replace it.
  const engine::ImageNode& sprite = *clip->getPlayerChildrenVec()[0];
  ASSERT_NE(sprite.texture(), nullptr);
  EXPECT_TRUE(sprite.texture()->belongsTo(app_.renderer()));
  {
    // A second context, as after the surface was lost and made again.
    engine::RecordingRenderer other;
    engine::setActiveRenderer(&other);
    clip->update(0);  // the next entry: a rebuild
    ASSERT_NE(sprite.texture(), nullptr);
    EXPECT_TRUE(sprite.texture()->belongsTo(other));
    // The active renderer is cleared before the local one is destroyed at the end of this block,
    // so nothing can ask a dead renderer for pictures.
    engine::setActiveRenderer(nullptr);
  }
  // That renderer is gone; the player's pictures come from the application's again.
  clip->update(0);
  ASSERT_NE(sprite.texture(), nullptr);
  EXPECT_TRUE(sprite.texture()->belongsTo(app_.renderer()));
}

TEST_F(ClipAniPlayerTest, PartsThatPointNowhereStayHidden) {
  addPicture("p.png", 8, 8);
  ActorFile file;
  file.addImage("p.png");
  file.addImage("gone.png");
  file.addClip(0, 0, 0, 8, 8);  // 0: good
  file.addClip(1, 0, 0, 8, 8);  // 1: picture missing
  file.addClip(5, 0, 0, 8, 8);  // 2: image index out of range
  file.addClip(0, 0, 0, 0, 8);  // 3: no width
  std::vector<ActorFile::Part> parts(5);
  for (int i = 0; i < 5; ++i) parts[size_t(i)].clip = i == 4 ? 40 : i;  // 4: clip index out of range
  file.addFrame(parts);
  // Six sprites are expected although five parts exist: the count in the frame sizes the list, and
  // the slot without a part stays hidden.
  file.frames[0].partCount = 6;                // a sixth part past the part list
  file.addAction({entry(1, 0), entry(1, 9)});  // frame 9 does not exist
  addAnimation("broken", file);

  engine::LogCapture log;
  RefPtr<ClipAniPlayer> clip = player("broken");
  clip->update(0);
  const auto& sprites = clip->getPlayerChildrenVec();
  ASSERT_EQ(sprites.size(), 6u);
  EXPECT_TRUE(sprites[0]->isVisible());
  for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(sprites[i]->isVisible()) << i;
  // Only the missing picture is logged, and once. Bad indices and an empty clip are passed over
  // silently.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"moqLog:Image Cant Find - vfs/gone.png"});

  clip->update(0);  // no frame 9: nothing
  for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(sprites[i]->isVisible()) << i;
}

TEST_F(ClipAniPlayerTest, EveryRebuildOfAnEntryPlaysItsSound) {
  setSounds({"zero.wav", "one.wav"});
  ActorFile file;
  // Five ticks keep entry 0 current through all four updates, so each sound comes from a rebuild
  // and not from a new entry. The file has no frame at all, which shows that the sound does not
  // depend on one.
  ActorFile::Entry loud = entry(5), quiet = entry(1);
  loud.sound = 1;
  file.addAction({loud, quiet});
  addAnimation("a", file);
  RefPtr<ClipAniPlayer> clip = player("a");
  clip->update(0);  // entry 0 drawn
  clip->update(0);  // nothing changed: no rebuild, no sound
  EXPECT_EQ(effects(), std::vector<std::string>{"sounds/one.mp3"});
  clip->setFlippedX(true);
  clip->update(0);
  // Setting the same play state again still forces a rebuild, just as the flip did, so the entry's
  // sound plays a third time.
  clip->setPlayState(kx::AniPlayStateLoop, false);
  clip->update(0);
  EXPECT_EQ(effects(), (std::vector<std::string>(3, "sounds/one.mp3")));
}

TEST_F(ClipAniPlayerTest, BoxOutlinesFollowTheFrameAndTheMirror) {
  ActorFile file;
  // Boxes are given as left, top, right, bottom with y downward. The getters return x, y, width,
  // height in the same coordinates, so -40 to 0 becomes y -40 with height 40.
  file.addCollisionBox(-10, -40, 10, 0);
  file.addAttackBox(5, -30, 25, -20);
  file.addFrame({});
  file.addAction({entry(1)});
  addAnimation("boxes", file);
  RefPtr<ClipAniPlayer> clip = player("boxes", kx::AniPlayStateLoop, kx::AniPlayTypeForward, true);
  EXPECT_EQ(clip->getCollisionBox(), engine::Rect(-10, -40, 20, 40));
  EXPECT_EQ(clip->getAttackBox(), engine::Rect(5, -30, 20, 10));
  clip->setShowColAtkBoxRect(true);
  scene().addChild(clip);

  const auto linesDrawn = [&] {
    std::vector<engine::Rect> boxes;
    for (const auto& draw : static_cast<engine::RecordingRenderer&>(app_.renderer()).draws()) {
      if (draw.command.primitive == engine::Primitive::Lines)
        boxes.push_back(engine::RecordingRenderer::bounds(draw.command));
    }
    return boxes;
  };
  frame();
  // In the player's space y points up: the frame's (x, y) goes to (x, -y).
  EXPECT_EQ(linesDrawn(), (std::vector<engine::Rect>{{-10, 0, 20, 40}, {5, 20, 20, 10}}));
  clip->setFlippedX(true);
  frame();
  // Only x is mirrored: 5 to 25 becomes -25 to -5. The collision box is symmetric about 0 and
  // looks unchanged, so the attack box is the one that proves the flip.
  EXPECT_EQ(linesDrawn(), (std::vector<engine::Rect>{{-10, 0, 20, 40}, {-25, 20, 20, 10}}));
  clip->setShowColAtkBoxRect(false);
  frame();
  EXPECT_TRUE(linesDrawn().empty());
}

}  // namespace
