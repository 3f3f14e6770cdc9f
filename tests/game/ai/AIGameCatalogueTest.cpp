// The catalogues as a whole: they build every type the content tool writes, machines built from AI data
// run through them, and the demo's AI steers its hero and its enemy.
#include "game/ai/AIGameCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/ai/AICatalogueFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentTool.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::fighterAt;
using ai_catalogue_test::Value;
using ai_catalogue_test::Values;
using content::AIDataSource;
using kx::ControlManager;
using List = std::vector<int32_t>;

// A value of the kind a parameter is written as.
Value sample(int elementCode) {
  switch (content::aiValueKindOf(elementCode)) {
    case content::AIValueKind::String:
      return std::string("x");
    case content::AIValueKind::Pair:
      return List{0, 1};
    case content::AIValueKind::List:
      return List{1};
    default:
      return 1;
  }
}

using GameCatalogue = CatalogueTest;

// Every type the content tool knows is in the catalogue under the same id, and reads its parameters in
// the kinds and the number the tool writes them: building one logs nothing.
TEST_F(GameCatalogue, HoldsEveryTypeTheContentToolWritesAndReadsItsParameters) {
  const auto ids = [](auto dict) {
    std::vector<int> found;
    for (const auto& unit : dict) found.push_back(unit.typeId);
    return found;
  };
  const auto signatureIds = [](const std::vector<content::AISignature>& table) {
    std::vector<int> found;
    for (const content::AISignature& signature : table) found.push_back(signature.id);
    return found;
  };
  EXPECT_EQ(ids(moq::getCondDict()), signatureIds(content::aiCondSignatures()));
  EXPECT_EQ(ids(moq::getActionDict()), signatureIds(content::aiActionSignatures()));

  engine::LogCapture log;
  for (const content::AISignature& signature : content::aiCondSignatures()) {
    Values values;
    for (const content::AISignature::Param& param : signature.params) values.push_back(sample(param.elementCode));
    cond(signature.id, values)(machine, context());
  }
  machine.namePush("x");
  for (const content::AISignature& signature : content::aiActionSignatures()) {
    Values values;
    for (const content::AISignature::Param& param : signature.params) values.push_back(sample(param.elementCode));
    action(signature.id, values)(machine, context());
  }
  EXPECT_EQ(log.lines(), std::vector<std::string>{"CondDistanceGameObjectGroup Obj:Nullptr"})
      << "only the move without a target speaks";
}

// Landing by command answers Continue: the rest of the run goes on through the old group's later blocks
// and the groups after it, and the new group runs from the next run.
TEST_F(GameCatalogue, ForceLandLetsTheRunGoOnInTheOldGroup) {
  const auto setValue = [](const std::string& name) { return AIDataSource::Record{2, {name, 0, 1}}; };
  AIDataSource::Block land;
  land.actions = {setValue("land ran"), {1, {}}};
  AIDataSource::Block command;
  command.actions = {{2, {"_forceLand", 0, 0}}};
  AIDataSource::Block after;
  after.actions = {setValue("after ran")};
  AIDataSource::Block later;
  later.actions = {setValue("later ran"), {1, {}}};
  AIDataSource source;
  source.condTypes = content::aiStandardSchema(content::aiCondSignatures());
  source.actionTypes = content::aiStandardSchema(content::aiActionSignatures());
  source.aiTypes = {{"jumper", {{"land", {land}}, {"air", {command, after}}, {"later", {later}}}}};
  kx::InputStream in(content::writeAIData(source));
  kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");

  ASSERT_TRUE(moq::initGameAIMachine(machine, 0));
  machine.changeGroup("air");
  owner->height = -40;
  machine.run();
  EXPECT_EQ(machine.getCurGroupName(), "land");
  EXPECT_EQ(owner->height, 0.0f);
  EXPECT_TRUE(context().contains("after ran"));
  EXPECT_TRUE(context().contains("later ran"));
  EXPECT_FALSE(context().contains("land ran"));
  machine.run();
  EXPECT_TRUE(context().contains("land ran"));

  kx::AINameMachine outside(owner.get());
  EXPECT_FALSE(moq::initGameAIMachine(outside, 1)) << "an AI id outside the data";
  EXPECT_FALSE(outside.inited);
}

// The demo's AI data, built as `make play` builds it.
class DemoAI : public CatalogueTest {
 protected:
  DemoAI() {
    const auto path = testing_support::sourceDir() / "content/demo/data/AIData.bin.json";
    const std::vector<uint8_t> text = testing_support::readBytes(path);
    kx::InputStream in(content::buildSource("AIData.bin", std::string(text.begin(), text.end())));
    kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");
    ControlManager::getInstance().initJoyControlCount(1);
    ControlManager::getInstance().initButtonControlCount(8);
  }
  // One frame of the hero's logic as far as the AI sees it: the machine runs, then the queued input
  // edges arrive for the next frame.
  void frame(kx::AINameMachine& ai) {
    ai.run();
    engine::TaskQueue::main().drain();
  }
};

