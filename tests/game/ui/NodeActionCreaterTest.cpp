// The game's node-action types 0..53 as they come out of "gameaction.bin": for each type, the
// parameters it reads and the state of the node that runs it at chosen frames; the instant calls that
// act on the running node, the forms or the sound; and clones that run apart from each other.
#include "game/ui/NodeActionCreater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "component/editorData/SoundManager.h"
#include "component/ui/UIManager.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Ease.h"
#include "tests/support/RunningScene.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/GameActionWriter.h"

namespace {

using content::GameActionSource;
using Node = GameActionSource::Node;
using Parameter = GameActionSource::Parameter;
using moq::NodeActionCreater;

// Parameters in the encodings the declarations below give them.
Parameter f(double value) {
  // The value is stored as a count of hundredths: 0.5 becomes 50 and 1.5 becomes 150. Rounding
  // instead of truncating keeps a product that lands just below a whole number from losing a
  // hundredth.
  return {std::llround(value * 100.0), 0, 0, {}};
}
Parameter i(int64_t value) {
  return {value, 0, 0, {}};
}
Parameter pt(int x, int y) {
  return {x, y, 0, {}};
}
Parameter v3(int x, int y, int z) {
  return {x, y, z, {}};
}
Parameter s(std::string text) {
  return {0, 0, 0, std::move(text)};
}
Node act(int type, std::vector<Parameter> params = {}, std::vector<Node> children = {}) {
  return {type, std::move(params), std::move(children)};
}

// Declarations that give every parameter the code of the kind the game's creator reads.
std::vector<GameActionSource::Declaration> gameDeclarations() {
  // The declarations follow the order of types(), with one entry even for a type that takes no
  // parameters, so the position in the list stays the same as in the creator's own table.
  std::vector<GameActionSource::Declaration> declarations;
  for (const moq::NodeActionTypeInfo& info : NodeActionCreater::types()) {
    GameActionSource::Declaration declaration{info.name, {}};
    for (kx::ActionValueKind kind : info.parameters) {
      switch (kind) {
        case kx::ActionValueKind::Int:
          declaration.elements.push_back(kx::SourceActionType::Int32);
          break;
        case kx::ActionValueKind::Float:
          // This is the counterpart of f(), which multiplies by 100. The two have to change
          // together, or durations and factors in the tests come out scaled.
          declaration.elements.push_back(kx::SourceActionType::Fixed100);
          break;
        case kx::ActionValueKind::Point:
          declaration.elements.push_back(kx::SourceActionType::Point);
          break;
        case kx::ActionValueKind::Vec3:
          declaration.elements.push_back(kx::SourceActionType::Vec3);
          break;
        case kx::ActionValueKind::String:
          declaration.elements.push_back(kx::SourceActionType::String);
          break;
        case kx::ActionValueKind::None:
          break;
      }
    }
    declarations.push_back(std::move(declaration));
  }
  return declarations;
}

// Stands in for the sound output and writes down what would be played. The pitch goes through
// std::to_string, so 1.5 is recorded with six decimals; a test has to build its expected text the
// same way. The two unnamed floats are not recorded.
class RecordingAudio : public engine::NullAudioOut {
 public:
  EffectId playEffect(const std::string& path, bool loop, float pitch, float, float) override {
    played.push_back(path + " pitch " + std::to_string(pitch) + (loop ? " looping" : ""));
    return 1;
  }
  std::vector<std::string> played;
};

// Takes the place of the form stack and keeps one line of text per command, in order of arrival,
// so a test can compare both the commands and their sequence in one expectation.
class RecordingForms : public kx::UIFormCommands {
 public:
  void closeFormByName(const std::string& name) override { calls.push_back("close " + name); }
  void runWithFormByName(const std::string& name) override { calls.push_back("run " + name); }
  void removePopUpForm() override { calls.push_back("remove pop-up"); }
  void runOutActionOfTopPopUpForm() override { calls.push_back("out action"); }
  void popUpFormByName(const std::string& name) override { calls.push_back("pop up " + name); }
  std::vector<std::string> calls;
};

// Tests call load() with action trees, start one with run() and let frames pass with app.step() or
// stepTo(). Between them lies the real path: the trees are written as a binary file, read back by
// the manager and turned into actions by the registered creators.
class NodeActionCreaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = std::make_shared<RecordingAudio>();
    engine::AudioOut::install(audio);
    resetManagers();
    engine::Assets::shared().setSearchPaths({dir.str()});
    // This has to follow resetManagers(), because the reset discards the UIManager instance that
    // the commands are set on.
    kx::UIManager::getInstance().setFormCommands(&forms);
    node = stage.addNode(100, 100);
  }
  void TearDown() override {
    // The managers go first, while the objects they were given still exist: the UIManager was
    // handed the address of the member forms, which is destroyed after TearDown.
    resetManagers();
    engine::AudioOut::install(nullptr);
    engine::Assets::shared().reset();
  }
  static void resetManagers() {
    kx::NodeActionDataManager::resetInstance();
    kx::UIManager::resetInstance();
    kx::SoundManager::resetInstance();
  }

  // Control action c is the tree roots[c], with no initial state; the game's creators are registered.
  void load(const std::vector<Node>& roots) {
    GameActionSource source;
    source.declarations = gameDeclarations();
    for (const Node& root : roots) source.actions.push_back({0, {}, 1, root});
    // The file lands in the temporary folder that SetUp made the search path, which is why the
    // bare name is enough to load it.
    dir.write("gameaction.bin", content::writeGameAction(source));
    kx::NodeActionDataManager::getInstance().initWithFile("gameaction.bin");
    // Creators are registered with each load, since the reset in SetUp leaves a manager that knows
    // none of them.
    NodeActionCreater::init();
  }
  void run(int index, engine::Node* on = nullptr) {
    kx::NodeActionDataManager::getInstance().runActionByNode(on ? on : node.get(), index, -1);
  }
  // Steps until `frame` frames have passed since the action was started.
  void stepTo(int frame) {
    // Only the difference is stepped: checks at 30 and 60 give 30 frames twice. Frames must
    // therefore be asked for in rising order, and stepped has to be set back to 0 whenever a new
    // action is started.
    app.step(frame - stepped);
    stepped = frame;
  }

  testing_support::TempDir dir;
  std::shared_ptr<RecordingAudio> audio;
  RecordingForms forms;
  testing_support::RunningScene stage;
  // A reference into stage, so stage must stay declared before it.
  engine::Application& app = stage.app;
  // The counted reference keeps the node readable after an action has taken it out of the scene,
  // which the remove-self test relies on.
  engine::RefPtr<engine::Node> node;
  int stepped = 0;
};

