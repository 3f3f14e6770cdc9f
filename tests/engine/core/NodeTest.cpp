/*
 * Pins how a node tree draws, converts coordinates, cascades tint, accepts children and passes on
 * enter and exit. Probe is the measuring tool: when a visit reaches it, it logs its name and
 * submits its four transformed corners, so draw order is read from the log and geometry from the
 * recording renderer. Transforms and displayed tint flow from parent to child, so the expected
 * numbers are worked out parent by parent. No Application runs here; the tests call visit and
 * onEnter themselves.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ReleasePool.h"
#include "engine/render/RecordingRenderer.h"

namespace {

using engine::Mat4;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

// Draws its content rectangle and notes its name in a shared log.
class Probe : public Node {
 public:
  // The log pointer is borrowed: null turns logging off, and a vector passed in must outlive the
  // visits made with it.
  static RefPtr<Probe> make(std::string name, std::vector<std::string>* log) {
    RefPtr<Probe> probe = engine::makeRef<Probe>();
    probe->setName(std::move(name));
    probe->log = log;
    return probe;
  }
  void draw(engine::DrawContext& context) override {
    if (log) log->push_back(name());
    engine::DrawCommand command;
    const Mat4& m = worldTransform();
    const engine::Size s = contentSize();
    // The corners are transformed one by one, so the bounds of the command reflect the transforms
    // of the ancestors too.
    for (Vec2 corner : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
      command.vertices.push_back({m.transformPoint(corner), {}, {}});
    }
    context.submit(command);
    // Runs after the name is logged and the command submitted, so a callback can remove this node
    // and its draw still counts.
    if (onDraw) onDraw();
  }
  std::vector<std::string>* log = nullptr;
  std::function<void()> onDraw;
};

// Points every Probe in the tree, the root included, at a fresh vector and then makes one visit.
// Other node types are walked through but log nothing. Each call starts from an empty list, so a
// test can call it again after changing a z-order.
std::vector<std::string> drawOrder(Node& root) {
  std::vector<std::string> order;
  engine::RecordingRenderer renderer;
  engine::DrawContext context(renderer);
  std::function<void(Node&)> attach = [&](Node& node) {
    if (auto* probe = dynamic_cast<Probe*>(&node)) probe->log = &order;
    for (const auto& child : node.children()) attach(*child);
  };
  attach(root);
  root.visit(context, Mat4());
  return order;
}

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
}

TEST(Node, ChildrenDrawByLocalZOrderWithTiesInOrderOfAdding) {
  RefPtr<Probe> root = Probe::make("root", nullptr);
  RefPtr<Probe> a = Probe::make("a", nullptr), b = Probe::make("b", nullptr), c = Probe::make("c", nullptr),
                d = Probe::make("d", nullptr);
  root->addChild(a, 1);
  root->addChild(b, 0);
  root->addChild(c, 1);
  root->addChild(d, -1, 7);
  // A negative z-order draws before the parent itself, zero and above after it. Both a and c have
  // 1 and keep the order in which they were added.
  EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"d", "root", "b", "a", "c"}));
  EXPECT_EQ(root->getChildByTag(7), d.get());
  EXPECT_EQ(root->getChildByName("c"), c.get());

  // A new z-order moves the child among its equals by the order they were added, not to their end.
  b->setLocalZOrder(1);
  // b was added between a and c, so at an equal z-order it lands between them.
  EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"d", "root", "a", "b", "c"}));
  d->setLocalZOrder(5);
  EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"root", "a", "b", "c", "d"}));
}

TEST(Node, TransformsFollowAnchorScaleRotationAndSkew) {
  struct Case {
    const char* what;
    std::function<void(Node&)> set;
    Vec2 local, world;
  };
  const Case cases[] = {
      {"anchor in the middle",
       [](Node& n) {
         // The node is 20 by 10, so its middle is (10, 5) from its corner, and the local origin
         // lands at (100 - 10, 100 - 5).
         n.setPosition(100, 100);
         n.setAnchorPoint({0.5f, 0.5f});
       },
       {0, 0},
       {90, 95}},
      {"scale", [](Node& n) { n.setScale(2, 3); }, {1, 1}, {2, 3}},
      {"rotation is clockwise", [](Node& n) { n.setRotation(90); }, {1, 0}, {0, -1}},
      {"rotation about the anchor",
       [](Node& n) {
         // Local (20, 5) is (10, 0) from the anchor. A clockwise quarter turn makes that (0, -10),
         // which gives (100, 90).
         n.setPosition(100, 100);
         n.setAnchorPoint({0.5f, 0.5f});
         n.setRotation(90);
       },
       {20, 5},
       {100, 90}},
      {"rotation skew x 180 flips upside down", [](Node& n) { n.setRotationSkew(180, 0); }, {3, 1}, {3, -1}},
      {"rotation skew y 180 flips left to right", [](Node& n) { n.setRotationSkew(0, 180); }, {3, 1}, {-3, 1}},
      {"skew x tilts the y axis right", [](Node& n) { n.setSkew(45, 0); }, {0, 2}, {2, 2}},
      {"skew y tilts the x axis up", [](Node& n) { n.setSkew(0, 45); }, {2, 0}, {2, 2}},
      {"turn about y foreshortens x",
       [](Node& n) {
         // The cosine of 60 degrees is 0.5, so x shrinks from 10 to 5 while y stays: depth is
         // dropped, with no perspective.
         n.setRotation3D({0, 60, 0});
       },
       {10, 4},
       {5, 4}},
      {"turn about x foreshortens y",
       [](Node& n) {
         n.setRotation3D({60, 0, 0});
       },
       {4, 10},
       {4, 5}},
      {"3D turns pivot on the anchor",
       [](Node& n) {
         // The anchor is 10 along x, so local 20 is 10 beyond it; halved by the turn, that gives
         // 50 + 5.
         n.setPosition(50, 0);
         n.setAnchorPoint({0.5f, 0});
         n.setRotation3D({0, 60, 0});
       },
       {20, 0},
       {55, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Node> node = Node::create();
    node->setContentSize({20, 10});
    c.set(*node);
    expectNear(node->toWorld(c.local), c.world);
    // Every case also runs backwards, so the inverse is tested with the same numbers, 3D turns
    // included.
    expectNear(node->toLocal(c.world), c.local);
  }
}

TEST(Node, ConversionsAndBoundsGoThroughEveryParent) {
  RefPtr<Node> parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  RefPtr<Node> child = Node::create();
  child->setPosition(10, 10);
  child->setRotation(90);
  child->setContentSize({30, 10});
  parent->addChild(child);

  // The child's origin is (10, 10) in the parent; doubled and moved by (100, 50), that is (120,
  // 70).
  expectNear(child->toWorld({0, 0}), {120, 70});
  // The clockwise turn sends (30, 0) to (0, -30), so the point is (10, -20) in the parent and
  // (120, 10) in the world.
  expectNear(child->toWorld({30, 0}), {120, 10});
  expectNear(child->toLocal({120, 10}), {30, 0});
  const engine::Rect inParent = child->boundsInParent();
  // Turned by 90 degrees, the 30 by 10 box becomes 10 wide and 30 high and reaches down from y 10
  // to -20.
  EXPECT_NEAR(inParent.minX(), 10, 1e-4f);
  EXPECT_NEAR(inParent.minY(), -20, 1e-4f);
  EXPECT_NEAR(inParent.size.width, 10, 1e-4f);
  EXPECT_NEAR(inParent.size.height, 30, 1e-4f);
  const engine::Rect inWorld = child->boundsInWorld();
  // The parent's scale doubles the height to 60, and the lower edge is 50 + 2 * -20.
  EXPECT_NEAR(inWorld.minY(), 10, 1e-4f);
  EXPECT_NEAR(inWorld.size.height, 60, 1e-4f);

  // Seen edge-on, no point answers: the origin stands in.
  child->setRotation3D({90, 0, 0});
  expectNear(child->toLocal({120, 70}), {0, 0});
}

TEST(Node, ColourAndOpacityCascadeOnlyFromParentsThatCascade) {
  RefPtr<Node> root = Node::create(), middle = Node::create(), leaf = Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  root->setOpacity(128);
  root->setColor({255, 0, 128});
  // Cascading is off until asked for, so the root's opacity does not reach its child.
  EXPECT_EQ(middle->displayedOpacity(), 255);

  root->setCascadeOpacityEnabled(true);
  root->setCascadeColorEnabled(true);
  EXPECT_EQ(middle->displayedOpacity(), 128);
  EXPECT_EQ(middle->displayedColor(), engine::Color3B(255, 0, 128));
  middle->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The node's own value
  // stays 128.
  EXPECT_EQ(middle->displayedOpacity(), 64);
  EXPECT_EQ(middle->opacity(), 128);
  EXPECT_EQ(leaf->displayedOpacity(), 255);  // the middle node does not cascade

  middle->setCascadeOpacityEnabled(true);
  EXPECT_EQ(leaf->displayedOpacity(), 64);
  root->setOpacity(255);
  // A change at the root passes through the middle node to the leaf: 255 * 128 / 255 is 128.
  EXPECT_EQ(leaf->displayedOpacity(), 128);

  // A node added under a cascading parent takes its tint at once; one taken out keeps its own.
  RefPtr<Node> late = Node::create();
  root->addChild(late);
  EXPECT_EQ(late->displayedColor(), engine::Color3B(255, 0, 128));
  // Switching the cascade off must refresh the children at once; late shows its own white again
  // without being touched.
  root->setCascadeColorEnabled(false);
  EXPECT_EQ(late->displayedColor(), engine::Color3B::white());
}

TEST(Node, RefusesASecondParentAndCycles) {
  RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create();
  a->addChild(b);
  b->addChild(c);
  // This would close the loop a, b, c, a, so the call has no effect and a stays without a parent.
  c->addChild(a);
  EXPECT_EQ(a->parent(), nullptr);
  // c already belongs to b and is not moved: it must be removed there before it can be added
  // elsewhere.
  a->addChild(c);
  EXPECT_EQ(c->parent(), b.get());
  a->addChild(a);
  EXPECT_EQ(a->children().size(), 1u);
}

TEST(Node, EnterAndExitFollowTheRunningParent) {
  RefPtr<Node> root = Node::create(), child = Node::create(), grandchild = Node::create();
  child->addChild(grandchild);
  // Called by hand to make the root run. A child added later then enters with its whole subtree.
  root->onEnter();
  root->addChild(child);
  EXPECT_TRUE(grandchild->isRunning());
  child->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->referenceCount(), 1u);  // outside any pass the parent's reference goes at once
}

TEST(Node, NodesRemovedDuringTheVisitStayAliveAndAreNotDrawn) {
  std::vector<std::string> order;
  RefPtr<Probe> root = Probe::make("root", &order);
  RefPtr<Probe> first = Probe::make("first", &order), second = Probe::make("second", &order),
                third = Probe::make("third", &order);
  root->addChild(first);
  root->addChild(second);
  root->addChild(third);
  engine::WeakRef<Probe> secondWatch(second), firstWatch(first);
  Probe* firstRaw = first.get();
  // With these two references gone the parent alone owns first and second, so removing them during
  // the visit would destroy them unless the visit itself kept them alive.
  first.reset();
  second.reset();
  // The first child removes itself and its next sibling while it is drawn, and adds a new child that
  // waits for the next visit.
  firstRaw->onDraw = [&] {
    // Read before the removal, because a removed node has no parent any more and the new child
    // still has to be added.
    Node* parent = firstRaw->parent();
    parent->removeChild(parent->getChildByName("second"));
    firstRaw->removeFromParent();
    parent->addChild(Probe::make("late", &order));
    EXPECT_FALSE(firstWatch.expired());
    firstRaw->setTag(3);  // still a valid object
  };

  engine::RecordingRenderer renderer;
  engine::DrawContext context(renderer);
  root->visit(context, Mat4());
  EXPECT_EQ(order, (std::vector<std::string>{"root", "first", "third"}));
  // Both nodes live exactly until the visit is over; nothing else has to be called to release
  // them.
  EXPECT_TRUE(firstWatch.expired());
  EXPECT_TRUE(secondWatch.expired());
  order.clear();
  root->visit(context, Mat4());
  EXPECT_EQ(order, (std::vector<std::string>{"root", "third", "late"}));
}

TEST(Node, DrawCommandsCarryDesignSpaceVertices) {
  RefPtr<Probe> parent = Probe::make("parent", nullptr);
  parent->setPosition(100, 100);
  RefPtr<Probe> child = Probe::make("child", nullptr);
  child->setContentSize({50, 20});
  child->setPosition(10, 0);
  child->setScale(2);
  parent->addChild(child);
  parent->setVisible(true);

  engine::RecordingRenderer renderer;
  renderer.beginFrame();
  renderer.beginPass({});
  engine::DrawContext context(renderer);
  parent->visit(context, Mat4());
  renderer.endPass();
  renderer.endFrame();
  ASSERT_EQ(renderer.draws().size(), 2u);
  EXPECT_EQ(renderer.draws()[1].pass, 0u);
  // The parent draws first, so index 1 is the child: origin (100 + 10, 100), and 50 by 20 doubled
  // to 100 by 40.
  EXPECT_EQ(engine::RecordingRenderer::bounds(renderer.draws()[1].command), engine::Rect(110, 100, 100, 40));

  child->setVisible(false);
  // A new frame drops the draws of the last one. No pass is begun this time, so the one remaining
  // draw is marked kNoPass.
  renderer.beginFrame();
  parent->visit(context, Mat4());
  renderer.endFrame();
  EXPECT_EQ(renderer.draws().size(), 1u);
  EXPECT_EQ(renderer.draws()[0].pass, engine::RecordingRenderer::kNoPass);
}

}  // namespace