// The hero stands, walks up on W (strength 0) and sideways on D, stops, and attacks on the attack
// button, playing the demo's clips on entering each group.
TEST_F(DemoAI, TheHeroFollowsTheControlTable) {
  engine::LogCapture log;
  ASSERT_TRUE(moq::initGameAIMachine(machine, 0));
  ControlManager& control = ControlManager::getInstance();
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "stand");
  EXPECT_EQ(owner->groupID, 1);
  EXPECT_EQ(clip->calls, (std::vector<std::string>{"state 0 restart"})) << "action 0 was playing";

  control.setJoyState(0, ControlManager::Held, true, 0, 0);  // W
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "walk");
  owner->moveOffset = {};
  frame(machine);
  EXPECT_EQ(clip->getActionID(), 1);
  EXPECT_NEAR(owner->moveOffset.y, -2.25f, 1e-5);
  EXPECT_NEAR(owner->moveOffset.x, 0.0f, 1e-5);

  control.setJoyState(0, ControlManager::Held, true, 90, 50);  // D
  owner->setObjectDir(kx::BaseObject::Left);
  owner->moveOffset = {};
  frame(machine);
  EXPECT_NEAR(owner->moveOffset.x, 3.0f, 1e-5);
  EXPECT_EQ(owner->dir, kx::BaseObject::Right);

  control.setJoyState(0, ControlManager::Held, false, 0, 0);
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "stand");

  control.setButtonState(0, ControlManager::Held, true);
  control.setButtonState(0, ControlManager::Pressed, true);
  engine::TaskQueue::main().drain();
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "attack");
  clip->calls.clear();
  frame(machine);
  EXPECT_EQ(clip->calls, (std::vector<std::string>{"action 2", "state 1 restart"}));
  clip->show(2, kx::AniPlayStateOnce, kx::AniPlayTypeForward, true);
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "stand") << "back once the attack clip ended";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The enemy chases the hero and strikes once within reach, facing it.
TEST_F(DemoAI, TheEnemyChasesTheHeroAndAttacksInReach) {
  ASSERT_TRUE(moq::initGameAIMachine(machine, 1));
  engine::RefPtr<moq::FightObject> hero = fighterAt(300, 200, 1);
  moq::GameManager::getInstance().setHero(hero.get());
  frame(machine);
  EXPECT_EQ(owner->groupID, 2);
  EXPECT_EQ(machine.getCurGroupName(), "chase");
  owner->moveOffset = {};
  frame(machine);
  EXPECT_EQ(owner->dir, kx::BaseObject::Right);
  EXPECT_NEAR(owner->moveOffset.x, 2.0f, 1e-5);

  hero->position = {70, 205};  // within 40 in x and 10 in depth
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "attack");
  clip->calls.clear();
  frame(machine);
  EXPECT_EQ(owner->dir, kx::BaseObject::Left) << "turned to the hero";
  EXPECT_EQ(clip->calls, (std::vector<std::string>{"action 2", "state 1 restart"}));

  // The retreat backs away facing the hero, and ends after 40 frames.
  machine.changeGroup("retreat");
  owner->moveOffset = {};
  frame(machine);
  EXPECT_NEAR(owner->moveOffset.x, 1.5f, 1e-5) << "away from the hero on the left";
  EXPECT_EQ(owner->dir, kx::BaseObject::Left);
  for (int i = 0; i < 39; ++i) frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "retreat");
  frame(machine);
  EXPECT_EQ(machine.getCurGroupName(), "stand");
}

// The boss's blink: an after-image, then it stands 50 px behind the hero facing it, and attacks.
TEST_F(DemoAI, TheBossBlinksBehindTheHero) {
  ASSERT_TRUE(moq::initGameAIMachine(machine, 2));
  engine::RefPtr<moq::FightObject> hero = fighterAt(300, 240, 1);
  hero->setObjectDir(kx::BaseObject::Left);
  moq::GameManager::getInstance().setHero(hero.get());
  frame(machine);
  machine.changeGroup("blink");
  frame(machine);
  EXPECT_EQ(hooks->asked, std::vector<std::string>{"shadow 0"});
  EXPECT_EQ(owner->position, engine::Vec2(350, 240));
  EXPECT_EQ(owner->dir, kx::BaseObject::Left);
  EXPECT_EQ(machine.getCurGroupName(), "attack");
}

}  // namespace
