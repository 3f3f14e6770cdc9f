// The five kinds of tutorial step run by the tutorial runner on a recording scene, with touches injected
// the way the view delivers them: a tap that must begin and end on its target after enough frames, a drag
// that must stay in its areas and end on release, a wait, a tap that completes itself by tapping the
// control below, the mask shown through a node action, node actions that run nothing, exit actions and
// the travelling pointer.
#include "game/teach/TeachTypes.h"

#include <gtest/gtest.h>

#include "component/editorData/AniPlayer.h"
#include "component/teach/TeachDataManager.h"
#include "engine/text/RichText.h"
#include "engine/widgets/NineSlice.h"
#include "game/object/FightServices.h"
#include "tests/game/teach/TeachFixture.h"

namespace {

using engine::TouchPhase;
using kx::UITeachLayerBase;
using teach_test::Reached;

class TeachTypesTest : public teach_test::TeachFixture {};

const char kTutorial[] = R"({"tutorials": [[
  {"type": "tap", "target": [100, 300, 80, 60], "showMask": 1, "maskOpacity": 300, "cutOutPicture": "hole.png",
   "alphaThreshold": 0.3, "framesBeforeRelease": 10,
   "showBubble": 1, "bubbleText": "Tap here", "bubbleArea": [300, 100, 200, 40], "bubblePicture": "tip.png",
   "bubblePadding": [10, 6], "bubbleFontSize": 16},
  {"type": "drag", "onlyOnRelease": 1, "stayInside": 1, "startArea": [100, 300, 80, 60],
   "endArea": [400, 300, 80, 60], "showMask": 1, "maskOpacity": 120, "startPicture": "hole.png",
   "endPicture": "hole.png"},
  {"type": "wait", "endFrame": 5},
  {"type": "tap", "target": [600, 200, 100, 50], "completeAtFrame": 3, "passThrough": 1},
  {"type": "showMask", "action": 9}
]]})";

