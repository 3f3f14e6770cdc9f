// What the tests of the fight's forms share: the fight's forms laid out small ("fm1" with its bars,
// skill buttons, groups and labels; "pause"; "die" and "failed"; "count"; "adsbuff"), the game's widgets
// and form code registered, system variates, a hero and a boss on the fight driver, and form hooks that
// answer from the test's own numbers and write down what the forms asked for.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "engine/render/Image.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/skill/SkillNormal.h"
#include "game/ui/FightFormHooks.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace fight_form_test {

using Field = content::UIControlSource::Field;
using ui_test::Layout;

// Each query answers from a public field that a test sets before it acts, and most requests are
// appended to calls as text, so a test can check what a form asked for and in which order. Only
// the experience, the volumes and the advert's callback change other fields.
class RecordingFormHooks : public moq::FightFormHooks {
 public:
  int getStageScore() override { return score; }
  int getStageGold() override { return gold; }
  bool isTimeLimitOn() override { return timeLimit; }
  int getTimeLeft() override { return timeLeft; }
  int getPendingReturnCount() override { return pendingReturns; }
  int getComboCount() override { return combo; }
  int getComboDamage() override { return comboDamage; }
  // An unknown number gives null through find, where operator[] would add an empty entry to the
  // test's map.
  std::shared_ptr<moq::SkillBase> heroSkill(int number) override {
    auto found = skills.find(number);
    return found == skills.end() ? nullptr : found->second;
  }
  void startHeroBurst() override { calls.push_back("burst"); }
  bool isStageEnergyEnough() override { return energy; }
  void replayStageWithCheckEnergy() override { calls.push_back("replay"); }
  void replayStageWithoutCostEnergy() override { calls.push_back("free replay"); }
  void returnToGameStageUI() override { calls.push_back("stage select"); }
  void returnToGameMainMenuUI() override { calls.push_back("main menu"); }
  void countStageFailed() override { calls.push_back("failed count"); }
  void countFightLost() override { calls.push_back("fight lost"); }
  // Type and amount become part of the entry, so 35 of type 0 is recorded as "money 0 35" and
  // tests compare that whole text.
  void addMoney(int type, int amount) override {
    calls.push_back("money " + std::to_string(type) + " " + std::to_string(amount));
  }
  std::string getStageDifficultString() override { return "Stage_1_Easy"; }
  void initBeforeStageEnd() override { calls.push_back("before end"); }
  void initAfterStageEnd() override { calls.push_back("after end"); }
  // A level costs 100 percent whatever the level, and the loop lets one award gain several. From
  // 40, an award of 150 makes 190: the level rises by one, 90 stays, and the answer is true. Only
  // the recorded text cuts the amount to a whole number.
  bool addHeroExp(float amount) override {
    calls.push_back("exp " + std::to_string(int(amount)));
    expPercent += amount;
    bool gained = false;
    while (expPercent >= 100.0f) {
      expPercent -= 100.0f;
      ++level;
      gained = true;
    }
    return gained;
  }
  float getHeroExpPercent() override { return expPercent; }
  int getHeroLevel() override { return level; }
  std::string getHeroAnimationName() override { return ""; }
  std::vector<MissionShow> getStageMissions() override { return missions; }
  bool showFirstCompleteReward() override {
    calls.push_back("first reward");
    return false;
  }
  void popUpTips(int index) override { calls.push_back("tips " + std::to_string(index)); }
  void callUIRefreshFunctions() override { calls.push_back("refresh"); }
  // The callback is kept instead of run, so the test decides when the advert ends, with which
  // answer, and whether it answers twice. A second request replaces the callback of the first.
  void showRewardAD(const std::string& placement, RewardCallback callback) override {
    calls.push_back("reward ad " + placement);
    pendingReward = std::move(callback);
  }
  void showNormalAD(const std::string& placement) override { calls.push_back("ad " + placement); }
  // The position is recorded for hiding as well, which gives entries such as "banner 4" and "no
  // banner 0".
  void showBanner(bool show, int position) override {
    calls.push_back(std::string(show ? "banner " : "no banner ") + std::to_string(position));
  }
  void pauseGame() override { calls.push_back("pauseGame"); }
  void failLevel(const std::string& level) override { calls.push_back("failLevel " + level); }
  void onEvent(const std::string& event) override { calls.push_back("event " + event); }
  int getMusicVolume() override { return music; }
  int getSoundVolume() override { return sound; }
  // The volume setters write the fields that the getters read and leave no entry in calls, so a
  // test checks the field itself.
  void setMusicVolume(int percent) override { music = percent; }
  void setSoundVolume(int percent) override { sound = percent; }

