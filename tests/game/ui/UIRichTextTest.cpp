// Rich text from its record: wrapped at its block or on one line, in a scrolling list when asked, the
// "aniplayer" tag with its scales, text from outside escaped, broken markup, and translation.
#include "game/ui/UIRichTextSimple.h"

#include <gtest/gtest.h>

#include "component/editorData/MultiLanguageManager.h"
#include "engine/core/Log.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"

namespace {

using Field = content::UIControlSource::Field;
using engine::RichElement;
using moq::UIRichTextSimple;
using ui_test::Layout;

const std::vector<int> kRichTextElements = {2, 2, 2, 1, 2, 1, 4, 5, 5, 2};

// The language manager and the rich text factories are static and outlive a test, so both are
// reset around each one; otherwise the language picked in the translation test would still apply
// to the next.
class UIRichTextTest : public ui_test::UITest {
 protected:
  UIRichTextTest() {
    kx::MultiLanguageManager::resetInstance();
    // "lamp": one 4 x 4 frame with a collision box of 20 x 30.
    content::ActorFile actor;
    actor.addImage("lamp.png");
    actor.addClip(0, 0, 0, 4, 4);
    // The corners give 10 - (-10) = 20 by 0 - (-30) = 30, unlike the 4 x 4 frame, so the size
    // check on the tag's node can tell which of the two was used.
    const int box = actor.addCollisionBox(-10, -30, 10, 0);
    actor.addFrame({content::ActorFile::Part{}}, box);
    actor.addAction({content::ActorFile::Entry{}});
    dir.write("ANIMATION/lamp.actor", content::ActorWriter::write(actor));
    dir.write("vfs/lamp.png", testing_support::tinyPng());
  }
  ~UIRichTextTest() override {
    kx::MultiLanguageManager::resetInstance();
    engine::RichText::resetFactories();
  }

  // tb1 wraps in a 200-wide block; tb2 runs on one line and scrolls; tb3 scrolls down.
  void load(const std::string& markup) {
    auto fields = [&](int horizontal, int scrollable) {
      return std::vector<Field>{Field::of(markup), Field::of(horizontal), Field::of(""),        Field::of(0xFF102030),
                                Field::of(2000),   Field::of(300),        Field::of(scrollable)};
    };
    // 12 ties the blocks to the declared type. The number before it is the anchor: 1 hangs tb1
    // from its top-left corner, 0 places tb2 and tb3 by their centre.
    Layout()
        .type(12, "UIRichTextSimple", kRichTextElements)
        .form("rich")
        .block({"tb1", "", {100, 100, 200, 100}, 0, -1, -1, 1, true, 1, 12, false, fields(0, 0)})
        .block({"tb2", "", {100, 300, 200, 40}, 0, -1, -1, 1, true, 0, 12, false, fields(1, 1)})
        .block({"tb3", "", {400, 100, 200, 60}, 0, -1, -1, 1, true, 0, 12, false, fields(0, 1)})
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    form_ = ui().createFormByName("rich", false);
  }
  UIRichTextSimple* text(const std::string& name) { return form_->getChildByName<UIRichTextSimple>(name); }

