// A test base for skills: the fighter fixture with a hero whose animation has one action per skill
// animation (each a single entry of a known length), skill rows written into the game data, skills made
// by SkillCreater and given to the hero record under their numbers, and the control buttons the skills
// read.
#pragma once

#include <memory>
#include <string>

#include "component/control/ControlManager.h"
#include "game/skill/SkillCreater.h"
#include "tests/game/object/FighterFixture.h"

namespace skill_test {

// The hero's actions after the fighter's own (stand 0, die 1, jump 2), and their lengths in frames.
enum SkillAction : int {
  Move = 3,
  Start = 4,
  Charge = 5,
  EarlyRelease = 6,
  FullRelease = 7,
  Spin = 8,
  End = 9,
  Second = 10,
  Land = 11,
  Charge2 = 12,
  EarlyRelease2 = 13,
  FullRelease2 = 14,
};
constexpr int kLengths[] = {6, 4, 2, 5, 7, 10, 3, 8, 4, 2, 5, 7};
constexpr int length(SkillAction action) {
  return kLengths[action - Move];
}

inline content::ActorFile skillAnimation() {
  content::ActorFile file = fighter_test::fighterAnimation();
  for (int frames : kLengths) file.addAction({ani_test::entry(frames)});
  return file;
}

using moq::SkillBase;

// A skill table in the game data: rows, their next levels and their links to phase records.
class SkillTable {
 public:
  explicit SkillTable(fighter_test::FightData& data) : data_(data) {}

  // A skill row of the kind: cancelable, the given cooldown and cost, no next level, no animations.
  void row(int row, int kind, int cooldown = 0, int cost = 0) {
    data_.setString(moq::GDT_Skill, row, SkillBase::SF_Name, "skill" + std::to_string(row));
    data_.setString(moq::GDT_Skill, row, SkillBase::SF_Description, "");
    data_.set(moq::GDT_Skill, row, SkillBase::SF_Kind, kind);
    data_.setPair(moq::GDT_Skill, row, SkillBase::SF_NextLevel, 0, -1);
    data_.set(moq::GDT_Skill, row, SkillBase::SF_Cancelable, 1);
    data_.set(moq::GDT_Skill, row, SkillBase::SF_Cooldown, cooldown);
    data_.set(moq::GDT_Skill, row, SkillBase::SF_SpCost, cost);
    data_.setPair(moq::GDT_Skill, row, SkillBase::SF_LandAnimation, -1, -1);
    data_.setPair(moq::GDT_Skill, row, SkillBase::SF_IconAnimation, -1, -1);
    data_.set(moq::GDT_Skill, row, SkillBase::SF_UnlockValue, -1);
  }
  void set(int row, SkillBase::Field field, int value) { data_.set(moq::GDT_Skill, row, field, value); }
  void setPair(int row, SkillBase::Field field, int a, int b) { data_.setPair(moq::GDT_Skill, row, field, a, b); }
  void next(int row, int nextRow) { setPair(row, SkillBase::SF_NextLevel, 0, nextRow); }
  void link(int row, int type, int record, int value1 = 0) {
    data_.link(moq::GDT_Skill, row, {type, record, value1, 0});
  }

  // Phase records; animations are actions of class 0.
  void normal(int record, int percent, int action) {
    data_.set(moq::GDT_SkillPhaseNormal, record, 0, percent);
    data_.setPair(moq::GDT_SkillPhaseNormal, record, 1, 0, action);
  }
  struct HoldLevel {
    int early;
    int full;
    int start;
    int charge;
    int earlyRelease;
    int fullRelease;
    int framesToFill;
    int color;
  };
  void hold(int record, const HoldLevel& level) {
    constexpr int type = moq::GDT_SkillPhaseHoldPower;
    data_.set(type, record, 0, level.early);
    data_.set(type, record, 1, level.full);
    data_.setPair(type, record, 2, 0, level.start);
    data_.setPair(type, record, 3, 0, level.charge);
    data_.setPair(type, record, 4, 0, level.earlyRelease);
    data_.setPair(type, record, 5, 0, level.fullRelease);
    data_.set(type, record, 6, level.framesToFill);
    data_.set(type, record, 7, level.color);
  }
  void circle(int record, int percent, int maxSpinFrames, int color) {
    constexpr int type = moq::GDT_SkillPhaseCircle;
    data_.set(type, record, 0, percent);
    data_.setPair(type, record, 1, 0, Start);
    data_.setPair(type, record, 2, 0, Spin);
    data_.setPair(type, record, 3, 0, End);
    data_.set(type, record, 4, maxSpinFrames);
    data_.set(type, record, 5, color);
  }
  void twoPart(int record, int percent) {
    constexpr int type = moq::GDT_SkillPhaseTwoPart;
    data_.set(type, record, 0, percent);
    data_.setPair(type, record, 1, 0, Move);
    data_.setPair(type, record, 2, 0, Second);
  }

 private:
  fighter_test::FightData& data_;
};

class SkillFixture : public fighter_test::FighterFixture {
 protected:
  SkillFixture() {
    addAnimation("skiller", skillAnimation());
    setScenes({"skiller"});
    kx::ControlManager::getInstance().initButtonControlCount(4);
  }
  ~SkillFixture() override { kx::ControlManager::resetInstance(); }

  // The hero, standing and fighting, with the given skill points. Loads the game data.
  engine::RefPtr<moq::FightObject> makeHero(float sp = 100) {
    moq::HeroFightRecord& record = heroRecord(500, 100);
    record.sp = record.maxSp = sp;
    fighter_test::Placement placement;
    placement.dataType = moq::FightObject::kHeroDataType;
    engine::RefPtr<moq::FightObject> hero = makeFighter(placement);
    frame();
    return hero;
  }
  // The skill of the row, as the hero record holds it: under its number, charged with that button.
  template <class Skill = moq::SkillBase>
  std::shared_ptr<Skill> giveSkill(int number, int row) {
    std::shared_ptr<moq::SkillBase> skill = moq::SkillCreater::CreateSkill(row);
    if (!skill) return nullptr;
    skill->buttonIndex = number;
    hooks_->skills[number] = skill;
    return std::dynamic_pointer_cast<Skill>(skill);
  }
  static void hold(int button, bool on) {
    kx::ControlManager::getInstance().setButtonState(button, kx::ControlManager::Held, on);
  }
  // As the skill button sends them: the press edge with the hold, the hold's end with the release edge.
  static void press(int button) {
    kx::ControlManager::getInstance().setButtonState(button, kx::ControlManager::Pressed, true);
    hold(button, true);
  }
  static void release(int button) {
    hold(button, false);
    kx::ControlManager::getInstance().setButtonState(button, kx::ControlManager::Released, true);
  }
  static int action(const moq::FightObject& hero) { return hero.clip()->getActionID(); }
  static float damagePercent(const moq::FightObject& hero) { return hero.getObjectProperty(kx::DamagePercent); }

  SkillTable table_{data_};
};

}  // namespace skill_test
