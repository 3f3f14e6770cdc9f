// The demo's forms as built into the build's assets folder, shown by the form view through the real
// loaders and drawn headless by the GLES2 renderer; frames are compared with golden pictures: the title
// form with its outlines, and the widgets form in the source language and in Chinese.
#include "game/ui/FormView.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/ui/DemoFormFixture.h"

namespace {

class FormViewTest : public form_test::DemoFormTest {
 protected:
  engine::LineNode* outlines() {
    for (const auto& child : view_->children()) {
      if (auto* lines = dynamic_cast<engine::LineNode*>(child.get())) return lines;
    }
    return nullptr;
  }
};

TEST_F(FormViewTest, TheTitleFormShowsItsLayout) {
  // The cover's fire draws its embers from the visual stream: the same embers on every run.
  engine::Random::visual().setSeed(engine::Random::kDefaultSeed);
  show("fengmian");
  kx::UIManager& ui = kx::UIManager::getInstance();
  ASSERT_NE(ui.getCurrentForm(), nullptr);
  EXPECT_EQ(ui.getCurrentForm()->getFormName(), "fengmian");
  EXPECT_EQ(ui.getCurrentForm()->parent(), ui.getFormLayer());
  for (int i = 0; i < 60; ++i) app_->step(1);
  // Six blocks below the form's own, four sides each.
  ASSERT_NE(outlines(), nullptr);
  EXPECT_EQ(outlines()->segmentCount(), 24u);
  golden::expectMatchesGolden(frame(), "form_view_fengmian");
}

TEST_F(FormViewTest, ThePauseFormClosesThroughItsResumeButtonsNodeActions) {
  show("fengmian");
  kx::UIManager& ui = kx::UIManager::getInstance();
  for (int i = 0; i < 60; ++i) app_->step(1);
  // The pause form opens as node action 49 opens it; its Resume button runs the pop-up's out action,
  // which ends by closing it. The outlines follow the forms on screen.
  auto tap = [&](float x, float y) {
    engine::InputRouter::shared().queueTouches(engine::TouchPhase::Began, {{1, {x, y}}});
    engine::InputRouter::shared().queueTouches(engine::TouchPhase::Ended, {{1, {x, y}}});
  };
  ui.getFormCommands()->popUpFormByName("pause");
  app_->step(2);
  ASSERT_NE(ui.getTopPopUpForm(), nullptr);
  EXPECT_EQ(ui.getTopPopUpForm()->getFormName(), "pause");
  EXPECT_EQ(outlines()->segmentCount(), 24u + 60u) << "the pause form's fifteen blocks";
  for (int i = 0; i < 30; ++i) app_->step(1);
  tap(427, 228);
  for (int i = 0; i < 30; ++i) app_->step(1);
  EXPECT_EQ(ui.getTopPopUpForm(), nullptr);
  EXPECT_EQ(outlines()->segmentCount(), 24u);

  engine::InputRouter& input = engine::InputRouter::shared();
  input.queueKey(engine::Key::O, true);
  input.queueKey(engine::Key::O, false);
  app_->step(1);
  EXPECT_FALSE(view_->areOutlinesShown());
  input.queueKey(engine::Key::Back, true);
  input.queueKey(engine::Key::Back, false);
  app_->step(1);
  EXPECT_TRUE(app_->isQuitRequested());

  EXPECT_FALSE(moq::FormView::create("no_such_form"));
}

TEST_F(FormViewTest, TheWidgetsFormShowsOneOfEachTextBarAndInputWidget) {
  show("widgets");
  view_->setOutlinesShown(false);
  for (int i = 0; i < 60; ++i) app_->step(1);
  golden::expectMatchesGolden(frame(), "form_view_widgets");
}

TEST_F(FormViewTest, TheWidgetsFormInChineseShowsItsTranslatedTexts) {
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  texts.initWithFile("i18n/i18n.bin");
  texts.changeLanguageByTag("Scn");
  ASSERT_EQ(texts.getCurrentLanguageIndex(), 1);
  engine::FontLibrary::shared().setLanguage("Scn");
  show("widgets");
  view_->setOutlinesShown(false);
  for (int i = 0; i < 60; ++i) app_->step(1);
  golden::expectMatchesGolden(frame(), "form_view_widgets_chinese");
}

}  // namespace