  // An entry has to match in full: "money" does not find "money 0 35".
  bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

  int score = 0;
  int gold = 0;
  bool timeLimit = false;
  int timeLeft = 0;
  int pendingReturns = 0;
  int combo = 0;
  int comboDamage = 0;
  // Replays are affordable unless a test takes the energy away.
  bool energy = true;
  float expPercent = 0.0f;
  int level = 1;
  int music = 50;
  int sound = 50;
  std::map<int, std::shared_ptr<moq::SkillBase>> skills;
  std::vector<MissionShow> missions;
  // Empty until a form asks for a reward advert, so tests assert that it is set before they call
  // it.
  RewardCallback pendingReward;
  // Kept in the order of the requests and not emptied between the cases of one test; a test that
  // needs a fresh list clears it.
  std::vector<std::string> calls;
};

// Element formats of the widget types the forms use (the content tool's codes: 1 text, 2 Int32, 4
// UInt32, 5 Fixed100).
const std::vector<int> kButtonElements(10, 2);
// In these lists the first three codes stand ahead of the fields that the block builders below
// pass. A label has seven codes, and label() passes four fields, for the codes 1, 1, 2 and 4. A
// change to a list therefore needs the same change in its builder, counted from the fourth code.
const std::vector<int> kLabelElements = {2, 2, 2, 1, 1, 2, 4};
// Of the seventeen codes, bar() fills the fourth to the fifteenth; the last two, the Fixed100
// ones, are given no field.
const std::vector<int> kBarElements = {2, 2, 2, 1, 2, 4, 2, 2, 2, 2, 1, 4, 2, 2, 2, 5, 5};
const std::vector<int> kCheckBoxElements = {2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kSkillElements = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 4, 2};
const std::vector<int> kSliderElements = {2, 2, 2, 1, 4, 1, 1, 2, 2};
const std::vector<int> kJoystickElements = {2, 2, 2, 2, 2};

// Control action 0: a delay of 0.5 s (the out action of the results' panel); 1: the removal of the
// top pop-up.
class FightFormTest : public ui_test::UITest {
 protected:
  // These numbers tie a block to its widget and must agree with the type() calls in loadForms.
  // Plain has no such call and gets its create function registered there by hand.
  enum Type { Plain = 0, Button = 1, Label = 2, Bar = 4, CheckBox = 5, Skill = 9, Joystick = 10, Slider = 11 };

  // Sets up files and global state before any form is loaded: the picture and the animation that
  // the layouts name, the search path for the text fixtures, fresh managers and the recording
  // hooks. The forms themselves wait for loadForms, so that a test can choose when to load them.
  FightFormTest() {
    engine::Image image;
    image.width = 100;
    image.height = 10;
    // Four bytes for each pixel, all 255: an opaque white picture of 4000 bytes.
    image.rgba.assign(100 * 10 * 4, 255);
    dir.write("vfs/bar.png", image.encodePng());
    testing_support::writeAnimation(dir, ".", "lamp");
    engine::Assets::shared().addSearchPath((testing_support::sourceDir() / "tests/fixtures/text").string());
    // The managers outlive a single test, so they are reset here and again in the destructor; a
    // hero, a pause or a control state would otherwise carry over.
    moq::GameManager::resetInstance();
    kx::ControlManager::resetInstance();
    hooks = std::make_shared<RecordingFormHooks>();
    // The fixture keeps its own reference, so tests can set the answers and read the record while
    // the forms use the same object.
    moq::FightFormHooks::install(hooks);
  }
  ~FightFormTest() override {
    // The hooks are global too; taking them out keeps later code from recording into this test's
    // object.
    moq::FightFormHooks::install(nullptr);
    moq::GameManager::resetInstance();
    kx::ControlManager::resetInstance();
  }

