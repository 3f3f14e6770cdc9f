// What the menu-form tests share: the small game of the run-data tests (three heroes, four stages with
// three difficulties) on a fresh save, recording hooks and platform bridge, and menu layouts built from
// the game's own widgets, with a running scene to tap on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/runData/RunDataManager.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/game/runData/RunDataRulesFixture.h"
#include "tests/support/ContentFixtures.h"

namespace menu_test {

using Field = content::UIControlSource::Field;
using ui_test::Layout;
using ui_test::numbers;

// Element kinds of the widget records, as the demo's catalogue has them.
inline const std::vector<int> kBoxElements = {2, 2, 2, 4, 2, 2, 2};
inline const std::vector<int> kButtonElements = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
inline const std::vector<int> kLabelElements = {2, 2, 2, 1, 1, 2, 4};
inline const std::vector<int> kBarElements = {2, 2, 2, 1, 2, 4, 2, 2, 2, 2, 1, 4, 2, 2, 2, 5, 5};
inline const std::vector<int> kCheckElements = {2, 2, 2, 2, 2, 2, 2, 2};
inline const std::vector<int> kGroupElements = {2, 2, 2, 1};
inline const std::vector<int> kListElements = {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2};

// The catalogue of the game's widgets the menu forms use, at their registry indexes.
inline Layout menuLayout() {
  Layout layout;
  layout.aniFiles({"lamp"})
      .type(0, "UIAniBox", kBoxElements)
      .type(1, "UIButton", kButtonElements)
      .type(2, "UILabelTTF", kLabelElements)
      .type(4, "UIProgressBar", kBarElements)
      .type(5, "UICheckBox", kCheckElements)
      .type(6, "UICheckBoxGroup", kGroupElements)
      .type(8, "UIListView", kListElements);
  return layout;
}

// Blocks of each widget; enter actions none unless given.
inline Layout::BlockSpec box(const std::string& name, engine::Rect rect, const std::string& father = "",
                             int touchMode = 0) {
  return {name, father, rect, 1, -1, -1, 1, true, 0, 0, false, numbers({0, touchMode, -1, 0})};
}
inline Layout::BlockSpec button(const std::string& name, engine::Rect rect, const std::string& father = "",
                                int clickAction = -1) {
  return {name, father, rect, 2, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 0, -1, clickAction, 1, 0})};
}
inline Layout::BlockSpec label(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {name, father, rect, 3, -1,    -1,
          1,    true,   0,    2, false, {Field::of(""), Field::of(" "), Field::of(18), Field::of(0xFFFFFFFF)}};
}
inline Layout::BlockSpec bar(const std::string& name, engine::Rect rect) {
  return {name,
          "",
          rect,
          1,
          -1,
          -1,
          1,
          true,
          0,
          4,
          false,
          {Field::of(""), Field::of(0), Field::of(0xFFFFFFFF), Field::of(0), Field::of(0), Field::of(0), Field::of(0),
           Field::of(""), Field::of(0xFFFFFFFF), Field::of(0), Field::of(0), Field::of(0), Field::of(0)}};
}
inline Layout::BlockSpec check(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {name, father, rect, 2, -1, -1, 1, true, 0, 5, false, numbers({0, -1, -1, 1, 0})};
}
inline Layout::BlockSpec group(const std::string& name, engine::Rect rect, const std::string& members) {
  return {name, "", rect, 1, -1, -1, 1, true, 0, 6, false, {Field::of(members)}};
}
inline Layout::BlockSpec list(const std::string& name, engine::Rect rect, int direction) {
  return {name, "", rect, 1, -1, -1, 1, true, 0, 8, false, numbers({direction, 0, 0, 1000, 0, 0, 0, 0, 0})};
}

class MenuFormTest : public ui_test::UITest {
 protected:
  MenuFormTest() {
    run_data_test::fillRulesGameData(*source);
    source->now = kx::Time(2024, 3, 10, 12, 0, 0).toInt();
    // Variates 9, 11 and 12 of the menus.
    source->variates.assign(16, 0);
    moq::RunDataGameHooks::install(hooks);
    moq::PlatformBridge::install(bridge);
    testing_support::writeAnimation(dir, ".", "lamp");
  }
  ~MenuFormTest() override {
    moq::RunDataManager::resetInstance();
    moq::AchievementManager::resetInstance();
    moq::DailyMissionManager::resetInstance();
    moq::PlatformCallbacks::resetInstance();
    moq::RunDataGameHooks::install(nullptr);
    moq::PlatformBridge::install(nullptr);
  }

  // The run data of a first start, then the layout with the game's widgets and forms registered.
  void start(const Layout& layout) {
    database.use();
    moq::RunDataManager& manager = moq::RunDataManager::getInstance();
    manager.setDataSource(source);
    ASSERT_TRUE(manager.initDatas());
    engine::TaskQueue::main().drain();
    layout.load(dir);
    moq::RuntimeConfigManager::registerUI();
  }
  // For the next case of a table: no forms, no run data, no save.
  void restart() {
    ui().clear();
    stage.scene->removeAllChildren();
    engine::TaskQueue::main().clear();
    ui().initUISystem(stage.scene.get());
    moq::RunDataManager::resetInstance();
    kx::SQLInstance::resetInstance();
    std::filesystem::remove(database.path());
  }
  // The form shown as the main form, after a frame.
  template <class T>
  T* show(const std::string& name) {
    ui().runWithFormByName(name);
    step();
    return ui().getFormByName<T>(name);
  }
  // A tap on the middle of a block of the layout.
  void tapBlock(const std::string& form, const std::string& element) {
    const engine::Rect block = ui().getBlockRect(form, element);
    tap(block.midX(), block.midY());
  }

  moq::RDGameData& account() { return *moq::RunDataManager::getInstance().getGameData(); }
  moq::RDStageData& stageData(int i) { return moq::RunDataManager::getInstance().getStageDatas()[size_t(i)]; }
  moq::RDHeroData& hero(int i) { return moq::RunDataManager::getInstance().getHeroDatas()[size_t(i)]; }

  storage_test::GameDatabase database;
  std::shared_ptr<run_data_test::FakeRunDataSource> source = std::make_shared<run_data_test::FakeRunDataSource>();
  std::shared_ptr<run_data_test::RecordingHooks> hooks = std::make_shared<run_data_test::RecordingHooks>();
  std::shared_ptr<run_data_test::RecordingBridge> bridge = std::make_shared<run_data_test::RecordingBridge>();
};

}  // namespace menu_test
