// The text widgets from their records: the TrueType label's style fields and their defaults, the text
// anchor table, numbers as plain decimals, the switch to the system-font twin while a translated
// language is active, and the bitmap-font label's number rolling with its sounds.
#include "game/ui/UILabelTTF.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "component/editorData/MultiLanguageManager.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Log.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UILabelFNT.h"
#include "tests/component/ui/UIFixture.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"

namespace {

using engine::Color4B;
using engine::TextHAlign;
using engine::TextVAlign;
using engine::Vec2;
using Field = content::UIControlSource::Field;
using moq::UILabelTTF;
using ui_test::Layout;

// One entry per field of a UILabelTTF record, fields 0 to 23 in order, so an entry added or
// dropped shifts the ones after it. The two strings sit at 3 and 4, the packed colours at 6, 10,
// 12 and 15, and the two values kept in hundredths at 22 and 23.
const std::vector<int> kTrueTypeElements = {2, 2, 2, 1, 1, 2, 4, 2, 2, 2, 4, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5};

// Fields 3.. of a TrueType label: text, font, size, colour, then the style switches and values.
std::vector<Field> trueTypeFields(const std::string& text, std::vector<int64_t> rest) {
  // The font name is a single blank rather than an empty string, so the labels built through here
  // also go through the trimming of that name.
  std::vector<Field> fields = {Field::of(text), Field::of(" ")};
  // rest[i] lands in field 5 + i: rest[0] is the size and rest[17] and rest[18] are fields 22 and
  // 23. A shorter list leaves the tail out of the record, and absent fields read as 0.
  for (int64_t value : rest) fields.push_back(Field::of(value));
  return fields;
}

// Builds labels from a written layout and reads their state back. The form is never put on the
// form layer, so these tests check what the record produced without running update steps.
class UILabelTest : public ui_test::UITest {
 protected:
  // The language manager is a single shared instance, so it is reset on both sides of a test;
  // otherwise a language chosen in one test would still be active when the next builds its labels.
  UILabelTest() { kx::MultiLanguageManager::resetInstance(); }
  ~UILabelTest() override { kx::MultiLanguageManager::resetInstance(); }

  // Each call builds the form anew and replaces form_, which lets go of the previous form. Don't
  // use a pointer from an earlier call afterwards; to reach a second label of the same form, go
  // through form_ as the first test does. Returns null when the form can't be made or has no such
  // label.
  UILabelTTF* label(const std::string& name) {
    form_ = ui().createFormByName("texts", false);
    return form_ ? form_->getChildByName<UILabelTTF>(name) : nullptr;
  }
  // "texts" with the labels given; the game's widgets registered.
  void load(std::vector<Layout::BlockSpec> blocks) {
    Layout layout;
    layout.type(2, "UILabelTTF", kTrueTypeElements).form("texts");
    for (Layout::BlockSpec& block : blocks) {
      // The type number must match the one registered just above, so it is set here and the specs
      // in the tests can leave it at 0.
      block.type = 2;
      layout.block(std::move(block));
    }
    layout.load(dir);
    moq::RuntimeConfigManager::registerUI();
  }

