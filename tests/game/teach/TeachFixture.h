// A running scene for tutorials: the step kinds and the end callback installed as the game installs them,
// the demo's node actions, tutorials from a JSON source of the content tool, two small pictures, and a
// control under the overlay that claims every touch and notes what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/editorData/InputStream.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "game/object/GameManager.h"
#include "game/teach/TeachSetup.h"
#include "game/ui/NodeActionCreater.h"
#include "tests/support/ContentFixtures.h"
#include "tests/support/RunningScene.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentTool.h"

namespace teach_test {

// One touch as the control under the overlay received it; equality lets a test compare the whole
// recorded sequence at once.
struct Reached {
  engine::TouchPhase phase;
  // Counted down from the top like the tutorial areas, while node positions count up: the area
  // 100, 300, 80, 60 has its centre at y 330 here and at y 150 for a node on the 480-high screen.
  engine::Vec2 view;
  bool operator==(const Reached&) const = default;
};

class TeachFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    // The tests rely on the 4 by 4 size of this picture: a target of 80 by 60 scales the cut-out
    // by 20 and 15.
    files_.write("assets/hole.png", testing_support::tinyPng());
    files_.write("assets/tip.png", testing_support::tinyPng());
    engine::Assets::shared().setSearchPaths({files_.str() + "/assets"});
    // Tutorials name these actions by number, so changing the demo's actions 9, 10 or 11 also
    // changes the fade times and opacities the tests expect.
    const std::vector<uint8_t> actions =
        testing_support::readBytes(testing_support::sourceDir() / "content/demo/data/gameaction.bin.json");
    kx::InputStream in(content::buildSource("gameaction.bin", std::string(actions.begin(), actions.end())));
    kx::NodeActionDataManager::getInstance().initWithStream(in, "gameaction.bin");
    moq::NodeActionCreater::init();
    moq::TeachSetup::install();

    control_ = running.addNode(0, 0);
    auto handler = engine::TouchOneByOneHandler::create();
    handler->onBegan = [this](const engine::Touch& touch, engine::InputEvent&) {
      below.push_back({engine::TouchPhase::Began, touch.view});
      // Claiming the touch is what brings its later moves and its end here as well.
      return true;
    };
    handler->onMoved = [this](const engine::Touch& touch, engine::InputEvent&) {
      below.push_back({engine::TouchPhase::Moved, touch.view});
    };
    handler->onEnded = [this](const engine::Touch& touch, engine::InputEvent&) {
      below.push_back({engine::TouchPhase::Ended, touch.view});
    };
    // Has to come after reset(), which clears the router.
    engine::InputRouter::shared().add(control_.get(), handler);
  }
  void TearDown() override {
    reset();
    engine::Assets::shared().reset();
    engine::TextureStore::shared().clear();
  }

  // The managers are singletons that outlive a test, so this runs on both sides of each one.
  static void reset() {
    kx::TeachManager::resetInstance();
    kx::TeachDataManager::resetInstance();
    kx::NodeActionDataManager::resetInstance();
    kx::UIManager::resetInstance();
    moq::GameManager::resetInstance();
    engine::TaskQueue::main().clear();
    engine::InputRouter::shared().reset();
  }

  static void loadTutorials(const std::string& json) {
    kx::InputStream in(content::buildSource("teachData.bin", json));
    kx::TeachDataManager::getInstance().initWithStream(in, "teachData.bin");
  }

  static kx::TeachManager& runner() { return kx::TeachManager::getInstance(); }
  // Valid only while the runner has a layer, so start a tutorial first.
  kx::UITeachLayerBase& overlay() const { return *runner().getLayer(); }

  // The fixed id 1 makes successive calls phases of one finger.
  static void touch(engine::TouchPhase phase, engine::Vec2 view) {
    engine::InputRouter::shared().inject(phase, 1, view);
  }
  // No frame passes between the two phases; step a frame before checking that the tutorial moved
  // on.
  static void tap(engine::Vec2 view) {
    touch(engine::TouchPhase::Began, view);
    touch(engine::TouchPhase::Ended, view);
  }
  // Sixty frames make a second: 15 take the pointer halfway through a 0.5 s journey.
  void frames(int n = 1) { running.app.step(n); }

  testing_support::TempDir files_;
  testing_support::RunningScene running;
  engine::RefPtr<engine::Node> control_;
  std::vector<Reached> below;
};

}  // namespace teach_test