TEST_F(TeachTypesTest, ATutorialRunsStepByStepUnderInjectedTouches) {
  loadTutorials(kTutorial);
  moq::GameManager::getInstance().scriptHold = true;  // what the script action that starts it leaves
  ASSERT_TRUE(runner().runTeachByIndex(0));
  EXPECT_TRUE(moq::FightServices::isTutorialRunning());

  // Tap: the mask at the low byte of 300, the cut-out scaled onto the target at its flipped centre, the
  // bubble around its text at the flipped centre of its area.
  const engine::RefPtr<engine::Node> mask(overlay().getMask());  // it goes with the overlay at the end
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->opacity(), 44);
  EXPECT_FLOAT_EQ(overlay().getClipper()->alphaThreshold(), 0.3f);
  engine::Node* cutOut = overlay().getStencil()->getChildByTag(UITeachLayerBase::kFirstCutOutTag);
  ASSERT_NE(cutOut, nullptr);
  EXPECT_EQ(cutOut->position(), engine::Vec2(140, 150));
  ASSERT_EQ(cutOut->children().size(), 1u);
  EXPECT_FLOAT_EQ(cutOut->children()[0]->scaleX(), 20.0f);  // 80 / 4
  EXPECT_FLOAT_EQ(cutOut->children()[0]->scaleY(), 15.0f);  // 60 / 4
  engine::Node* bubble = overlay().getChildByTag(UITeachLayerBase::kTextBubbleTag);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->position(), engine::Vec2(400, 360));
  ASSERT_EQ(bubble->children().size(), 2u);
  auto* text = dynamic_cast<engine::RichText*>(bubble->children()[0].get());
  auto* picture = dynamic_cast<engine::ui::NineSlice*>(bubble->children()[1].get());
  ASSERT_TRUE(text && picture);
  EXPECT_EQ(picture->localZOrder(), -1);
  const engine::Size words = text->realSize();
  EXPECT_GT(words.width, 0);
  EXPECT_EQ(picture->contentSize(), engine::Size(words.width + 20, words.height + 12));
  EXPECT_EQ(overlay().getChildByTag(UITeachLayerBase::kPointerTag), nullptr);  // no animation pair

  // A touch that begins outside the target and ends inside it is swallowed and does not count; a tap
  // before the step has run 10 frames neither.
  touch(TouchPhase::Began, {10, 10});
  touch(TouchPhase::Ended, {120, 320});
  frames();
  tap({120, 320});
  frames();
  EXPECT_EQ(runner().getStepIndex(), 0);
  EXPECT_TRUE(below.empty());
  frames(10);
  tap({180, 360});  // on the target's corner
  EXPECT_EQ(cutOut->tag(), engine::Node::kInvalidTag);
  frames();

  // Drag: the mask stays, with the new opacity; the tap's nodes are gone, the drag's two cut-outs there.
  ASSERT_EQ(runner().getStepIndex(), 1);
  EXPECT_EQ(overlay().getMask(), mask.get());
  EXPECT_EQ(mask->opacity(), 120);
  EXPECT_EQ(overlay().getStencil()->children().size(), 2u);
  EXPECT_NE(overlay().getStencil()->getChildByTag(UITeachLayerBase::kSecondCutOutTag), nullptr);
  EXPECT_EQ(overlay().getChildByTag(UITeachLayerBase::kTextBubbleTag), nullptr);
  // Reaching the end area does not complete it (only the release does), and the drag reaches the
  // control below. A drag that leaves both areas fails: its release in the end area does not count.
  touch(TouchPhase::Began, {120, 320});
  touch(TouchPhase::Moved, {420, 320});
  touch(TouchPhase::Moved, {300, 100});
  touch(TouchPhase::Ended, {420, 320});
  frames();
  EXPECT_EQ(runner().getStepIndex(), 1);
  EXPECT_EQ(below, (std::vector<Reached>{{TouchPhase::Began, {120, 320}},
                                         {TouchPhase::Moved, {420, 320}},
                                         {TouchPhase::Moved, {300, 100}},
                                         {TouchPhase::Ended, {420, 320}}}));
  touch(TouchPhase::Began, {120, 320});
  touch(TouchPhase::Moved, {430, 330});
  touch(TouchPhase::Ended, {430, 330});
  frames();

  // Wait: every touch is swallowed; the step ends in the update where it has run 5 frames.
  ASSERT_EQ(runner().getStepIndex(), 2);
  below.clear();
  tap({120, 320});
  frames(5);
  EXPECT_EQ(runner().getStepIndex(), 2);
  frames();
  EXPECT_EQ(runner().getStepIndex(), 3);
  EXPECT_TRUE(below.empty());

  // A tap that completes itself at frame 3, entered from the wait's update (so its first update counts
  // 1): it taps the target's centre, and the tap goes through to the control below.
  frames(2);
  EXPECT_TRUE(below.empty());
  frames();
  EXPECT_EQ(below, (std::vector<Reached>{{TouchPhase::Began, {650, 225}}, {TouchPhase::Ended, {650, 225}}}));
  frames();

  // The mask, shown through node action 9: from clear to 150 over 0.4 s; its end ends the tutorial.
  ASSERT_EQ(runner().getStepIndex(), 4);
  frames(12);
  EXPECT_TRUE(runner().isTeachRunning());
  EXPECT_GT(mask->opacity(), 40);
  EXPECT_LT(mask->opacity(), 110);
  EXPECT_TRUE(moq::GameManager::getInstance().scriptHold);
  frames(14);
  EXPECT_FALSE(runner().isTeachRunning());
  EXPECT_FALSE(moq::FightServices::isTutorialRunning());
  EXPECT_EQ(mask->opacity(), 150);
  EXPECT_FALSE(moq::GameManager::getInstance().scriptHold);  // the end callback let the scripts go on
  EXPECT_EQ(running.scene->children().size(), 1u);           // the overlay is gone; the control stays
}