  // The form made by the latest label() call. It has no parent, so this reference is what keeps
  // the labels under it alive.
  engine::RefPtr<kx::UIBase> form_;
};

TEST_F(UILabelTest, ATrueTypeLabelTakesItsStyleFromItsRecord) {
  // size 30, colour, bold, italic, glow, outline 2, shadow (3, -4, blur 2), strike and underline, wrap,
  // kerning 1.7 and line spacing 4.9.
  load({{"tb1",
         "",
         {100, 50, 200, 40},
         3,
         -1,
         -1,
         1,
         true,
         0,
         0,
         false,
         trueTypeFields("Hello", {30, 0x80FF2010, 1, 1, 1, 0xFF00FF00, 1, 0xFF0000FF, 2, 1, 0xC0101010, 3, -4, 2, 1, 1,
                                  1, 170, 490})},
        {"tb2", "", {0, 0, 100, 20}, 0, -1, -1, 1, true, 0, 0, true, {Field::of("plain")}}});
  UILabelTTF* styled = label("tb1");
  ASSERT_NE(styled, nullptr);
  engine::TrueTypeLabel* text = styled->getTrueTypeLabel();
  EXPECT_EQ(styled->getString(), "Hello");
  EXPECT_EQ(text->fontFile(), "");  // the blank name trimmed: the default font
  EXPECT_EQ(text->fontSize(), 30);
  // Colours are packed with alpha first: 0x80FF2010 gives alpha 0x80, red 0xFF, green 0x20 and
  // blue 0x10.
  EXPECT_EQ(text->textColor(), Color4B(0xFF, 0x20, 0x10, 0x80));
  EXPECT_TRUE(text->isBold());
  EXPECT_TRUE(text->isItalic());
  EXPECT_TRUE(text->isGlow());
  EXPECT_EQ(text->outlineSize(), 2);
  EXPECT_TRUE(text->isShadow());
  EXPECT_TRUE(text->isUnderline());
  EXPECT_FALSE(text->isStrikethrough());  // the underline wins
  // With the wrap switch on, the text wraps at the block's width, here 200; with it off the width
  // is 0, as the plain label below shows.
  EXPECT_EQ(text->wrapWidth(), 200);
  EXPECT_EQ(text->additionalKerning(), 1);
  EXPECT_EQ(text->lineSpacing(), 4);
  EXPECT_EQ(styled->localZOrder(), 3);
  EXPECT_EQ(styled->contentSize(), engine::Size(200, 40));

  // A record with the text alone: every other field reads as 0, and a hidden block hides the label.
  UILabelTTF* plain = form_->getChildByName<UILabelTTF>("tb2");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getString(), "plain");
  EXPECT_FALSE(plain->isVisible());
  EXPECT_FALSE(plain->getTrueTypeLabel()->isBold());
  EXPECT_EQ(plain->getTrueTypeLabel()->outlineSize(), 0);
  EXPECT_FALSE(plain->getTrueTypeLabel()->isShadow());
  EXPECT_EQ(plain->getTrueTypeLabel()->wrapWidth(), 0);
  // A missing colour reads as 0 in all four bytes, alpha included, so a record that wants visible
  // text has to give one.
  EXPECT_EQ(plain->getTrueTypeLabel()->textColor(), Color4B(0, 0, 0, 0));
}

// The negative and high cases tell truncation from its neighbours: -150 gives -1 where rounding
// down would give -2, and 299 gives 2 where rounding to nearest would give 3.
TEST_F(UILabelTest, KerningAndLineSpacingAreTruncatedTowardZero) {
  const struct {
    int64_t hundredths;
    float whole;
  } cases[] = {{170, 1}, {-50, 0}, {-150, -1}, {299, 2}, {0, 0}};
  std::vector<Layout::BlockSpec> blocks;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Nineteen zeros fill fields 5 to 23, so the record is complete and the last two entries are
    // the kerning and the line spacing.
    std::vector<int64_t> rest(19, 0);
    rest[17] = cases[i].hundredths;
    rest[18] = cases[i].hundredths;
    blocks.push_back(
        {"tb" + std::to_string(i), "", {0, 0, 100, 20}, 0, -1, -1, 1, true, 0, 0, false, trueTypeFields("x", rest)});
  }
  load(blocks);
  for (size_t i = 0; i < std::size(cases); ++i) {
    UILabelTTF* control = label("tb" + std::to_string(i));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getTrueTypeLabel()->additionalKerning(), cases[i].whole) << cases[i].hundredths;
    EXPECT_EQ(control->getTrueTypeLabel()->lineSpacing(), cases[i].whole) << cases[i].hundredths;
  }
}