  static Layout::BlockSpec block(std::string name, std::string father, int type, std::vector<Field> fields = {},
                                 engine::Rect rect = {100, 100, 100, 40}) {
    // The values are matched by position, so they have to follow the member order of BlockSpec.
    // The strings and the fields were taken by value and are moved in.
    Layout::BlockSpec spec{std::move(name), std::move(father), rect, 1, -1, -1, 1, true, 0, type,
                           false,           std::move(fields)};
    // Index 0 is "lamp", the one animation file that loadForms lists; both kinds of button get it
    // as their second animation.
    if (type == Button || type == Skill) spec.altAniFile = 0;
    return spec;
  }
  // A test control that lets every touch through.
  static Layout::BlockSpec plain(std::string name, std::string father = "") {
    Layout::BlockSpec spec = block(std::move(name), std::move(father), Plain);
    // Many blocks share the default rectangle at 100, 100, so a control that swallowed touches
    // there could take a tap meant for another one.
    spec.swallow = 0;
    return spec;
  }
  static Layout::BlockSpec label(std::string name, std::string father = "") {
    return block(std::move(name), std::move(father), Label,
                 {Field::of(""), Field::of(""), Field::of(20), Field::of(0xFFFFFFFF)});
  }
  static Layout::BlockSpec bar(std::string name, std::string father = "") {
    // The picture's name has to be that of the file the constructor writes.
    return block(std::move(name), std::move(father), Bar,
                 {Field::of("bar.png"), Field::of(0), Field::of(0xFFFFFFFF), Field::of(0), Field::of(0), Field::of(0),
                  Field::of(0), Field::of(""), Field::of(0), Field::of(0), Field::of(0), Field::of(0)});
  }
  // A single-touch button at the rectangle (editor coordinates), no control key.
  static Layout::BlockSpec button(std::string name, engine::Rect rect, std::string father = "") {
    // Compared with the attack button "bt5" in loadForms, only the third and fourth numbers
    // differ: 0 for single touch instead of 1, and -1 for no control key instead of key 0.
    return block(std::move(name), std::move(father), Button, ui_test::numbers({-1, -1, 0, -1, -1, 1, 0}), rect);
  }
  static Layout::BlockSpec skill(std::string name, int index) {
    // The index goes into the last field; loadForms hands out 0 to 5.
    return block(std::move(name), "", Skill,
                 {Field::of(-1), Field::of(-1), Field::of(0), Field::of(0), Field::of(-1), Field::of(1),
                  Field::of("digits.fnt"), Field::of(0), Field::of(0xFFFFFFFF), Field::of(index)});
  }
  static Layout::BlockSpec checkBox(std::string name) {
    return block(std::move(name), "", CheckBox, ui_test::numbers({0, -1, -1, 0, 0}));
  }