  engine::RefPtr<kx::UIBase> form_;
};

TEST_F(UIRichTextTest, TheRecordSetsTheStyleTheWrapAndTheScrolling) {
  load("<b>Gold</b> and more words than fit on one line of the block");
  UIRichTextSimple* wrapped = text("tb1");
  ASSERT_NE(wrapped, nullptr);
  engine::RichText* rich = wrapped->getRichText();
  EXPECT_EQ(rich->defaultStyle().color, 0x102030u);
  EXPECT_FLOAT_EQ(rich->defaultStyle().size, 20);
  EXPECT_EQ(rich->wrapWidth(), 200);
  EXPECT_FALSE(rich->isSingleLine());
  EXPECT_EQ(wrapped->getScrollList(), nullptr);
  EXPECT_EQ(rich->anchorPoint(), engine::Vec2(0, 1));  // anchor TopLeft: the text hangs from the corner
  // A block's top is counted down the 480 high screen, a position up from its bottom: 480 - 100 =
  // 380.
  EXPECT_EQ(wrapped->position(), engine::Vec2(100, 380));
  EXPECT_GT(wrapped->getRenderElementsRowCount(), 1u);
  EXPECT_LE(wrapped->getRealSize().width, 200);
  ASSERT_FALSE(rich->elements().empty());
  EXPECT_TRUE(rich->elements()[0].style.bold);

  UIRichTextSimple* line = text("tb2");
  EXPECT_TRUE(line->getRichText()->isSingleLine());
  EXPECT_EQ(line->getRenderElementsRowCount(), 1u);
  ASSERT_NE(line->getScrollList(), nullptr);
  EXPECT_EQ(line->getScrollList()->direction(), engine::ui::ScrollDirection::Horizontal);
  EXPECT_EQ(line->getScrollList()->contentSize(), engine::Size(200, 40));
  // tb2's origin is its centre, so a list covering it starts half of 200 x 40 to the left and
  // below.
  EXPECT_EQ(line->getScrollList()->position(), engine::Vec2(-100, -20));  // covering the block
  ASSERT_EQ(line->getScrollList()->items().size(), 1u);
  EXPECT_EQ(text("tb3")->getScrollList()->direction(), engine::ui::ScrollDirection::Vertical);

  // A new text replaces the old, laid out anew.
  wrapped->setString("short");
  EXPECT_EQ(wrapped->getString(), "short");
  EXPECT_EQ(wrapped->getRenderElementsRowCount(), 1u);
}

TEST_F(UIRichTextTest, AnAniPlayerTagShowsItsAnimationScaledAndOneThatCannotLoadIsLeftOut) {
  load(
      "a <aniplayer name=\"lamp\" action=\"0\"/> b <aniplayer name=\"lamp\" scaleX=\"2\" scaleY=\"0.5\"/> c "
      "<aniplayer name=\"nothing\"/> d");
  engine::RichText* rich = text("tb1")->getRichText();
  std::vector<size_t> custom;
  // Text and tags share one element list and elementNode() takes an index into it, so the indices
  // are collected.
  for (size_t i = 0; i < rich->elements().size(); ++i) {
    if (rich->elements()[i].kind == RichElement::Kind::Custom) custom.push_back(i);
  }
  ASSERT_EQ(custom.size(), 3u);
  engine::Node* plain = rich->elementNode(custom[0]);
  engine::Node* scaled = rich->elementNode(custom[1]);
  ASSERT_TRUE(plain && scaled);
  EXPECT_EQ(plain->scaleX(), 1);
  EXPECT_EQ(plain->scaleY(), 1);
  EXPECT_EQ(scaled->scaleX(), 2);
  EXPECT_EQ(scaled->scaleY(), 0.5f);
  // Sized to the animation's collision box.
  EXPECT_EQ(plain->contentSize(), engine::Size(20, 30));
  // A tag whose animation cannot load keeps its element, which is why three were counted above; it
  // has no node to show.
  EXPECT_EQ(rich->elementNode(custom[2]), nullptr);
}

TEST_F(UIRichTextTest, TextFromOutsideIsEscapedAndBrokenMarkupShowsAsText) {
  load("plain");
  const std::string name = "<aniplayer name=\"lamp\"/> & <b>x</b>";
  // The ampersand of an escaped bracket must not be escaped a second time, so a bracket gives one
  // entity; quotes stay as they are.
  EXPECT_EQ(UIRichTextSimple::escapeMarkup(name), "&lt;aniplayer name=\"lamp\"/&gt; &amp; &lt;b&gt;x&lt;/b&gt;");
  UIRichTextSimple* control = text("tb1");
  control->setString("Player " + UIRichTextSimple::escapeMarkup(name));
  // The text may be split over several elements, so the pieces are joined before comparing. A
  // custom element here would mean that the tag inside the name had been obeyed.
  std::string shown;
  for (const RichElement& element : control->getRichText()->elements()) {
    EXPECT_EQ(element.kind, RichElement::Kind::Text);
    shown += element.text;
  }
  EXPECT_EQ(shown, "Player " + name);

  const engine::LogCapture log;
  // An unclosed tag, one cut off in its attribute, a closing tag without an opening one, empty
  // brackets and an unknown entity. The same control takes them in turn, so one bad string must
  // not spoil the next.
  for (const char* broken : {"<b>open", "<font color=", "</i>", "<<>>", "&bogus;"}) {
    control->setString(broken);
    EXPECT_EQ(control->getString(), broken);
    EXPECT_GE(control->getRenderElementsRowCount(), 1u) << broken;
  }
}

TEST_F(UIRichTextTest, ATranslatedLanguageTranslatesTheTextAndShowsItInTheTranslatedFace) {
  content::I18nIndexSource index;
  // The lookup takes two steps: the index turns "Hello" into id 3, and the language's data turns
  // id 3 into the translated markup. Both sides must use the same key 1 and the same id.
  index.languages = {"EN", "Scn"};
  index.texts[1] = {{"Hello", 3}};
  content::LanguageDataSource chinese;
  chinese.texts[1] = {{3, "<b>你好</b>"}};
  dir.write("i18n/i18n.bin", content::writeI18nIndex(index));
  dir.write("i18n/Scn/data.bin", content::writeLanguageData(chinese));
  kx::MultiLanguageManager::getInstance().initWithFile("i18n/i18n.bin");
  kx::MultiLanguageManager::getInstance().changeLanguageByTag("Scn");
  // Loaded after the language is chosen, so the form is built with the translation. The bold tag
  // stands in the translated string, so markup has to be parsed after the lookup.
  load("Hello");
  engine::RichText* rich = text("tb1")->getRichText();
  EXPECT_EQ(rich->defaultStyle().face, UIRichTextSimple::kTranslatedFace);
  ASSERT_EQ(rich->elements().size(), 1u);
  EXPECT_EQ(rich->elements()[0].text, "你好");
  EXPECT_TRUE(rich->elements()[0].style.bold);
  // The control's string remains the source text; the translation is found in the laid out
  // elements.
  EXPECT_EQ(text("tb1")->getString(), "Hello");
}

}  // namespace
