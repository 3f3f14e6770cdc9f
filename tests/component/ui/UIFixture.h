// What the control and form tests share: UI data written with the content tool's writers and loaded
// into a fresh UI manager, a control type of the tests' own (placed on its block, touchable, recording
// what it sees), a few node-action types to give controls enter and out actions, and a running scene
// with the UI layers to inject touches into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/common/GlobleConfig.h"
#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/render/TextureStore.h"
#include "engine/widgets/WidgetTouch.h"
#include "tests/support/RunningScene.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/GameActionWriter.h"
#include "tools/content/formats/SceneConfigWriter.h"
#include "tools/content/formats/UIControlWriter.h"
#include "tools/content/formats/UIFormWriter.h"

namespace ui_test {

using content::GameActionSource;
using content::UIControlSource;
using content::UIFormSource;
using kx::FormDataType;

// Every touch a test control saw, as "element phase" ("bt1 began"), in order.
inline std::vector<std::string>& touchLog() {
  static std::vector<std::string> log;
  return log;
}

// The tests' control, type index 0. Record fields: 0 anchor, 1 enter action, 2 out action, 3 swallow
// (1: the touches it claims reach nothing behind it). It stands on its block's centre in design
// coordinates, sized as the block, and claims the touches on its touch rectangle while it is shown.
class TestControl : public kx::UIBase {
 public:
  static engine::RefPtr<kx::UIBase> make(const std::string& form, const std::string& element,
                                         const kx::UISourceControlData& record) {
    engine::RefPtr<TestControl> control = engine::makeRef<TestControl>();
    kx::UIManager& ui = kx::UIManager::getInstance();
    control->setUIElementName(form, element);
    const engine::Rect block = ui.getBlockRect(form, element);
    const float height = kx::GlobleConfig::getInstance().designSize.height;
    control->setBlockRect(block);
    control->setLocalZOrder(ui.getBlockDataByType(form, element, FormDataType::ZOrder));
    control->setPosition(block.midX(), height - block.midY());
    control->setContentSize(block.size);
    control->setAnchorType(kx::anchorTypeOf(ui.fieldInt(record, 0)));
    control->setEnterActionId(ui.fieldInt(record, 1));
    control->setOutActionId(ui.fieldInt(record, 2));
    control->listen(ui.fieldInt(record, 3) == 1);
    return control;
  }

 private:
  void listen(bool swallow) {
    auto listener = engine::TouchOneByOneHandler::create();
    listener->swallowTouches = swallow;
    listener->onBegan = [this](const engine::Touch& touch, engine::InputEvent&) {
      if (!engine::ui::isVisibleInTree(*this) || !isTouchRectHit(touch.location)) return false;
      touchLog().push_back(getElementName() + " began");
      return true;
    };
    listener->onEnded = [this](const engine::Touch&, engine::InputEvent&) {
      touchLog().push_back(getElementName() + " ended");
    };
    setTouchListener(listener);
  }
};

// Node-action types of the tests: 0 a delay of p0 seconds, 1 a move by p1 over p0 seconds, 2 the
// removal of the top pop-up, 3 a sequence of its children.
enum ActionType { Delay = 0, MoveBy = 1, RemovePopUp = 2, Sequence = 3 };

inline GameActionSource::Parameter seconds(double value) {
  return {std::llround(value * 100.0), 0, 0, {}};
}
inline GameActionSource::Parameter point(int x, int y) {
  return {x, y, 0, {}};
}
inline GameActionSource::Node act(int type, std::vector<GameActionSource::Parameter> parameters = {},
                                  std::vector<GameActionSource::Node> children = {}) {
  return {type, std::move(parameters), std::move(children)};
}

// Record fields of whole numbers.
inline std::vector<UIControlSource::Field> numbers(std::vector<int64_t> values) {
  std::vector<UIControlSource::Field> fields;
  for (int64_t v : values) fields.push_back(UIControlSource::Field::of(v));
  return fields;
}

// The UI data of a test, built up form by form and written into the test's folder.
class Layout {
 public:
  struct BlockSpec {
    std::string name;
    std::string father;
    engine::Rect rect;
    int zOrder = 0;
    int enter = -1;
    int out = -1;
    int swallow = 1;
    bool record = true;  // false: the block has no control record
    int anchor = 0;
    int type = 0;
    bool hidden = false;
    // The record's fields after the common three (the test control's swallow flag when left empty).
    std::vector<UIControlSource::Field> fields = {};
    int aniFile = -1;     // an index of the UI animation files, shown from frame 0 standing still
    int altAniFile = -1;  // the block's second animation
  };

  Layout() { controls_.types = {{"TestControl", {2, 2, 2, 2}}, {"Unregistered", {2, 2, 2}}}; }
  // The control type at that index of the catalogue (those between left without fields).
  Layout& type(int index, std::string name, std::vector<int> elements) {
    if (controls_.types.size() <= size_t(index)) controls_.types.resize(size_t(index) + 1, {"Unused", {}});
    controls_.types[size_t(index)] = {std::move(name), std::move(elements)};
    return *this;
  }

