// Forms built by name and shown on the UI layers: the build order and what it skips, the plain layout
// of a form without code, custom creators and the pre-built cache, the main form switched by name, the
// pop-up stack with enter and out actions run to their end, touches through stacked forms, the form
// commands of the node actions, the blur backdrop, and work that must not outlive its form.
#include "component/ui/UIFormStack.h"

#include <gtest/gtest.h>

#include "component/object/GameObjectManager.h"
#include "component/ui/UICustomBase.h"
#include "engine/core/Log.h"
#include "tests/component/ui/UIFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;
using kx::UIBase;
using ui_test::act;
using ui_test::Layout;
using ui_test::point;
using ui_test::seconds;
using ui_test::touchLog;

std::vector<std::string> elementNames(const UIBase* control) {
  std::vector<std::string> names;
  for (const UIBase* element : control->getElements()) names.push_back(element->getElementName());
  return names;
}

// A form with code of its own: it builds the form's controls below itself and notes when they are done.
class CodedForm : public kx::UICustomBase {
 public:
  static void create(const kx::CustomControlCreateFuncParameters& parameters) {
    engine::makeRef<CodedForm>()->initWith(parameters);
  }
  void onChildCreateComplete() override { ++built; }
  int built = 0;
};

class UIFormStackTest : public ui_test::UITest {
 protected:
  // "main": bt1 on the left half. "other": bt1 as well. "dialog": a modal backdrop or1 over the whole
  // screen with bt1 on it. Control actions: 0 slides in by (100, 0) over 0.5 s, 1 waits 0.25 s and
  // takes the top pop-up away.
  void loadForms() {
    Layout()
        .form("main")
        .block({"bt1", "", {0, 0, 400, 480}, 1, 0, -1, 1})
        .form("other")
        .block({"bt1", "", {500, 0, 300, 480}, 1})
        .form("dialog")
        .block({"or1", "", {0, 0, 854, 480}, 0, -1, -1, 1})
        .block({"bt1", "or1", {300, 200, 200, 80}, 1, 0, 1})
        .actions({act(ui_test::MoveBy, {seconds(0.5), point(100, 0)}),
                  act(ui_test::Sequence, {}, {act(ui_test::Delay, {seconds(0.25)}), act(ui_test::RemovePopUp)})})
        .load(dir);
  }
};

TEST_F(UIFormStackTest, FormsBuildInNameOrderAndSkipBlocksWithoutRecordsOrFactories) {
  Layout()
      .form("order")
      .block({"tb1", "", {0, 0, 10, 10}})
      .block({"bt2", "", {0, 0, 10, 10}})
      .block({"bt10", "", {0, 0, 10, 10}})
      .block({"or1", "", {0, 0, 10, 10}, 0, -1, -1, 1, false})  // no record: skipped with its subtree
      .block({"or2", "or1", {0, 0, 10, 10}})
      .block({"or3", "", {0, 0, 10, 10}, 0, -1, -1, 1, true, 0, 1})  // a type without a factory
      .block({"or4", "or3", {0, 0, 10, 10}})
      .load(dir);
  RefPtr<UIBase> form = ui().createFormByName("order", false);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->getFormName(), "order");
  EXPECT_EQ(form->getElementName(), "order");
  EXPECT_EQ(elementNames(form.get()), (std::vector<std::string>{"bt10", "bt2", "tb1"}));
  for (const char* gone : {"or1", "or2", "or3", "or4"}) EXPECT_EQ(form->getChildByName<UIBase>(gone), nullptr);

  // Asked for by its type alone, a type without a factory gives a plain control of that name.
  const kx::UISourceControlData* or3 = ui().getControlRecord("order", "or3");
  ASSERT_NE(or3, nullptr);
  RefPtr<UIBase> plain = ui().createUIControlBySourceControlType(or3->typeIndex, "order", "or3", *or3);
  EXPECT_EQ(typeid(*plain), typeid(UIBase));
  EXPECT_EQ(plain->getElementName(), "or3");

  EXPECT_FALSE(ui().createFormByName("nope", false));
  EXPECT_FALSE(ui().createUIControlByName("order", "or1", true));  // no record
}