void expectAt(const engine::Node& node, float x, float y, float tolerance = 1e-2f) {
  EXPECT_NEAR(node.position().x, x, tolerance) << "x";
  EXPECT_NEAR(node.position().y, y, tolerance) << "y";
}

void expectVec3(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
  EXPECT_NEAR(actual.z, expected.z, 1e-2f);
}

using Check = std::function<void(const engine::Node&)>;
// One row of the table of timed types. The row's position in the table is also the index of its
// control action. A null setup leaves the node as it was added, at (100, 100), and the checks must
// be listed by rising frame.
struct TimedCase {
  const char* name;
  Node root;
  std::function<void(engine::Node&)> setup;
  std::vector<std::pair<int, Check>> checks;  // (frames since the start, what holds then)
};

// All rows are loaded as one file, then each is run on a node of its own and checked at its
// frames. Expected values follow from the start at (100, 100) and from 60 frames making a second.
TEST_F(NodeActionCreaterTest, EachTimedTypeReadsItsParametersAndMovesTheNodeAsTimed) {
  // Half a second is 30 frames, so a single run adds 10 to x by frame 30, and a repeated one adds
  // 10 more for every further 30 frames.
  const Node move10 = act(5, {f(0.5), pt(10, 0)});
  // Some numbers behind the rows: 0x180 keeps its low byte 0x80, opacity 128. 0xFFC9 read as
  // signed 16 bits is -55, so a tint from 255 gives 200. Turning to 270 degrees the short way
  // means -90, hence -45 halfway. The Bezier's middle is (start + 3 * first + 3 * second + end) /
  // 8, for y (100 + 600 + 600 + 100) / 8 = 175. The orbit's 60 degrees shrink the x axis to cos 60
  // = 0.5. Spline points with a -1 are left out, so the middle between (10, 10) and (20, 0) is
  // (15, 5).
  const TimedCase cases[] = {
      {"0 sequence", act(0, {}, {move10, act(5, {f(0.5), pt(0, 20)})}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 110, 100); }},
        {60, [](const engine::Node& n) { expectAt(n, 110, 120); }}}},
      {"1 spawn", act(1, {}, {act(5, {f(1), pt(60, 0)}), act(6, {f(0.5), f(2), f(2)})}), nullptr,
       {{30, [](const engine::Node& n) {
          // Both children start together: the one-second move is halfway, at 100 + 30, while the
          // half-second scale has just ended.
          expectAt(n, 130, 100);
          EXPECT_NEAR(n.scaleX(), 2.0f, 1e-3f);
        }}}},
      {"2 repeat for ever", act(2, {}, {move10}), nullptr,
       {{90, [](const engine::Node& n) { expectAt(n, 130, 100); }},
        {300, [](const engine::Node& n) { expectAt(n, 200, 100); }}}},
      {"3 repeat three times", act(3, {i(3)}, {move10}), nullptr,
       {{120, [](const engine::Node& n) {
          // Three runs take 90 frames. Checking at 120 shows that no fourth one begins and that
          // the finished action has left the node.
          expectAt(n, 130, 100);
          EXPECT_EQ(n.runningActionCount(), 0u);
        }}}},
      {"3 repeat no times completes at once", act(3, {i(0)}, {move10}), nullptr,
       {{2, [](const engine::Node& n) {
          expectAt(n, 100, 100);
          EXPECT_EQ(n.runningActionCount(), 0u);
        }}}},
      {"4 move to", act(4, {f(1), pt(200, 50)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 150, 75); }},
        {60, [](const engine::Node& n) { expectAt(n, 200, 50); }}}},
      {"5 move by", act(5, {f(1), pt(60, -40)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 130, 80); }}}},
      {"6 scale to", act(6, {f(0.5), f(2), f(3)}), nullptr,
       {{15,
         [](const engine::Node& n) {
           // Frame 15 is half of the half second: x is midway from 1 to 2 and y midway from 1 to
           // 3.
           EXPECT_NEAR(n.scaleX(), 1.5f, 1e-2f);
           EXPECT_NEAR(n.scaleY(), 2.0f, 1e-2f);
         }}}},
      {"7 scale by", act(7, {f(0.5), f(2), f(0.5)}), [](engine::Node& n) { n.setScale(2.0f); },
       {{30,
         [](const engine::Node& n) {
           // Scale by multiplies what the setup left: 2 * 2 = 4 and 2 * 0.5 = 1.
           EXPECT_NEAR(n.scaleX(), 4.0f, 1e-3f);
           EXPECT_NEAR(n.scaleY(), 1.0f, 1e-3f);
         }}}},
      {"8 rotate to 3D angles the short way", act(8, {f(1), v3(0, 90, 270)}), nullptr,
       {{30, [](const engine::Node& n) { expectVec3(n.rotation3D(), {0, 45, -45}); }},
        {60, [](const engine::Node& n) { expectVec3(n.rotation3D(), {0, 90, -90}); }}}},
      {"9 rotate by 3D angles", act(9, {f(1), v3(30, 0, 45)}), nullptr,
       {{30, [](const engine::Node& n) { expectVec3(n.rotation3D(), {15, 0, 22.5f}); }}}},
      {"10 skew to", act(10, {f(1), f(20), f(10)}), nullptr,
       {{30,
         [](const engine::Node& n) {
           EXPECT_NEAR(n.skewX(), 10.0f, 1e-2f);
           EXPECT_NEAR(n.skewY(), 5.0f, 1e-2f);
         }}}},
      {"11 skew by", act(11, {f(0.5), f(10), f(-10)}), [](engine::Node& n) { n.setSkew(5, 5); },
       {{30,
         [](const engine::Node& n) {
           // Skew by adds to the setup's 5 and 5: 5 + 10 = 15 and 5 - 10 = -5.
           EXPECT_NEAR(n.skewX(), 15.0f, 1e-2f);
           EXPECT_NEAR(n.skewY(), -5.0f, 1e-2f);
         }}}},
      {"12 jump to", act(12, {f(1), pt(200, 100), f(50), i(1)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 150, 150); }},
        {60, [](const engine::Node& n) { expectAt(n, 200, 100); }}}},
      {"13 jump by twice", act(13, {f(1), pt(100, 0), f(40), i(2)}), nullptr,
       {{15, [](const engine::Node& n) { expectAt(n, 125, 140); }},
        {30, [](const engine::Node& n) { expectAt(n, 150, 100); }}}},
      {"14 Bezier to", act(14, {f(1), pt(100, 200), pt(200, 200), pt(200, 100)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 150, 175); }},
        {60, [](const engine::Node& n) { expectAt(n, 200, 100); }}}},
      {"15 Bezier by", act(15, {f(1), pt(0, 100), pt(100, 100), pt(100, 0)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 150, 175); }},
        {60, [](const engine::Node& n) { expectAt(n, 200, 100); }}}},
      {"16 fade in", act(16, {f(0.5)}), [](engine::Node& n) { n.setOpacity(0); },
       {{15, [](const engine::Node& n) { EXPECT_NEAR(n.opacity(), 127, 1); }},
        {30, [](const engine::Node& n) { EXPECT_EQ(n.opacity(), 255); }}}},
      {"17 fade out", act(17, {f(0.5)}), nullptr, {{30, [](const engine::Node& n) { EXPECT_EQ(n.opacity(), 0); }}}},
      {"18 fade to the low 8 bits", act(18, {f(0.5), i(0x180)}), nullptr,
       {{30, [](const engine::Node& n) { EXPECT_EQ(n.opacity(), 128); }}}},
      {"19 tint to the low 8 bits", act(19, {f(0.5), i(0x1FF), i(0), i(0x100)}), nullptr,
       {{30, [](const engine::Node& n) { EXPECT_EQ(n.color(), (engine::Color3B{255, 0, 0})); }}}},
      {"20 tint by signed 16-bit changes", act(20, {f(0.5), i(0xFFC9), i(-100), i(0)}), nullptr,
       {{30, [](const engine::Node& n) { EXPECT_EQ(n.color(), (engine::Color3B{200, 155, 255})); }}}},
      {"22 wait", act(0, {}, {act(22, {f(0.5)}), act(5, {f(0.5), pt(50, 0)})}), nullptr,
       {{29, [](const engine::Node& n) { expectAt(n, 100, 100); }},
        {60, [](const engine::Node& n) { expectAt(n, 150, 100); }}}},
      {"23 orbit: flat, foreshortened by the cosine", act(23, {f(1), f(10), f(0), f(0), f(60), f(0), f(0)}), nullptr,
       {{60, [](const engine::Node& n) { EXPECT_NEAR(n.nodeToParentTransform().m[0], 0.5f, 1e-3f); }}}},
      {"24 cardinal spline to skips points at -1", act(24, {f(1), f(0), pt(10, 10), pt(-1, 5), pt(20, 0)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 15, 5); }},
        {60, [](const engine::Node& n) { expectAt(n, 20, 0); }}}},
      {"25 cardinal spline by", act(25, {f(1), f(0.5), pt(0, 0), pt(50, 0), pt(50, 50)}), nullptr,
       {{60, [](const engine::Node& n) { expectAt(n, 150, 150); }}}},
      {"26 Catmull-Rom to", act(26, {f(1), pt(100, 100), pt(200, 200)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 150, 150); }},
        {60, [](const engine::Node& n) { expectAt(n, 200, 200); }}}},
      {"27 Catmull-Rom by with one point holds it", act(27, {f(1), pt(30, 0), pt(-1, -1)}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 130, 100); }},
        {60, [](const engine::Node& n) { expectAt(n, 130, 100); }}}},
      {"43 call does nothing", act(0, {}, {act(43, {i(5)}), move10}), nullptr,
       {{30, [](const engine::Node& n) { expectAt(n, 110, 100); }}}},
      {"50 and 51 hide, then show", act(0, {}, {act(50), act(22, {f(0.5)}), act(51)}), nullptr,
       {{10, [](const engine::Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {40, [](const engine::Node& n) { EXPECT_TRUE(n.isVisible()); }}}},
  };
  std::vector<Node> roots;
  // Roots are gathered in table order, which is what makes the loop index below valid as the
  // action index.
  for (const TimedCase& c : cases) roots.push_back(c.root);
  load(roots);
  for (size_t index = 0; index < std::size(cases); ++index) {
    const TimedCase& c = cases[index];
    SCOPED_TRACE(c.name);
    // A fresh node for each row keeps the position, scale or color left by one row out of the
    // next.
    engine::RefPtr<engine::Node> subject = stage.addNode(100, 100);
    // The setup has to come before the action starts, because relative types such as scale by
    // build on the state they find.
    if (c.setup) c.setup(*subject);
    run(int(index), subject.get());
    stepped = 0;
    for (const auto& [frame, check] : c.checks) {
      stepTo(frame);
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      check(*subject);
    }
    // Without this the rows' nodes would pile up in the scene, among them the one whose action
    // repeats for ever.
    subject->removeFromParent();
  }
}