  // Every form of the fight; the HUD's blocks in fm1.
  void loadForms() {
    // A block belongs to the form named last, so the order of the calls matters: the animation
    // files and widget types first, then each form followed by its blocks, with a father placed
    // before its children. load() comes after everything has been added.
    Layout layout;
    layout.aniFiles({"lamp"})
        .type(1, "UIButton", kButtonElements)
        .type(2, "UILabelTTF", kLabelElements)
        .type(4, "UIProgressBar", kBarElements)
        .type(5, "UICheckBox", kCheckBoxElements)
        .type(9, "UISkillButton", kSkillElements)
        .type(10, "UIJoyStick", kJoystickElements)
        .type(11, "UISlider", kSliderElements);
    layout.form("fm1");
    for (const char* name : {"tb1", "tb2", "or21", "tb7", "tb8"}) layout.block(bar(name));
    const char* skills[] = {"or10", "or9", "or8", "or15", "or16", "or17"};
    // The place in the array becomes the skill's index and the names are not in numeric order:
    // "or10" gets 0, "or9" 1, "or8" 2, then "or15" to "or17" get 3 to 5. Sorting the names would
    // give the buttons other skills.
    for (int i = 0; i < 6; ++i) layout.block(skill(skills[i], i));
    // The player's controls: a multi-touch joystick (key 0) and attack button (key 0).
    Layout::BlockSpec stick = block("or1", "", Joystick, ui_test::numbers({0, 1}), {40, 330, 120, 120});
    // block() sets the second animation only for buttons and skill buttons, so the joystick gets
    // both of its files here.
    stick.aniFile = 0;
    stick.altAniFile = 0;
    layout.block(stick).block(block("bt5", "", Button, ui_test::numbers({-1, -1, 1, 0, -1, 1, 0}), {744, 384, 80, 80}));
    // Each of the HUD's buttons has a rectangle of its own, clear of the others and of the default
    // one, so a tap on its centre meets no other button.
    layout.block(button("bt2", {700, 300, 80, 80}))
        .block(button("bt3", {700, 20, 60, 60}))
        .block(button("bt4", {20, 20, 60, 60}))
        .block(plain("or19"))
        .block(plain("or13"))
        .block(label("tb4", "or13"))
        .block(label("tb5", "or13"))
        .block(plain("or24", "or13"))
        .block(plain("or14"))
        .block(label("tb9", "or14"))
        .block(label("tb10", "or14"))
        .block(label("tb11"))
        .block(label("tb3"))
        .block(plain("or18"))
        .block(plain("or20"))
        .block(plain("or30"))
        .block(label("tb30", "or30"))
        .block(label("tb31", "or30"));
    layout.form("pause")
        .block(button("bt1", {100, 100, 100, 50}))
        .block(button("bt2", {100, 200, 100, 50}))
        .block(button("bt3", {100, 300, 100, 50}))
        .block(block("or3", "", Slider,
                     {Field::of("bar.png"), Field::of(0xFFFFFFFF), Field::of("bar.png"), Field::of("bar.png"),
                      Field::of(0), Field::of(100)},
                     {300, 400, 200, 20}));
    // Both lost-fight screens get the same blocks, because the tests expect the same arrangement
    // of buttons from either. All four buttons are laid out; the form decides which of them show.
    for (const char* lost : {"die", "failed"}) {
      layout.form(lost)
          .block(button("bt1", {100, 100, 100, 50}))
          .block(button("bt2", {300, 100, 100, 50}))
          .block(button("bt4", {500, 100, 100, 50}))
          .block(button("bt5", {100, 300, 100, 50}))
          .block(label("tb1"));
    }
    Layout::BlockSpec panel = plain("or1");
    // This is an index into the list given to actions() below, where the delay has to stay first.
    panel.out = 0;
    layout.form("count").block(panel);
    for (const char* name : {"tb1", "tb2", "tb3", "tb5"}) layout.block(label(name, "or1"));
    for (const char* name : {"bt4", "bt5", "bt6"}) layout.block(checkBox(name));
    layout.block(bar("or8"))
        .block(plain("or5"))
        .block(plain("or6"))
        .block(plain("or7"))
        .block(button("bt8", {100, 400, 100, 50}))
        .block(button("bt7", {300, 400, 100, 50}));
    // From left to right the buttons are "bt1", "bt3" and "bt2", so position does not follow the
    // number.
    layout.form("adsbuff")
        .block(button("bt1", {100, 100, 100, 50}))
        .block(button("bt3", {300, 100, 100, 50}))
        .block(button("bt2", {500, 100, 100, 50}));
    // The place in this list is the action's number.
    layout.actions({ui_test::act(ui_test::Delay, {ui_test::seconds(0.5)}), ui_test::act(ui_test::RemovePopUp)});
    layout.load(dir);
    // Registration can follow the loading because no form is built yet, but it has to come before
    // a test runs "fm1" or opens a pop-up.
    moq::RuntimeConfigManager::registerUI();
    ui().registerUIControlCreateFunc(0, ui_test::TestControl::make);
  }