TEST_F(UIFormStackTest, AFormWithoutCodeShowsItsLayoutAndOneWithCodeBuildsBelowItsClass) {
  loadForms();
  RefPtr<UIBase> plain = ui().createFormByName("dialog", false);
  EXPECT_EQ(elementNames(plain.get()), std::vector<std::string>{"or1"});
  ASSERT_NE(plain->getChildByName<UIBase>("bt1"), nullptr);

  ui().registUICustomControlCreateFunc("dialog", "dialog", CodedForm::create);
  CodedForm* coded = ui().popUpFormByNameTo<CodedForm>("dialog", true);
  ASSERT_NE(coded, nullptr);  // the class below the form's root, not the root
  EXPECT_EQ(coded->built, 1);
  EXPECT_EQ(coded->parent(), ui().getTopPopUpForm());
  EXPECT_EQ(coded->getChildByName<UIBase>("bt1")->parent()->parent(), coded);
  EXPECT_EQ(ui().getPopUpForm<CodedForm>("dialog"), coded);
  EXPECT_EQ(ui().getPopUpForm<ui_test::TestControl>("dialog"), nullptr);

  // A compound control with code: the widget of its type becomes its element, the subtree hangs below.
  ui().registUICustomControlCreateFunc("main", "bt1", CodedForm::create);
  RefPtr<UIBase> main = ui().createFormByName("main", false);
  auto* compound = dynamic_cast<CodedForm*>(main->getElements().at(0));
  ASSERT_NE(compound, nullptr);
  EXPECT_EQ(compound->getElementName(), "");
  ASSERT_EQ(compound->getElements().size(), 1u);
  EXPECT_NE(dynamic_cast<ui_test::TestControl*>(compound->getElements()[0]), nullptr);
  EXPECT_EQ(main->getChildByName<UIBase>("bt1"), compound->getElements()[0]);
}

TEST_F(UIFormStackTest, APreBuiltControlIsTakenOnlyWhileItHangsNowhere) {
  loadForms();
  RefPtr<UIBase> prebuilt = ui().createUIControlByName<ui_test::TestControl>("dialog", "or1", true);
  ASSERT_TRUE(prebuilt);
  ui().preCreateUI("dialog", "or1", prebuilt);
  RefPtr<UIBase> first = ui().createFormByName("dialog", false);
  EXPECT_EQ(first->getChildByName<UIBase>("or1"), prebuilt.get());
  RefPtr<UIBase> second = ui().createFormByName("dialog", false);
  UIBase* fresh = second->getChildByName<UIBase>("or1");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, prebuilt.get());
  EXPECT_NE(second->getChildByName<UIBase>("bt1"), nullptr);
  EXPECT_TRUE(ui().isPreCreateUIExist("dialog", "or1"));
  ui().clearAllPreCreateUI();
  EXPECT_FALSE(ui().isPreCreateUIExist("dialog", "or1"));
}

TEST_F(UIFormStackTest, TheMainFormSwitchesByNameAndAFormThatCannotBeMadeChangesNothing) {
  loadForms();
  ui().runWithFormByName("main");
  UIBase* main = ui().getCurrentForm();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->parent(), ui().getFormLayer());
  UIBase* bt1 = main->getChildByName<UIBase>("bt1");
  step(40);
  EXPECT_NEAR(bt1->position().x, 300, 0.01);  // its enter action ran to the end

  ui().runWithFormByName("main");  // the form shown: nothing happens
  EXPECT_NEAR(bt1->position().x, 300, 0.01);

  std::vector<std::string> outs;
  main->getOutActionDelegate().add([&](UIBase* c) { outs.push_back(c->getFormName()); });
  ui().runWithFormByName("other");
  UIBase* other = ui().getCurrentForm();
  EXPECT_EQ(other->getFormName(), "other");
  EXPECT_EQ(outs, std::vector<std::string>{"main"});
  EXPECT_EQ(main->parent(), ui().getFormLayer());  // the old form stays; its out action would take it away

  // Back to the form made before: the same one, its entrance again from home.
  ui().runWithFormByName("main");
  EXPECT_EQ(ui().getCurrentForm(), main);
  EXPECT_EQ(bt1->position().x, 200);
  EXPECT_EQ(ui().getFormByName("other"), other);

  const engine::LogCapture log;
  ui().runWithFormByName("missing");
  EXPECT_EQ(ui().getCurrentForm(), main);
  EXPECT_EQ(outs.size(), 1u);  // no out action for a switch that did not happen
  EXPECT_TRUE(log.contains("the form missing is not in the UI data")) << testing::PrintToString(log.lines());

  // Node action 45: the form leaves the scene on the next turn and is forgotten.
  ui().getFormCommands()->closeFormByName("other");
  EXPECT_EQ(ui().getFormByName("other"), nullptr);
  step();
  EXPECT_EQ(ui().getFormLayer()->children().size(), 1u);

  // A top form shows once; asked again it only replays its entrance.
  UIBase* top = ui().showTopFormByName("other");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->parent(), ui().getTopLayer());
  EXPECT_EQ(ui().showTopFormByName("other"), top);
  EXPECT_EQ(ui().getTopLayer()->children().size(), 1u);
}

