// What the tests of the game's forms with code share: the UI test base (a running scene with the UI
// layers, UI data written by the content tool's writers), the run-data rules fixture's small game on a
// fixed clock and a fresh game database, the game's own hooks into the UI (refreshes and pop-ups are
// real) recording the state switches, levels and tips asked for, and a recording platform bridge that
// answers reward adverts when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/common/Time.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameRunDataHooks.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/GameFormBase.h"
#include "game/ui/UIButton.h"
#include "game/ui/UILabelBase.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace form_test {

using Field = content::UIControlSource::Field;

// The game's hooks, with the state switches, levels and tips recorded instead of acted on (the tips
// pop-up still opens).
class FormHooks : public moq::GameRunDataHooks {
 public:
  void setGameState(int state) override { states.push_back(state); }
  void initNewLevelInfo(int level, engine::Vec2, int) override { levels.push_back(level); }
  void popUpTips(int index, const std::string& text, TipsConfirm confirm) override {
    tips.push_back(index);
    GameRunDataHooks::popUpTips(index, text, confirm);
  }
  std::vector<int> states;
  std::vector<int> levels;
  std::vector<int> tips;
};

// The control types of the demo's catalogue, by index, with their element lists.
inline ui_test::Layout gameLayout() {
  ui_test::Layout layout;
  // Element codes: 1 text, 2 Int32, 3 Int16, 4 UInt32, 5 hundredths.
  layout.type(0, "UIAniBox", {3, 2, 2, 4, 3, 2, 3})
      .type(1, "UIButton", {3, 2, 2, 2, 2, 3, 3, 2, 3, 3})
      .type(2, "UILabelTTF", {2, 2, 2, 1, 1, 2, 4})
      .type(4, "UIProgressBar", {2, 2, 2, 1, 2, 4, 2, 2, 2, 2, 1, 4, 2, 2, 2, 5, 5})
      .type(5, "UICheckBox", {2, 2, 2, 2, 2, 2, 2, 2})
      .type(6, "UICheckBoxGroup", {2, 2, 2, 1})
      .type(7, "UIMultiLayerCheckBoxGroup", {2, 2, 2, 1, 1, 2, 2})
      .type(8, "UIListView", {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2})
      .type(11, "UISlider", {2, 2, 2, 1, 4, 1, 1, 2, 2})
      .type(12, "UIRichTextSimple", {2, 2, 2, 1, 2, 1, 4, 5, 5, 2});
  return layout;
}

// Blocks of the game's widgets with plain records: no actions, buttons tapped one finger at a time.
inline ui_test::Layout::BlockSpec box(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {name, father, rect, 1, -1,    -1,
          1,    true,   0,    0, false, {Field::of(0), Field::of(0), Field::of(-1), Field::of(0)}};
}
inline ui_test::Layout::BlockSpec button(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {
      name,  father,
      rect,  2,
      -1,    -1,
      1,     true,
      0,     1,
      false, {Field::of(-1), Field::of(-1), Field::of(0), Field::of(-1), Field::of(-1), Field::of(1), Field::of(0)}};
}
inline ui_test::Layout::BlockSpec label(const std::string& name, engine::Rect rect = {0, 0, 100, 30},
                                        const std::string& father = "") {
  return {name, father, rect, 1, -1,    -1,
          1,    true,   0,    2, false, {Field::of(""), Field::of(""), Field::of(20), Field::of(int64_t(0xFFFFFFFF))}};
}
inline ui_test::Layout::BlockSpec bar(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {name, father, rect, 1, -1,    -1,
          1,    true,   0,    4, false, {Field::of(""), Field::of(0), Field::of(int64_t(0xFFFFFFFF)), Field::of(0)}};
}
inline ui_test::Layout::BlockSpec check(const std::string& name, engine::Rect rect, const std::string& father = "") {
  return {name, father, rect, 2, -1, -1, 1, true, 0, 5, false, ui_test::numbers({0, -1, -1, 1, 0})};
}
// The bar picture gives the slider its width: write it with writePicture.
inline ui_test::Layout::BlockSpec slider(const std::string& name, engine::Rect rect, const std::string& bar) {
  return {name,
          "",
          rect,
          2,
          -1,
          -1,
          1,
          true,
          0,
          11,
          false,
          {Field::of(bar), Field::of(int64_t(0xFFFFFFFF)), Field::of(""), Field::of(""), Field::of(0), Field::of(100)}};
}
inline ui_test::Layout::BlockSpec richText(const std::string& name, engine::Rect rect) {
  return {name,
          "",
          rect,
          1,
          -1,
          -1,
          1,
          true,
          0,
          12,
          false,
          {Field::of(""), Field::of(0), Field::of(""), Field::of(int64_t(0xFFFFFFFF)), Field::of(2000), Field::of(400),
           Field::of(0)}};
}