  // Twelve system variates, all 0 unless set.
  void loadVariates(std::map<int, int> values = {}) {
    // The variates are written with the content tool's writer and read back through a stream, so
    // the manager is filled by its own loading code and not by hand.
    content::QuestVarSource variates;
    for (int i = 0; i < 12; ++i) variates.entries.push_back({i, 0});
    kx::InputStream in(content::writeQuestVar(variates));
    kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
    data.initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin");
    // The overrides follow the load, which brings the zeros. An index has to be one of 0 to 11;
    // {{11, 1}}, for example, locks the hub and leaves the rest at 0.
    for (const auto& [index, value] : values) data.setSystemVariateValue(index, value);
  }

  // A fighter's properties read -1 until they are set: these are what the fight's start gives them.
  static void setFightStart(moq::FightObject& fighter) {
    // The block, the armour and their maxima start at 0, so a fighter has no guard until a test
    // gives it one.
    for (int id : {kx::Burst, kx::Bursting, kx::AirState, kx::Block, kx::MaxBlock, kx::Armor, kx::MaxArmor})
      fighter.setObjectProperty(id, 0);
  }
  // The hero: 200 HP, 100 SP, a burst gauge of 50, standing.
  moq::FightObject* addHero() {
    // The fixture holds the reference and the driver is handed a bare pointer, so the hero has to
    // stay in hero_ for as long as the driver may use it. The same holds for the boss. Calling
    // this again replaces the hero.
    hero_ = moq::FightObject::create();
    setFightStart(*hero_);
    hero_->setObjectProperty(kx::MaxHp, 200);
    hero_->setObjectProperty(kx::Hp, 200);
    hero_->setObjectProperty(kx::MaxSp, 100);
    hero_->setObjectProperty(kx::Sp, 100);
    hero_->setObjectProperty(kx::MaxBurst, 50);
    moq::GameManager::getInstance().setHero(hero_.get());
    return hero_.get();
  }
  moq::FightObject* addBoss() {
    boss_ = moq::FightObject::create();
    setFightStart(*boss_);
    boss_->setObjectProperty(kx::MaxHp, 1000);
    boss_->setObjectProperty(kx::Hp, 1000);
    moq::GameManager::getInstance().setBoss(boss_.get());
    return boss_.get();
  }
  // A skill needing the air state and SP, unlocked unless it asks for more than the variate.
  std::shared_ptr<moq::SkillNormal> addSkill(int number, int spCost = 10, int airState = 0, int unlockValue = -1) {
    // The skill is shared with the hooks, so a test can still change it through the returned
    // pointer after a form has asked for it. A second skill under the same number replaces the
    // first. The default unlock value of -1 lies below a variate of 0, which leaves the skill
    // unlocked.
    auto skill = std::make_shared<moq::SkillNormal>();
    skill->spCost = spCost;
    skill->requiredAirState = airState;
    skill->unlockValue = unlockValue;
    hooks->skills[number] = skill;
    return skill;
  }

  template <class T = kx::UIBase>
  T* hud(const std::string& element) {
    // There is no current form until a test runs one; the answer is then null.
    kx::UIBase* form = ui().getCurrentForm();
    return form ? form->getChildByName<T>("fm1", element) : nullptr;
  }
  template <class T = kx::UIBase>
  T* popUp(const std::string& form, const std::string& element) {
    // Gives null once the pop-up has gone, so an element has to be looked up while its form is
    // open.
    kx::UIBase* shown = ui().getPopUpForm(form);
    return shown ? shown->getChildByName<T>(form, element) : nullptr;
  }
  // A tap on the centre of an element.
  void tapOn(kx::UIBase* control) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line.
    ASSERT_NE(control, nullptr);
    const engine::Rect block = control->getBlockRect();
    tap(block.midX(), block.midY());
  }

  std::shared_ptr<RecordingFormHooks> hooks;
  engine::RefPtr<moq::FightObject> hero_;
  engine::RefPtr<moq::FightObject> boss_;
};

}  // namespace fight_form_test