TEST_F(UIFormStackTest, PopUpsStackAndTheirOutActionsTakeThemAwayWhenTheyEnd) {
  loadForms();
  EXPECT_EQ(ui().getTopPopUpForm(), nullptr);
  ui().removePopUpForm();  // an empty stack: nothing
  UIBase* first = ui().popUpFormByName("dialog", true);
  UIBase* second = ui().popUpFormByName("dialog", false);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ui().getTopPopUpForm(), second);
  EXPECT_EQ(ui().getPopUpForm("dialog"), first);  // the lowest of that name
  EXPECT_EQ(ui().getPopUpFormCount(), 2u);

  // Node action 48 runs the top one's out action; its last step (node action 47) pops it.
  ui().getFormCommands()->runOutActionOfTopPopUpForm();
  step(10);
  EXPECT_EQ(ui().getPopUpFormCount(), 2u);
  step(10);
  EXPECT_EQ(ui().getPopUpFormCount(), 1u);
  EXPECT_EQ(ui().getTopPopUpForm(), first);
  EXPECT_EQ(ui().getPopUpLayer()->children().size(), 1u);  // gone from the scene in the same frame

  // A form closing itself closes itself, even with another opened above it; twice is once.
  UIBase* above = ui().popUpFormByName("dialog", true);
  ui().removePopUpForm(first);
  ui().removePopUpForm(first);
  EXPECT_EQ(ui().getPopUpFormCount(), 1u);
  EXPECT_EQ(ui().getTopPopUpForm(), above);
  step();
  EXPECT_EQ(ui().getPopUpLayer()->children().size(), 1u);
  ui().removePopUpFormByName("nothing");
  ui().removePopUpFormByName("dialog");
  EXPECT_FALSE(ui().isPopUpFormExit("dialog"));

  // Before the scene's layers exist there is nowhere to pop up.
  ui().clear();
  EXPECT_EQ(ui().popUpFormByName("dialog", true), nullptr);
}

TEST_F(UIFormStackTest, TheTopFormTakesTheTouchesItCoversAndAPoppedFormLetsThemThrough) {
  loadForms();
  ui().runWithFormByName("main");
  step(40);
  tap(350, 240);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"bt1 began", "bt1 ended"}));

  // The dialog's backdrop covers the screen and swallows; the dialog's button is in front of it.
  touchLog().clear();
  ui().popUpFormByName("dialog", true);
  tap(350, 240);
  tap(400, 100);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"bt1 began", "bt1 ended", "or1 began", "or1 ended"}));
  EXPECT_EQ(ui().getTopPopUpForm()->getChildByName<UIBase>("bt1")->getFormName(), "dialog");

  // Popped: touches pass from the moment it leaves the scene.
  touchLog().clear();
  ui().removePopUpForm();
  step();
  tap(350, 240);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"bt1 began", "bt1 ended"}));
  EXPECT_EQ(ui().getCurrentForm()->getChildByName<UIBase>("bt1")->getFormName(), "main");
}