// The rules fixture's small game as the run data on a fresh database, with the game's hooks into the UI
// and a recording bridge installed; everything is taken down again with it.
class RulesRunData {
 public:
  RulesRunData() {
    run_data_test::fillRulesGameData(*source);
    setNow(2024, 3, 10, 12, 0, 0);
    moq::RunDataGameHooks::install(hooks);
    moq::PlatformBridge::install(bridge);
    engine::Random::game().setSeed(7);
  }
  ~RulesRunData() {
    moq::RunDataManager::resetInstance();
    moq::AchievementManager::resetInstance();
    moq::DailyMissionManager::resetInstance();
    moq::PlatformCallbacks::resetInstance();
    engine::TaskQueue::main().clear();
    moq::RunDataGameHooks::install(nullptr);
    moq::PlatformBridge::install(nullptr);
  }
  RulesRunData(const RulesRunData&) = delete;
  RulesRunData& operator=(const RulesRunData&) = delete;

  void setNow(int year, int month, int day, int hour, int minute, int second) {
    source->now = kx::Time(year, month, day, hour, minute, second).toInt();
  }
  // The run data is made and loaded on the database, and the saves its start queued are written.
  void start() {
    moq::RunDataManager::resetInstance();
    database.use();
    moq::RunDataManager& manager = moq::RunDataManager::getInstance();
    manager.setDataSource(source);
    ASSERT_TRUE(manager.initDatas());
    engine::TaskQueue::main().drain();
  }
  moq::RDGameData& account() { return *moq::RunDataManager::getInstance().getGameData(); }

  storage_test::GameDatabase database;
  std::shared_ptr<run_data_test::FakeRunDataSource> source = std::make_shared<run_data_test::FakeRunDataSource>();
  std::shared_ptr<FormHooks> hooks = std::make_shared<FormHooks>();
  std::shared_ptr<run_data_test::RecordingBridge> bridge = std::make_shared<run_data_test::RecordingBridge>();
};

class GameFormTest : public ui_test::UITest {
 protected:
  ~GameFormTest() override {
    // The forms leave before the run data they show.
    ui().clear();
    stage.scene->removeAllChildren();
  }

  void setNow(int year, int month, int day, int hour, int minute, int second) {
    run.setNow(year, month, day, hour, minute, second);
  }
  void startRunData() { run.start(); }
  // An opaque picture of that size.
  static std::vector<uint8_t> picture(int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 255);
    return image.encodePng();
  }
  // Found by its name as the widgets' pictures are.
  void writePicture(const std::string& name, int width, int height) {
    dir.write("vfs/" + name, picture(width, height));
  }
  // Writes the layout, loads it and registers the game's widgets and forms.
  void load(const ui_test::Layout& layout) {
    layout.load(dir);
    moq::RuntimeConfigManager::registerUI();
  }
  // Opens the pop-up and lets its refresh run; the form's class below the root.
  template <class T>
  T* popUp(const std::string& name) {
    T* form = ui().popUpFormByNameTo<T>(name, true);
    EXPECT_NE(form, nullptr) << name;
    step();
    return form;
  }
  // A tap on the middle of a control.
  void tapOn(kx::UIBase* control) {
    ASSERT_NE(control, nullptr);
    const engine::Rect block = control->getBlockRect();
    tap(block.midX(), block.midY());
  }
  void tapOn(moq::GameFormBase* form, const std::string& element) {
    tapOn(form->findChildByName(form->getFormName(), element));
  }
  std::string text(moq::GameFormBase* form, const std::string& element) {
    auto* label = dynamic_cast<moq::UILabelBase*>(form->findChildByName(form->getFormName(), element));
    return label ? label->getString() : "<no label " + element + ">";
  }
  bool shown(moq::GameFormBase* form, const std::string& element) {
    kx::UIBase* control = form->findChildByName(form->getFormName(), element);
    return control && control->isVisible();
  }

  moq::RDGameData& account() { return run.account(); }
  moq::RDHeroData& hero(int i) { return moq::RunDataManager::getInstance().getHeroDatas()[size_t(i)]; }
  int money(moq::MoneyType type) { return account().getMoneyValueByType(type); }
  void setMoney(moq::MoneyType type, int amount) { account().changeMoneyValueByType(type, amount - money(type)); }

  RulesRunData run;
  std::shared_ptr<run_data_test::FakeRunDataSource>& source = run.source;
  std::shared_ptr<FormHooks>& hooks = run.hooks;
  std::shared_ptr<run_data_test::RecordingBridge>& bridge = run.bridge;
};

}  // namespace form_test