// Each easing wraps the same move by 100 over a second. The expected place is computed with the
// engine's own ease function, so what is tested is which curve a type number selects, not the
// curve's formula.
TEST_F(NodeActionCreaterTest, EasingTypesPlayTheirChildAlongTheirCurve) {
  const std::pair<int, engine::EaseType> eases[] = {
      {28, engine::EaseType::BounceIn},       {29, engine::EaseType::BounceOut},
      {30, engine::EaseType::BounceInOut},    {31, engine::EaseType::BackIn},
      {32, engine::EaseType::BackOut},        {33, engine::EaseType::BackInOut},
      {34, engine::EaseType::ElasticIn},      {35, engine::EaseType::ElasticOut},
      {36, engine::EaseType::ElasticInOut},   {37, engine::EaseType::ExponentialIn},
      {38, engine::EaseType::ExponentialOut}, {39, engine::EaseType::ExponentialInOut},
      {40, engine::EaseType::SineIn},         {41, engine::EaseType::SineOut},
      {42, engine::EaseType::SineInOut},
  };
  std::vector<Node> roots;
  for (const auto& [type, ease] : eases) roots.push_back(act(type, {}, {act(5, {f(1), pt(100, 0)})}));
  // The fifteen easings take the indexes 0 to 14, so this root has index 15, the one looked up at
  // the end of the test.
  roots.push_back(act(28));  // no child: no action
  load(roots);
  for (size_t index = 0; index < std::size(eases); ++index) {
    SCOPED_TRACE(eases[index].first);
    engine::RefPtr<engine::Node> subject = stage.addNode(100, 100);
    run(int(index), subject.get());
    // A quarter of the way tells the curves apart; halfway, the in-out curves all pass through
    // 0.5.
    app.step(15);
    EXPECT_NEAR(subject->position().x, 100.0f + 100.0f * engine::ease(eases[index].second, 0.25f), 0.05f);
    // The remaining 45 frames complete the second, where every curve has to end on the full
    // distance.
    app.step(45);
    EXPECT_NEAR(subject->position().x, 200.0f, 1e-2f);
    subject->removeFromParent();
  }
  EXPECT_EQ(kx::NodeActionDataManager::getInstance().getGameActionBy(int(std::size(eases))), nullptr);
}