TEST_F(UILabelTest, TheAnchorTypePlacesTheTextAtThatPointOfItsBlock) {
  // Block (100, 50, 200, 40) in editor coordinates: engine y 430 at its top, 390 at its bottom.
  const struct {
    // Types 1 to 8 name the corners and the middles of the sides; 0 is the centre, and 12, which
    // names none of them, falls back to the centre too.
    int anchor;
    // Where the control stands. The block spans x 100 to 300 and y 390 to 430, so its middle is
    // (200, 410).
    Vec2 position;
    TextHAlign h;
    TextVAlign v;
    // The text's own anchor is the same corner or side as the control's position, so the text
    // extends into the block: type 4 stands at (300, 390) with anchor (1, 0) and grows left and
    // up.
    Vec2 anchorPoint;
  } cases[] = {
      {0, {200, 410}, TextHAlign::Center, TextVAlign::Center, {0.5f, 0.5f}},
      {1, {100, 430}, TextHAlign::Left, TextVAlign::Top, {0, 1}},
      {2, {100, 390}, TextHAlign::Left, TextVAlign::Bottom, {0, 0}},
      {3, {300, 430}, TextHAlign::Right, TextVAlign::Top, {1, 1}},
      {4, {300, 390}, TextHAlign::Right, TextVAlign::Bottom, {1, 0}},
      {5, {200, 430}, TextHAlign::Center, TextVAlign::Top, {0.5f, 1}},
      {6, {200, 390}, TextHAlign::Center, TextVAlign::Bottom, {0.5f, 0}},
      {7, {100, 410}, TextHAlign::Left, TextVAlign::Center, {0, 0.5f}},
      {8, {300, 410}, TextHAlign::Right, TextVAlign::Center, {1, 0.5f}},
      {12, {200, 410}, TextHAlign::Center, TextVAlign::Center, {0.5f, 0.5f}},
  };
  std::vector<Layout::BlockSpec> blocks;
  for (const auto& c : cases) {
    blocks.push_back({"tb" + std::to_string(c.anchor),
                      "",
                      {100, 50, 200, 40},
                      0,
                      -1,
                      -1,
                      1,
                      true,
                      c.anchor,
                      0,
                      false,
                      {Field::of("x")}});
  }
  load(blocks);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    UILabelTTF* control = label("tb" + std::to_string(c.anchor));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->position(), c.position);
    EXPECT_EQ(control->getHomePosition(), c.position);
    engine::TrueTypeLabel* text = control->getTrueTypeLabel();
    EXPECT_EQ(text->horizontalAlignment(), c.h);
    EXPECT_EQ(text->verticalAlignment(), c.v);
    EXPECT_EQ(text->anchorPoint(), c.anchorPoint);
    // The touch rectangle covers the block whatever the anchor.
    EXPECT_TRUE(control->isTouchRectHit({101, 391}));
    // The points hit lie one unit inside two opposite corners and the miss one unit outside the
    // left edge. A rectangle measured from the control's position would fail for some rows, since
    // that position moves from row to row.
    EXPECT_TRUE(control->isTouchRectHit({299, 429}));
    EXPECT_FALSE(control->isTouchRectHit({99, 410}));
  }
}

TEST_F(UILabelTest, NumbersShowAsPlainDecimals) {
  load({{"tb1", "", {0, 0, 100, 20}, 0, -1, -1, 1, true, 0, 0, false, {Field::of("")}}});
  UILabelTTF* control = label("tb1");
  const struct {
    float value;
    const char* text;
  } floats[] = {{1.5f, "1.5"}, {3.0f, "3"}, {-0.25f, "-0.25"}, {0.1f, "0.1"}, {1e7f, "10000000"}};
  // 1e7f must not turn into exponent form, 3.0f must lose its fraction, and 0.1f must not show the
  // digits of its inexact binary value.
  for (const auto& f : floats) {
    control->setString(f.value);
    EXPECT_EQ(control->getString(), f.text);
  }
  control->setString(-42);
  EXPECT_EQ(control->getString(), "-42");
}

TEST_F(UILabelTest, ATranslatedLanguageShowsTextKeysTranslatedInTheSystemFontTwin) {
  content::I18nIndexSource index;
  index.languages = {"EN", "Scn"};
  // Translation takes two lookups: the index maps the source text "Start" to the number 7, and the
  // active language's data file maps 7 to the text shown. The number and the table, 1 here, have
  // to agree in both.
  index.texts[1] = {{"Start", 7}};
  content::LanguageDataSource chinese;
  chinese.texts[1] = {{7, "开始"}};
  dir.write("i18n/i18n.bin", content::writeI18nIndex(index));
  // The folder name is the language tag, the same "Scn" as in the index and in
  // changeLanguageByTag.
  dir.write("i18n/Scn/data.bin", content::writeLanguageData(chinese));
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  texts.initWithFile("i18n/i18n.bin");
  load({{"tb1", "", {0, 0, 100, 20}, 0, -1, -1, 1, true, 1, 0, false, trueTypeFields("Start", {24})}});

  UILabelTTF* source = label("tb1");
  EXPECT_EQ(source->getSystemFontLabel(), nullptr);  // made only when needed
  EXPECT_TRUE(source->getTrueTypeLabel()->isVisible());

  texts.changeLanguageByTag("Scn");
  UILabelTTF* translated = label("tb1");  // built with the language active: the initial text translated
  ASSERT_NE(translated->getSystemFontLabel(), nullptr);
  EXPECT_FALSE(translated->getTrueTypeLabel()->isVisible());
  EXPECT_TRUE(translated->getSystemFontLabel()->isVisible());
  EXPECT_EQ(translated->getString(), "开始");
  EXPECT_EQ(translated->getSystemFontLabel()->fontSize(), 24);
  EXPECT_EQ(translated->getSystemFontLabel()->anchorPoint(), Vec2(0, 1));  // anchored like the first
  // Text that the index doesn't hold is shown as given, even with a translated language active.
  translated->setString("Not a key");
  EXPECT_EQ(translated->getString(), "Not a key");

  texts.changeLanguageByTag("EN");
  // The twins are compared after a new setString, so this shows that setting text picks the right
  // one, not that a language change alone updates a label already built.
  translated->setString("Start");
  EXPECT_TRUE(translated->getTrueTypeLabel()->isVisible());
  EXPECT_FALSE(translated->getSystemFontLabel()->isVisible());
  EXPECT_EQ(translated->getString(), "Start");
}

