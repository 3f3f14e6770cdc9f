// A fighter's AI machine as the object rules see it, and the fighter state the AI catalogues read
// through the hooks the game installs.
#include "game/ai/GameObjectAIMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/ai/FightObjectAIHooks.h"
#include "tests/game/ai/AICatalogueFixture.h"
#include "tools/content/ContentTool.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::fighterAt;
using content::AIDataSource;

class ObjectAI : public CatalogueTest {
 protected:
  // One AI type: "stand" switches to "walk" and stops the run; "walk" stores "walked".
  ObjectAI() {
    AIDataSource::Block toWalk;
    toWalk.actions = {{0, {std::string("walk")}}, {1, {}}};
    AIDataSource::Block walk;
    walk.actions = {{2, {std::string("walked"), 0, 1}}, {1, {}}};
    AIDataSource source;
    source.condTypes = content::aiStandardSchema(content::aiCondSignatures());
    source.actionTypes = content::aiStandardSchema(content::aiActionSignatures());
    source.aiTypes = {{"walker", {{"stand", {toWalk}}, {"walk", {walk}}}}};
    kx::InputStream in(content::writeAIData(source));
    kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");
  }
};

// Every group change, whether the AI data or the object rules ask for it, reaches the object's calls
// with the name of the group being switched to, before the switch.
TEST_F(ObjectAI, GroupChangesReachTheCallsWithTheNewGroupsName) {
  std::unique_ptr<moq::GameObjectAIMachine> ai = moq::GameObjectAIMachine::create(*owner, 0);
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->isInited());
  EXPECT_EQ(ai->getCurGroupName(), "stand");
  EXPECT_EQ(ai->getGroupFrames(), 0);

  std::vector<std::pair<std::string, std::string>> changes;  // (from, to)
  moq::GameObjectAIMachine* raw = ai.get();
  ai->addChangeGroupCallFunc(
      [&changes, raw](const std::string& to) { changes.emplace_back(raw->getCurGroupName(), to); });

  ai->run();
  EXPECT_EQ(ai->getCurGroupName(), "walk");
  ai->run();
  EXPECT_EQ(ai->getGroupFrames(), 1);
  EXPECT_EQ(ai->getContextValue("walked", -1), 1) << "the new group ran";
  ai->changeGroup("stand");
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"stand", "walk"}, {"walk", "stand"}}));
  EXPECT_EQ(ai->machine().context.owner, owner.get());

  EXPECT_EQ(ai->getContextValue("canChangeAIGroup", -7), -7) << "never set";
  ai->setContextValue("canChangeAIGroup", 3);
  ai->setContextValue("canChangeAIGroup", 0);
  EXPECT_EQ(ai->getContextValue("canChangeAIGroup", -7), 0);

  EXPECT_EQ(moq::GameObjectAIMachine::create(*owner, 4), nullptr) << "an AI type the data lacks";
}

// The fighter hooks answer from the fighter; an owner that is no fighter gets the base answers.
TEST_F(ObjectAI, TheFighterHooksReadTheFighter) {
  moq::FightObjectAIHooks fighterHooks;
  engine::RefPtr<moq::FightObject> caught = fighterAt(0, 0);
  owner->airSpeedZ = -6.0f;
  owner->keyFrameHit = true;
  owner->caughtObject = engine::WeakRef<moq::FightObject>(caught.get());
  EXPECT_EQ(fighterHooks.verticalAirSpeed(*owner), -6.0f);
  EXPECT_TRUE(fighterHooks.hasHitSomething(*owner));
  EXPECT_TRUE(fighterHooks.holdsCaughtObject(*owner));
  caught = nullptr;
  EXPECT_FALSE(fighterHooks.holdsCaughtObject(*owner)) << "the caught object is gone";

  std::unique_ptr<moq::GameObjectAIMachine> ai = moq::GameObjectAIMachine::create(*owner, 0);
  ASSERT_NE(ai, nullptr);
  moq::GameObjectAIMachine* raw = ai.get();
  owner->aiMachine = std::move(ai);
  owner->height = -30.0f;
  owner->airSpeedZ = -6.0f;
  owner->setObjectProperty(kx::AirState, 1.0f);
  fighterHooks.forceLand(*owner, raw->machine());
  EXPECT_EQ(owner->height, 0.0f);
  EXPECT_EQ(owner->airSpeedZ, 0.0f);
  EXPECT_EQ(owner->getObjectProperty(kx::AirState), 0.0f);
  EXPECT_EQ(raw->getCurGroupName(), "") << "the data has no \"land\" group";
}

}  // namespace