TEST_F(NodeActionCreaterTest, BlinkTogglesTheGivenNumberOfTimesAndEndsAsItBegan) {
  load({act(21, {f(1), i(3)})});
  run(0);
  int hides = 0;
  bool visible = true;
  for (int frame = 0; frame < 61; ++frame) {
    app.step();
    // Only the change from visible to hidden counts, so a node that stays hidden for several
    // frames adds one blink, not one per frame.
    if (visible && !node->isVisible()) ++hides;
    visible = node->isVisible();
  }
  EXPECT_EQ(hides, 3);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(NodeActionCreaterTest, SplinesWithoutUsablePointsAndContainersWithoutChildrenGiveNoAction) {
  // In the spline one point has -1 as x and the other as y, and either is enough to drop a point.
  // The spawn does have a child, but of type 60, which lies beyond the known types, so it ends up
  // as empty as the containers with no child at all.
  load({act(24, {f(1), f(0), pt(-1, 0), pt(3, -1)}), act(0), act(1, {}, {act(60)}), act(2), act(3, {i(2)})});
  for (int index = 0; index < 5; ++index) {
    EXPECT_EQ(kx::NodeActionDataManager::getInstance().getGameActionBy(index), nullptr) << index;
  }
}

TEST_F(NodeActionCreaterTest, RunControlActionActsOnTheRunningNodeAndIsBoundedPerFrame) {
  // Action 0 starts action 1, a move by 20, on whichever node runs it. Action 2 starts itself
  // twice through a spawn.
  load({act(44, {i(1)}), act(5, {f(0.5), pt(20, 0)}), act(1, {}, {act(44, {i(2)}), act(44, {i(2)})})});
  // The cached prototype binds to whichever node runs it.
  engine::RefPtr<engine::Node> other = stage.addNode(0, 0);
  run(0);
  run(0, other.get());
  // The move needs 30 frames; the extra ones leave room for the call that starts it.
  app.step(40);
  expectAt(*node, 120, 100);
  expectAt(*other, 20, 0);

  // A control action that runs itself twice would double every frame; a node takes a bounded number.
  const engine::LogCapture log;
  run(2);
  app.step(10);
  // Unbounded doubling over these ten frames would reach about a thousand actions (2 to the 10th
  // is 1024).
  EXPECT_LE(node->runningActionCount(), size_t(NodeActionCreater::kMaxRunsPerNodeAndStep));
  EXPECT_TRUE(log.contains("node action type 44")) << testing::PrintToString(log.lines());
  // The action keeps starting itself, so it has to be stopped by hand.
  node->stopAllActions();
}

TEST_F(NodeActionCreaterTest, FormTypesSendTheirCommandsToTheFormStack) {
  load({act(0, {}, {act(45, {s("pause")}), act(46, {s("fengmian")}), act(47), act(48), act(49, {s("pause")})})});
  run(0);
  // The five commands are instant and need no time of their own, so two frames see the whole
  // sequence through.
  app.step(2);
  EXPECT_EQ(forms.calls,
            (std::vector<std::string>{"close pause", "run fengmian", "remove pop-up", "out action", "pop up pause"}));

  // Without a form stack the commands are dropped (and told).
  kx::UIManager::getInstance().setFormCommands(nullptr);
  // Cleared so that an empty list afterwards proves that nothing new arrived.
  forms.calls.clear();
  const engine::LogCapture log;
  run(0);
  app.step(2);
  EXPECT_TRUE(forms.calls.empty());
  EXPECT_TRUE(log.contains("no form stack")) << testing::PrintToString(log.lines());
}

TEST_F(NodeActionCreaterTest, PlaySoundSwapsTheExtensionAndPlaysOnlyForAVisibleNode) {
  // Three runs, one sound: the first plays with .wav replaced by .mp3, the second meets a hidden
  // node, and the third stays silent although the node is visible, its name "ab" having no
  // extension to replace.
  load({act(52, {s("effect/hit.wav"), f(1.5)}), act(52, {s("ab"), f(1)})});
  run(0);
  // A frame has to pass before the visibility changes, so that the sound's action runs while the
  // node is still visible.
  app.step();
  node->setVisible(false);
  run(0);
  app.step();
  node->setVisible(true);
  run(1);
  app.step();
  // The name is used as given: no folder is put in front of it.
  EXPECT_EQ(audio->played, std::vector<std::string>{"effect/hit.mp3 pitch " + std::to_string(1.5f)});
}

TEST_F(NodeActionCreaterTest, RemoveSelfTakesTheNodeOutAndStopsWhatFollows) {
  load({act(0, {}, {act(53), act(5, {f(0.5), pt(50, 0)})})});
  run(0);
  // Forty frames would be enough for the 30-frame move, so a node still at (100, 100) shows that
  // the move never ran.
  app.step(40);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_EQ(node->runningActionCount(), 0u);
  expectAt(*node, 100, 100);
}

TEST_F(NodeActionCreaterTest, ParametersTheRecordLacksReadAsNeutralValues) {
  // A move to with no point goes to the origin; a scale to with one factor scales y to 0.
  load({act(4, {f(0.5)}), act(6, {f(0.5), f(2)})});
  run(0);
  // Both actions can run on one node at once, since one changes only the position and the other
  // only the scale.
  run(1);
  app.step(31);
  expectAt(*node, 0, 0);
  EXPECT_NEAR(node->scaleX(), 2.0f, 1e-3f);
  EXPECT_NEAR(node->scaleY(), 0.0f, 1e-3f);
}

TEST_F(NodeActionCreaterTest, EveryTypeHasACreatorAndADistinctName) {
  ASSERT_EQ(NodeActionCreater::types().size(), size_t(NodeActionCreater::kTypeCount));
  // No file is loaded here: registering the creators does not depend on one.
  NodeActionCreater::init();
  std::set<std::string> names;
  for (int type = 0; type < NodeActionCreater::kTypeCount; ++type) {
    // The type number has to equal the position in the table, as the lookup is by number.
    EXPECT_EQ(NodeActionCreater::typeInfo(type)->type, type);
    EXPECT_TRUE(kx::NodeActionDataManager::getInstance().hasActionCreater(type)) << type;
    // insert() reports false in second for a name already in the set, so a duplicate fails at the
    // later of the two types.
    EXPECT_TRUE(names.insert(NodeActionCreater::typeName(type)).second) << type;
  }
  // 54 is the first number past the last type, 53, and must give null instead of reading beyond
  // the table.
  EXPECT_EQ(NodeActionCreater::typeInfo(54), nullptr);
}

}  // namespace