// Fields 0 to 22 of a UILabelFNT record, in order. The load() below has to fill the same
// positions: strings at 3, 4 and 19, and the start volume and its step, in hundredths, at 21 and
// 22.
const std::vector<int> kBitmapElements = {2, 2, 2, 1, 1, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 1, 2, 5, 5};

// Notes the gain and path of each effect instead of playing it. The two lists grow together, so
// the same index in both describes one sound.
class RecordingAudio : public engine::NullAudioOut {
 public:
  EffectId playEffect(const std::string& path, bool, float, float, float gain) override {
    volumes.push_back(gain);
    paths.push_back(path);
    return 1;
  }
  std::vector<float> volumes;
  std::vector<std::string> paths;
};

// Unlike the fixture above, this one runs its labels: load() puts the form on the form layer,
// step() advances the rolls, and the recorder shows which sounds they asked for.
class UIRollingLabelTest : public ui_test::UITest {
 protected:
  UIRollingLabelTest() {
    engine::Assets::shared().addSearchPath((testing_support::sourceDir() / "tests/fixtures/text").string());
    // The file's content doesn't matter but its presence does: a label whose sound is not found
    // has the name emptied and stays silent.
    dir.write("sounds/roll.mp3", std::string("not played here"));
    // audio has its initializer in the class, so it exists before this body runs even though it is
    // declared further down.
    engine::AudioOut::install(audio);
  }
  ~UIRollingLabelTest() override { engine::AudioOut::install(nullptr); }

  // Labels of "digits.fnt", each {name, font, steps, sound, interval, start volume and step in hundredths}.
  struct Spec {
    std::string name;
    std::string font = "digits.fnt";
    // Update steps a roll takes; the difference is split evenly over them, so 0 to 100 in 10 steps
    // moves by 10 each. With 0 a number shows at once.
    int steps = 10;
    std::string sound = "sounds/roll.mp3";
    // Steps between sounds: 3 sounds on steps 3, 6 and 9 of a ten-step roll.
    int interval = 3;
  };
  void load(const std::vector<Spec>& specs) {
    Layout layout;
    layout.type(3, "UILabelFNT", kBitmapElements).form("digits");
    for (const Spec& spec : specs) {
      std::vector<Field> fields = {Field::of("0"), Field::of(spec.font), Field::of(12), Field::of(0xFFFFFFFF)};
      // Zeros for fields 7 to 17, so that the rolling values that follow begin at field 18.
      for (int i = 7; i <= 17; ++i) fields.push_back(Field::of(0));
      fields.insert(fields.end(), {Field::of(spec.steps), Field::of(spec.sound), Field::of(spec.interval),
                                   Field::of(50), Field::of(10)});
      layout.block({spec.name, "", {0, 0, 100, 20}, 0, -1, -1, 1, true, 0, 3, false, fields});
    }
    layout.load(dir);
    moq::RuntimeConfigManager::registerUI();
    form_ = ui().createFormByName("digits", false);
    // Rolls advance with the update steps, so the form has to be part of the running scene.
    ui().getFormLayer()->addChild(form_.get());
  }
  moq::UILabelFNT* label(const std::string& name) { return form_->getChildByName<moq::UILabelFNT>(name); }

  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
  engine::RefPtr<kx::UIBase> form_;
};