TEST_F(UIFormStackTest, TheLayersSitAboveTheSceneInTheirOrderAndANewSceneForgetsTheForms) {
  loadForms();
  const struct {
    engine::Node* layer;
    int zOrder;
  } layers[] = {
      {ui().getFormLayer(), 100}, {ui().getPopUpLayer(), 101}, {ui().getTeachLayer(), 102}, {ui().getTopLayer(), 103}};
  for (const auto& l : layers) {
    ASSERT_NE(l.layer, nullptr);
    EXPECT_EQ(l.layer->parent(), stage.scene.get());
    EXPECT_EQ(l.layer->localZOrder(), l.zOrder);
  }
  ui().runWithFormByName("main");
  ui().popUpFormByName("dialog", true);
  RefPtr<engine::Scene> next = engine::Scene::create();
  ui().initUISystem(next.get());
  EXPECT_EQ(ui().getCurrentForm(), nullptr);
  EXPECT_EQ(ui().getTopPopUpForm(), nullptr);
  EXPECT_EQ(ui().getFormByName("main"), nullptr);
  EXPECT_EQ(ui().getFormLayer()->parent(), next.get());
}

TEST_F(UIFormStackTest, RefreshesComeOncePerTurnInTheOrderFiledAndSurviveChangesWhileTheyRun) {
  loadForms();
  RefPtr<UIBase> form = ui().createFormByName("dialog", false);
  UIBase* or1 = form->getChildByName<UIBase>("or1");
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  std::vector<std::string> calls;
  ui().registerUIRefreshFunction(bt1, [&] { calls.push_back("bt1"); });
  ui().registerUIRefreshFunction(form.get(), [&] { calls.push_back("form"); });
  ui().registerUIRefreshFunction(or1, [&] { calls.push_back("or1 old"); });
  ui().registerUIRefreshFunction(or1, [&] { calls.push_back("or1"); });  // replaced in its place
  for (int i = 0; i < 3; ++i) ui().callUIRefreshFunctions();
  EXPECT_TRUE(calls.empty());
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"bt1", "form", "or1"}));

  // The form's function drops or1's, files one for another control, replaces itself and asks again:
  // or1 is skipped, the new ones wait, and the second ask makes a refresh on the next turn.
  calls.clear();
  RefPtr<UIBase> extra = UIBase::create();
  ui().registerUIRefreshFunction(form.get(), [&] {
    calls.push_back("form");
    ui().removeUIRefreshFunction(or1);
    ui().registerUIRefreshFunction(extra.get(), [&] { calls.push_back("extra"); });
    ui().registerUIRefreshFunction(form.get(), [&] { calls.push_back("form again"); });
    ui().callUIRefreshFunctions();
  });
  ui().callUIRefreshFunctions();
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"bt1", "form"}));
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"bt1", "form", "bt1", "form again", "extra"}));
  EXPECT_FALSE(ui().isUIRefreshPending());

  // A new scene's clear: a refresh already asked for finds nothing.
  ui().callUIRefreshFunctions();
  ui().clear();
  step();
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(UIFormStackTest, WorkAFormStartsDoesNothingOnceTheFormIsGone) {
  loadForms();
  UIBase* dialog = ui().popUpFormByName("dialog", true);
  int delayed = 0, answered = 0;
  dialog->runAfter(0.5f, [&delayed] { ++delayed; });
  std::function<void(int)> answer = dialog->whileAlive([&answered](int amount) { answered += amount; });
  answer(1);
  EXPECT_EQ(answered, 1);
  ui().removePopUpForm(dialog);
  step(60);  // the form is destroyed on the next turn; its delay went with it
  EXPECT_EQ(delayed, 0);
  answer(5);  // an advert's answer arriving late
  EXPECT_EQ(answered, 1);
}

TEST_F(UIFormStackTest, TheBlurBackdropFadesInUnderThePopUpsAndOutWithTheLastOne) {
  loadForms();
  RefPtr<engine::Node> objects = engine::Node::create();
  stage.scene->addChild(objects);
  kx::GameObjectManager::getInstance().setRootNode(objects.get());
  ui().popUpFormByName("dialog", true);
  ui().showBlurEffect(true);
  EXPECT_TRUE(ui().isBlurEffectShown());
  step(40);
  EXPECT_FALSE(objects->isVisible());
  engine::Node* backdrop = nullptr;
  for (const auto& child : ui().getPopUpLayer()->children()) {
    if (child->localZOrder() == kx::UIFormStack::kBlurBackdropZOrder) backdrop = child.get();
  }
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->opacity(), 255);

  ui().removePopUpForm();
  EXPECT_TRUE(objects->isVisible());
  step(40);
  EXPECT_FALSE(ui().isBlurEffectShown());
  EXPECT_EQ(objects->opacity(), 255);
  kx::GameObjectManager::resetInstance();
}

}  // namespace