  // The UI animation files blocks name by index.
  Layout& aniFiles(std::vector<std::string> names) {
    forms_.aniFiles = std::move(names);
    return *this;
  }
  // A form with its own block covering the design screen.
  Layout& form(const std::string& name) {
    UIFormSource::Block own;
    own.name = name;
    own[FormDataType::Width] = 854;
    own[FormDataType::Height] = 480;
    forms_.forms.push_back({name, {own}});
    controls_.groups.push_back({name, {}});
    return *this;
  }
  Layout& block(BlockSpec spec) {
    UIFormSource::Block block;
    block[FormDataType::Hidden] = spec.hidden ? 1 : 0;
    block[FormDataType::AniFile] = spec.aniFile;
    block[FormDataType::AniAction] = 0;
    block[FormDataType::AltAniFile] = spec.altAniFile;
    block[FormDataType::AltAniAction] = 0;
    block.name = spec.name;
    block.father = spec.father;
    block[FormDataType::Left] = int(spec.rect.origin.x);
    block[FormDataType::Top] = int(spec.rect.origin.y);
    block[FormDataType::Width] = int(spec.rect.size.width);
    block[FormDataType::Height] = int(spec.rect.size.height);
    block[FormDataType::ZOrder] = spec.zOrder;
    forms_.forms.back().blocks.push_back(block);
    if (spec.record) {
      using Field = UIControlSource::Field;
      UIControlSource::Control control{spec.name, spec.type, {}};
      control.fields = {Field::of(spec.anchor), Field::of(spec.enter), Field::of(spec.out)};
      if (!spec.fields.empty()) {
        control.fields.insert(control.fields.end(), spec.fields.begin(), spec.fields.end());
      } else if (spec.type == 0) {
        control.fields.push_back(Field::of(spec.swallow));
      }
      controls_.groups.back().controls.push_back(control);
    }
    return *this;
  }
  // Control action i is roots[i]; the tests' action types are registered.
  Layout& actions(std::vector<GameActionSource::Node> roots) {
    actionRoots_ = std::move(roots);
    return *this;
  }

  void load(const testing_support::TempDir& dir) const {
    dir.write("UI/uiform.bin", content::writeUIForm(forms_));
    dir.write("UI/uicontrol.bin", content::writeUIControl(controls_));
    kx::UIManager& ui = kx::UIManager::getInstance();
    ui.initUIDataWithFile("UI/uiform.bin");
    ui.initUIControlDataWithFile("UI/uicontrol.bin");
    ui.registerUIControlCreateFunc(0, TestControl::make);

    GameActionSource source;
    source.declarations = {{"delay", {3}}, {"moveBy", {3, 4}}, {"removePopUpForm", {}}, {"sequence", {}}};
    for (const GameActionSource::Node& root : actionRoots_) source.actions.push_back({0, {}, 1, root});
    dir.write("gameaction.bin", content::writeGameAction(source));
    kx::NodeActionDataManager& actions = kx::NodeActionDataManager::getInstance();
    actions.initWithFile("gameaction.bin");
    using engine::ActionList;
    actions.registActionCreaterFunc(Delay, [](const kx::ActionData& d, ActionList) -> std::unique_ptr<engine::Action> {
      return engine::DelayTime::create(kx::NodeActionDataManager::getInstance().paramFloat(d, 0));
    });
    actions.registActionCreaterFunc(MoveBy, [](const kx::ActionData& d, ActionList) -> std::unique_ptr<engine::Action> {
      const kx::NodeActionDataManager& data = kx::NodeActionDataManager::getInstance();
      return engine::MoveBy::create(data.paramFloat(d, 0), data.paramVec2(d, 1));
    });
    actions.registActionCreaterFunc(
        RemovePopUp, [](const kx::ActionData&, ActionList) -> std::unique_ptr<engine::Action> {
          return engine::CallFunc::create([] { kx::UIManager::getInstance().getFormCommands()->removePopUpForm(); });
        });
    actions.registActionCreaterFunc(Sequence,
                                    [](const kx::ActionData&, ActionList children) -> std::unique_ptr<engine::Action> {
                                      return children.empty() ? nullptr : engine::Sequence::create(std::move(children));
                                    });
  }

 private:
  UIFormSource forms_;
  UIControlSource controls_;
  std::vector<GameActionSource::Node> actionRoots_;
};

// A fresh UI manager and node actions, the test's folder as the only search path, and a running scene
// with the UI layers.
class UITest : public ::testing::Test {
 protected:
  UITest() {
    resetAll();
    engine::Assets::shared().setSearchPaths({dir.str()});
    kx::UIManager::getInstance().initUISystem(stage.scene.get());
  }
  ~UITest() override {
    kx::UIManager::getInstance().clear();
    stage.scene->removeAllChildren();
    engine::TaskQueue::main().clear();
    resetAll();
    engine::Assets::shared().reset();
  }
  // Animations and pictures are cached by name: each test's own files are read afresh.
  static void resetAll() {
    kx::UIManager::resetInstance();
    kx::NodeActionDataManager::resetInstance();
    kx::EditorDataManager::resetInstance();
    kx::SceneCommonDataManager::resetInstance();
    kx::BaseAniPlayer::clearPlayerTypeCache();
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
    touchLog().clear();
  }

  kx::UIManager& ui() { return kx::UIManager::getInstance(); }
  // The scene table with object class i animated by names[i]: what ties an animation file to the class
  // an AnimationID names (the press looks, the skill icons).
  void sceneClasses(const std::vector<std::string>& names) {
    content::SceneConfigSource source;
    for (const std::string& name : names) source.classes.push_back({0, 0, 0, 0, name});
    dir.write("Scene/scene.config", content::writeSceneConfig(source));
    kx::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
  }
  // A tap at a point of the design screen in editor coordinates (y down), as the view reports it.
  void tap(float x, float y, int id = 1) {
    engine::InputRouter::shared().inject(engine::TouchPhase::Began, id, {x, y});
    engine::InputRouter::shared().inject(engine::TouchPhase::Ended, id, {x, y});
  }
  void step(int frames = 1) { stage.app.step(frames); }

  testing_support::TempDir dir;
  testing_support::RunningScene stage;
};

}  // namespace ui_test
