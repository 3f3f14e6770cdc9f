// Every timed action kind: what the node shows halfway (or at a chosen frame) and at the end.
#include <functional>
#include <string>

#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/Ease.h"
#include "engine/core/actions/SplineActions.h"
#include "engine/core/actions/TransformActions.h"
#include "tests/engine/core/actions/ActionFixture.h"

namespace {

using action_tests::expectNear;
using engine::Action;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// One row of the table: an action to build and what the node must look like partway and at the
// end. The test runs each row on a new node at (10, 20), sized 20 by 10, and the expected numbers
// start from there.
struct Kind {
  std::string name;
  std::function<std::unique_ptr<Action>()> make;  // lasting 1 s
  std::function<void(Node&)> mid;                 // checked after midFrames
  std::function<void(Node&)> end;                 // checked after 60 frames
  // Half of the 60 frames unless a row needs another moment. The blink rows use 9 and 18: two
  // blinks make slices of 30 frames, so these are 0.3 and 0.6 of the first slice, one in the
  // hidden half and one in the visible half.
  int midFrames = 30;
  // Sets the starting state before the action runs, for kinds whose result depends on it.
  std::function<void(Node&)> prepare = nullptr;
};

void position(Node& n, Vec2 p) {
  expectNear(n.position(), p);
}
void scale(Node& n, float x, float y) {
  EXPECT_NEAR(n.scaleX(), x, 1e-4f);
  EXPECT_NEAR(n.scaleY(), y, 1e-4f);
}
// Compares the plain angles, not their remainder by 360, so -90 and 270 count as different.
void rotation(Node& n, Vec3 r) {
  EXPECT_NEAR(n.rotation3D().x, r.x, 1e-3f);
  EXPECT_NEAR(n.rotation3D().y, r.y, 1e-3f);
  EXPECT_NEAR(n.rotation3D().z, r.z, 1e-3f);
}
void skew(Node& n, float x, float y) {
  EXPECT_NEAR(n.skewX(), x, 1e-3f);
  EXPECT_NEAR(n.skewY(), y, 1e-3f);
}
// Exact, since channels are whole numbers; the rows therefore also fix how halves are rounded.
void color(Node& n, engine::Color3B c) {
  EXPECT_EQ(n.color(), c);
}

std::vector<Kind> kinds() {
  using namespace engine;
  // "To" kinds name the end state, "by" kinds a change from the start. Scale by multiplies: from
  // 2, the factors 2 and 4 end at 4 and 8 and pass 3 and 5 halfway.
  return {
      {"move to",
       [] {
         return MoveTo::create(1, {110, 220});
       },
       [](Node& n) {
         position(n, {60, 120});
       },
       [](Node& n) {
         position(n, {110, 220});
       }},
      {"move by",
       [] {
         return MoveBy::create(1, {100, -20});
       },
       [](Node& n) {
         position(n, {60, 10});
       },
       [](Node& n) {
         position(n, {110, 0});
       }},
      {"scale to", [] { return ScaleTo::create(1, 3, 5); }, [](Node& n) { scale(n, 2, 3); },
       [](Node& n) { scale(n, 3, 5); }},
      {"scale by", [] { return ScaleBy::create(1, 2, 4); }, [](Node& n) { scale(n, 3, 5); },
       [](Node& n) { scale(n, 4, 8); }, 30, [](Node& n) { n.setScale(2); }},
      {"rotate to the short way",
       [] {
         return RotateTo::create(1, {40, 0, 270});
       },
       [](Node& n) {
         // From 0 to 270 the short way is a quarter turn back, so z passes -45 and stays at -90
         // instead of being turned into 270.
         rotation(n, {20, 0, -45});
       },
       [](Node& n) {
         rotation(n, {40, 0, -90});
       }},
      {"rotate by",
       [] {
         return RotateBy::create(1, {0, 90, 360});
       },
       [](Node& n) {
         // No shortening here: a full turn of 360 is really made, with 180 halfway.
         rotation(n, {0, 45, 180});
       },
       [](Node& n) {
         rotation(n, {0, 90, 360});
       }},
      {"skew to", [] { return SkewTo::create(1, 20, -40); }, [](Node& n) { skew(n, 10, -20); },
       [](Node& n) { skew(n, 20, -40); }},
      {"skew by", [] { return SkewBy::create(1, 10, 10); }, [](Node& n) { skew(n, 6, 7); },
       [](Node& n) { skew(n, 11, 12); }, 30, [](Node& n) { n.setSkew(1, 2); }},
      {"jump to",
       [] {
         return JumpTo::create(1, {110, 20}, 50, 1);
       },
       [](Node& n) {
         // Halfway through a single hop is its peak: 20 + 50.
         position(n, {60, 70});
       },
       [](Node& n) {
         position(n, {110, 20});
       }},
      {"jump by, two hops",
       [] {
         return JumpBy::create(1, {100, 40}, 50, 2);
       },
       [](Node& n) {
         // Frame 15 is a quarter of the time and so the peak of the first of two hops: x is 10 +
         // 25, and y is 20 + 50 for the hop + 10 for a quarter of the rise of 40.
         position(n, {35, 80});
       },
       [](Node& n) {
         position(n, {110, 60});
       },
       15},
      {"bezier to",
       [] {
         return BezierTo::create(1, {10, 120}, {110, 120}, {110, 20});
       },
       [](Node& n) {
         // At the middle a cubic curve weights its points 1, 3, 3, 1 over 8: y is (20 + 360 + 360
         // + 20) / 8 = 95.
         position(n, {60, 95});
       },
       [](Node& n) {
         position(n, {110, 20});
       }},
      {"bezier by",
       [] {
         // The same curve as the row above, given as offsets from the start (10, 20).
         return BezierBy::create(1, {0, 100}, {100, 100}, {100, 0});
       },
       [](Node& n) {
         position(n, {60, 95});
       },
       [](Node& n) {
         position(n, {110, 20});
       }},
      {"fade in", [] { return fadeIn(1); }, [](Node& n) { EXPECT_EQ(n.opacity(), 127); },
       [](Node& n) { EXPECT_EQ(n.opacity(), 255); }, 30, [](Node& n) { n.setOpacity(0); }},
      {"fade out", [] { return fadeOut(1); }, [](Node& n) { EXPECT_EQ(n.opacity(), 127); },
       [](Node& n) { EXPECT_EQ(n.opacity(), 0); }},
      {"fade to", [] { return FadeTo::create(1, 100); }, [](Node& n) { EXPECT_EQ(n.opacity(), 150); },
       [](Node& n) { EXPECT_EQ(n.opacity(), 100); }, 30, [](Node& n) { n.setOpacity(200); }},
      {"tint to",
       [] {
         return TintTo::create(1, {0, 100, 255});
       },
       [](Node& n) {
         // From white, red is at 127.5 and green at 177.5; fractions are cut off, as in the fades
         // to 127 above.
         color(n, {127, 177, 255});
       },
       [](Node& n) {
         color(n, {0, 100, 255});
       }},
      {"tint by, clamped", [] { return TintBy::create(1, -100, 0, 100); },
       [](Node& n) {
         color(n, {150, 200, 250});
       },
       [](Node& n) {
         // Blue would reach 200 + 100 = 300 and stops at 255.
         color(n, {100, 200, 255});
       },
       30,
       [](Node& n) {
         n.setColor({200, 200, 200});
       }},
      {"blink hides in the first half of each slice", [] { return Blink::create(1, 2); },
       [](Node& n) { EXPECT_FALSE(n.isVisible()); }, [](Node& n) { EXPECT_TRUE(n.isVisible()); }, 9},
      {"blink shows in the second half", [] { return Blink::create(1, 2); },
       [](Node& n) { EXPECT_TRUE(n.isVisible()); }, [](Node& n) { EXPECT_TRUE(n.isVisible()); }, 18},
      {"delay", [] { return DelayTime::create(1); },
       [](Node& n) {
         position(n, {10, 20});
       },
       [](Node& n) {
         position(n, {10, 20});
       }},
      {"orbit foreshortens along the azimuth", [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); },
       [](Node& n) {
         // Halfway the orbit stands at 45 degrees, and x shrinks by the cosine, the root of 0.5.
         EXPECT_NEAR(n.toWorld({10, 4}).x, 10 + 10 * std::sqrt(0.5f), 1e-3f);
       },
       [](Node& n) {
         // At 90 degrees the node is seen edge-on: x collapses onto the position and y is
         // untouched.
         expectNear(n.toWorld({10, 4}), {10, 24});
       }},
      {"orbit at azimuth 90 foreshortens y", [] { return OrbitCamera::create(1, 1, 0, 0, 120, 90, 0); },
       [](Node& n) {
         expectNear(n.toWorld({10, 4}), {20, 22});
       },
       [](Node& n) {
         // Past 90 degrees the cosine is negative: at 120 it is -0.5, so the 4 above the position
         // become 2 below it.
         expectNear(n.toWorld({10, 4}), {20, 18});
       }},
      {"cardinal spline to passes its points",
       [] {
         return CardinalSplineTo::create(1, {{10, 20}, {100, 20}, {100, 200}}, 0);
       },
       [](Node& n) {
         // Three points make two stretches of equal time, so halfway is exactly the middle point,
         // whatever the tension.
         position(n, {100, 20});
       },
       [](Node& n) {
         position(n, {100, 200});
       }},
      {"cardinal spline by",
       [] {
         return CardinalSplineBy::create(1, {{0, 0}, {90, 0}, {90, 180}}, 1);
       },
       [](Node& n) {
         // The points are offsets here: (90, 0) from the start (10, 20) is (100, 20).
         position(n, {100, 20});
       },
       [](Node& n) {
         position(n, {100, 200});
       }},
      {"catmull-rom to",
       [] {
         return catmullRomTo(1, {{10, 20}, {100, 20}, {100, 200}});
       },
       [](Node& n) {
         position(n, {100, 20});
       },
       [](Node& n) {
         position(n, {100, 200});
       }},
      {"catmull-rom by",
       [] {
         return catmullRomBy(1, {{0, 0}, {90, 0}, {90, 180}});
       },
       [](Node& n) {
         position(n, {100, 20});
       },
       [](Node& n) {
         position(n, {100, 200});
       }},
      {"eased move",
       [] {
         return EaseAction::create(MoveBy::create(1, {100, 0}), EaseType::ExponentialOut);
       },
       [](Node& n) {
         // Exponential out at 0.5 is 1 - 2^-5 = 0.96875, so the move has covered 96.875 of its
         // 100.
         position(n, {10 + 96.875f, 20});
       },
       [](Node& n) {
         position(n, {110, 20});
       }},
      {"eased scale (out)", [] { return EaseAction::create(ScaleTo::create(1, 3, 3), EaseType::Out); },
       [](Node& n) { scale(n, 1 + 2 * std::sqrt(0.5f), 1 + 2 * std::sqrt(0.5f)); }, [](Node& n) { scale(n, 3, 3); }},
      {"sequence binds each child when it starts",
       [] {
         return Sequence::of(MoveBy::create(0.5f, {100, 0}), MoveTo::create(0.5f, {110, 120}));
       },
       [](Node& n) {
         // At frame 30 the first child has just finished, and the second goes on from this
         // position.
         position(n, {110, 20});
       },
       [](Node& n) {
         position(n, {110, 120});
       }},
      {"spawn lasts as long as its longest child",
       [] {
         return Spawn::of(MoveBy::create(1, {100, 0}), fadeOut(0.5f));
       },
       [](Node& n) {
         position(n, {60, 20});
         // The fade ended at this frame and must keep its end value while the move runs on.
         EXPECT_EQ(n.opacity(), 0);
       },
       [](Node& n) {
         position(n, {110, 20});
       }},
      {"repeat",
       [] {
         return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4);
       },
       [](Node& n) {
         // Two of the four rounds are done. Each starts from where the last one ended, so the
         // moves of 10 add up.
         position(n, {30, 20});
       },
       [](Node& n) {
         position(n, {50, 20});
       }},
  };
}

class ActionKinds : public action_tests::ActionTest {};

TEST_F(ActionKinds, EachKindShowsTheRightMidpointAndEndsInItsEndState) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    // A new node for each row keeps colour, scale or rotation left by one kind out of the next.
    node->removeFromParent();
    node = Node::create();
    node->setPosition(10, 20);
    node->setContentSize({20, 10});
    if (kind.prepare) kind.prepare(*node);
    scene->addChild(node);
    std::unique_ptr<Action> action = kind.make();
    ASSERT_TRUE(action);
    // Containers must work out their own length: 0.5 + 0.5 for the sequence, the longer child for
    // the spawn, 4 * 0.25 for the repeat.
    EXPECT_FLOAT_EQ(action->duration(), 1.0f);
    // Set before the action is moved into the node, since the tag is the only way to ask about it
    // afterwards.
    action->setTag(42);
    node->runAction(std::move(action));
    app.step(kind.midFrames);
    kind.mid(*node);
    // The rest of the 60 frames, so the end is checked in the very frame in which the action must
    // finish and be removed.
    app.step(60 - kind.midFrames);
    kind.end(*node);
    EXPECT_FALSE(node->isRunningActionWithTag(42)) << "still running after its duration";
  }
}

}  // namespace