TEST_F(UIRollingLabelTest, ARollCountsToTheTargetOverItsStepsWithSoundsGrowingLouder) {
  load({{"tb1"}});
  moq::UILabelFNT* counter = label("tb1");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->getLabel(), nullptr);
  EXPECT_EQ(counter->getString(), "0");
  std::vector<std::string> shown;
  float summed = 0;
  // The text has already changed when this is called, so the first entry is "10" and not "0";
  // delta is the change made by that step.
  counter->setRollingStepFunction([&](float delta) {
    shown.push_back(counter->getString());
    summed += delta;
  });
  int finished = 0;
  counter->setRollingFinishFunction([&] { ++finished; });
  // The roll reaches its target on step 10 and the finish function waits two more steps, so it is
  // called on step 12.
  counter->setRollingExtraSteps(2);
  counter->setString(100);
  EXPECT_TRUE(counter->isRolling());
  step(10);
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  EXPECT_FLOAT_EQ(summed, 100);
  // Every third step a sound, each louder than the one before; back to the start volume at the end.
  ASSERT_EQ(audio->volumes.size(), 3u);
  EXPECT_FLOAT_EQ(audio->volumes[0], 0.5f);
  EXPECT_FLOAT_EQ(audio->volumes[1], 0.6f);
  EXPECT_FLOAT_EQ(audio->volumes[2], 0.7f);
  EXPECT_EQ(audio->paths[0], "sounds/roll.mp3");
  // The volume is back at its start as soon as the target is reached, before the extra steps have
  // run out.
  EXPECT_FLOAT_EQ(counter->getCurrentVolume(), 0.5f);
  EXPECT_EQ(finished, 0);
  step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(counter->isRolling());
  step(5);
  EXPECT_EQ(finished, 1);

  // Down again, from the number shown; a new number mid-roll starts from where the roll stands.
  shown.clear();
  counter->setString(0);
  // Four steps down from 100 show 90, 80, 70 and 60, so the next number equals the one on display.
  step(4);
  counter->setString(60);
  step(10);
  EXPECT_EQ(shown.at(3), "60");
  EXPECT_EQ(shown.at(4), "60");  // from 60 to 60: no change per step
  EXPECT_EQ(counter->getString(), "60");
}

TEST_F(UIRollingLabelTest, EveryStepSoundsFromTheFirstAndAnIntervalOfZeroSoundsNever) {
  // Made before the layout is loaded, so messages from loading as well as from rolling are
  // captured.
  const engine::LogCapture log;
  load({{"tb1", "digits.fnt", 4, "sounds/roll.mp3", moq::UILabelFNT::kEveryStep},
        {"tb2", "digits.fnt", 4, "sounds/roll.mp3", 0},
        {"tb3", "digits.fnt", 4, "sounds/missing.mp3", 1},
        {"tb4", "missing.fnt", 4, "", 1},
        {"tb5", "digits.fnt", 0, "", 1}});
  label("tb1")->setString(8);
  step(4);
  // Four steps give four sounds. The first two share the start volume and the growth begins with
  // the third, unlike the interval of 3, where the second sound is already louder.
  EXPECT_THAT(audio->volumes, testing::Pointwise(testing::FloatEq(), std::vector<float>{0.5f, 0.5f, 0.6f, 0.7f}));
  // Emptied so that the check after the next roll counts the sounds of tb2 and tb3 alone.
  audio->volumes.clear();
  label("tb2")->setString(8);
  label("tb3")->setString(8);
  step(4);
  EXPECT_TRUE(audio->volumes.empty());
  EXPECT_EQ(label("tb2")->getString(), "8");
  EXPECT_TRUE(log.contains("a rolling sound interval of 0 plays no sound")) << testing::PrintToString(log.lines());
  EXPECT_EQ(label("tb3")->getRollingSound(), "");  // emptied: the content has no such file

  // No font: no label, no text taken.
  moq::UILabelFNT* fontless = label("tb4");
  ASSERT_NE(fontless, nullptr);
  EXPECT_EQ(fontless->getLabel(), nullptr);
  // Numbers and plain text are both ignored without a label, and getString() stays empty instead
  // of remembering them.
  fontless->setString(5);
  fontless->setString("text");
  EXPECT_EQ(fontless->getString(), "");
  // No rolling steps: numbers show at once.
  label("tb5")->setString(42);
  // No step() comes between setting the number and reading it, which shows that no roll was
  // started.
  EXPECT_EQ(label("tb5")->getString(), "42");
  EXPECT_FALSE(label("tb5")->isRolling());
}

}  // namespace