TEST_F(TeachTypesTest, NodeActionsThatRunNothingEndTheirStepAndExitActionsPlayBeforeTheirNodeGoes) {
  loadTutorials(R"({"tutorials": [
    [{"type": "showMask", "action": -1}, {"type": "showMask", "action": 99}, {"type": "maskAction", "action": 99},
     {"type": "wait", "endFrame": -4, "maskEnd": 99}],
    [{"type": "maskAction", "action": 10}],
    [{"type": "tap", "target": [0, 0, 854, 480], "showMask": 1, "maskOpacity": 100, "cutOutPicture": "hole.png",
      "cutOutExit": 10, "showBubble": 1, "bubbleText": "x", "bubbleArea": [0, 0, 100, 40], "bubbleExit": 11},
     {"type": "wait", "endFrame": 100}]]})");
  for (int teach : {0, 1}) {
    SCOPED_TRACE(teach);
    ASSERT_TRUE(runner().runTeachByIndex(teach));
    engine::RefPtr<UITeachLayerBase> layer(runner().getLayer());
    frames(teach == 0 ? 5 : 1);
    EXPECT_FALSE(runner().isTeachRunning());
    // Shown without an action, the mask is opaque black; a mask action without a mask has nothing to run.
    if (teach == 0) {
      EXPECT_EQ(layer->getMask()->opacity(), 255);
    } else {
      EXPECT_EQ(layer->getMask(), nullptr);
    }
    frames();
  }

  ASSERT_TRUE(runner().runTeachByIndex(2));
  engine::Node* stencil = overlay().getStencil();
  tap({400, 240});
  frames();
  ASSERT_EQ(runner().getStepIndex(), 1);
  // The cut-out fades out over 0.4 s before it goes, the bubble over 0.2 s.
  ASSERT_EQ(stencil->children().size(), 1u);
  engine::RefPtr<engine::Node> retired(stencil->children()[0].get());
  EXPECT_EQ(retired->tag(), engine::Node::kInvalidTag);
  frames(10);
  EXPECT_EQ(overlay().children().size(), 2u);  // the clipper and the fading bubble
  EXPECT_LT(retired->opacity(), 255);
  frames(6);
  EXPECT_EQ(overlay().children().size(), 1u);
  EXPECT_EQ(retired->parent(), stencil);
  frames(10);
  EXPECT_EQ(retired->parent(), nullptr);
  EXPECT_TRUE(stencil->children().empty());
}

TEST_F(TeachTypesTest, TheDragPointerTravelsFromTheStartToTheEndAgainAndAgain) {
  testing_support::writeAnimation(files_, "assets", "pointer");
  kx::InputStream layout(content::buildSource("UI/uiform.bin", R"({"aniFiles": ["pointer"], "forms": []})"));
  kx::UIManager::getInstance().initUIDataWithStream(layout, "UI/uiform.bin");
  loadTutorials(R"({"tutorials": [[{"type": "drag", "startArea": [100, 300, 80, 60], "endArea": [400, 300, 80, 60],
    "pointerAnimation": [0, 0], "pointerTravels": 1, "journeySeconds": 0.5, "pointerOffset": [10, 0]}]]})");
  ASSERT_TRUE(runner().runTeachByIndex(0));
  engine::Node* pointer = overlay().getChildByTag(UITeachLayerBase::kPointerTag);
  ASSERT_NE(pointer, nullptr);
  ASSERT_EQ(pointer->children().size(), 1u);
  EXPECT_NE(dynamic_cast<kx::AniPlayer*>(pointer->children()[0].get()), nullptr);
  EXPECT_EQ(pointer->position(), engine::Vec2(150, 150));  // the start's centre plus the offset, flipped
  frames(15);
  EXPECT_NEAR(pointer->position().x, 300, 12);
  EXPECT_FLOAT_EQ(pointer->position().y, 150);
  frames(15);
  EXPECT_NEAR(pointer->position().x, 450, 12);
  frames(3);
  EXPECT_LT(pointer->position().x, 200);  // back at the start, on its way again
}

// What a content compiler must write for each source type, position by position.
TEST(TeachTypeTable, TheElementKindsOfTheFiveSourceTypes) {
  const std::vector<std::vector<int>> expected = {
      {3, 6, 1, 2, 4, 8, 8, 5, 7, 8, 8, 1, 1, 6, 2, 3, 2, 7, 7, 7, 4, 8, 8, 6},
      {6, 6, 3, 3, 6, 1, 4, 2, 8, 8, 2, 8, 8, 5, 6, 4, 7, 8, 8, 1, 1, 6, 2, 3, 2, 7, 7, 7, 4, 8, 8},
      {1, 8, 8},
      {8},
      {8},
  };
  const std::vector<moq::TeachTypeInfo>& types = moq::teachTypeInfos();
  ASSERT_EQ(types.size(), expected.size());
  for (size_t t = 0; t < types.size(); ++t) {
    EXPECT_EQ(types[t].id, int(t));
    std::vector<int> kinds;
    for (const moq::TeachElementInfo& element : types[t].elements) kinds.push_back(element.kind);
    EXPECT_EQ(kinds, expected[t]) << types[t].name;
  }
}

}  // namespace
