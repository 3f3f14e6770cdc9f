// The hero's skills: starting one (from the AI data or the skill screens), its frame at step 7 of the
// fighter's update, and the charge bar it shows over the hero's head.
#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

constexpr const char* kSkillGroup = "skill";
constexpr const char* kStandGroup = "stand";
constexpr const char* kCanChangeGroup = "canChangeAIGroup";
constexpr const char* kBarFramePicture = "CodeUse/enemyHpOutside.png";
constexpr const char* kBarPicture = "CodeUse/enemyHp.png";
// A skill started in the air stands this high above the ground.
constexpr float kAirSkillHeight = -50.0f;

// Filled in percent; a bar without a total shows full, and a count past either end is held to it.
float barPercent(int32_t progress, int32_t total) {
  if (total <= 0) return 100.0f;
  return static_cast<float>(std::clamp<int64_t>(int64_t{progress} * 100 / total, 0, 100));
}

}  // namespace

bool FightObject::useSkill(int n) {
  if (!isHero()) return false;
#ifndef NDEBUG
  engine::log("-----------Use Skill--------------");
#endif
  if (n < 0) {
    currentSkill.reset();
    return false;
  }
  FighterHooks& hooks = FighterHooks::get();
  std::shared_ptr<SkillBase> skill = hooks.heroSkill(n);
  if (!skill || skill->cooldownCounter >= 1 || skill->running) return false;
  if (currentSkill) {
    const int canChange = aiMachine ? aiMachine->getContextValue(kCanChangeGroup, 0) : 0;
    if (!currentSkill->cancelable || canChange != 1) return false;
    hooks.createAfterImage(*this, 0);
    currentSkill->doBreakLogic();
  }
  if (getAIGroupName() != kStandGroup) hooks.createAfterImage(*this, 0);
  // Too few points leave the break and the after-images above: the move that was cut short stays so.
  const float sp = getObjectProperty(kx::Sp);
  if (sp < static_cast<float>(skill->spCost)) return false;
  setObjectProperty(kx::Sp, sp - static_cast<float>(skill->spCost));
  // The group change sees the skill before this one still current.
  changeAIGroup(kSkillGroup);
  currentSkill = skill;
  skill->doReadyLogic();
  return true;
}

void FightObject::useSkillForce(int n) {
  if (!isHero()) return;
  if (n < 0) {
    currentSkill.reset();
    return;
  }
  std::shared_ptr<SkillBase> skill = FighterHooks::get().heroSkill(n);
  if (!skill) return;
  if (currentSkill) currentSkill->doBreakLogic();
  position = initPosition;
  if (skill->requiredAirState == 1) {
    setToAir(true, -1.0f, 0.0f, 0.0f);
    height = kAirSkillHeight;
    setObjectProperty(kx::AirState, 1.0f);
  } else {
    setToAir(false, 0.0f, 0.0f, 0.0f);
    height = 0.0f;
    setObjectProperty(kx::AirState, 0.0f);
  }
  changeAIGroup(kSkillGroup);
  currentSkill = skill;
  skill->doReadyLogic();
}

void FightObject::doSkillLogic() {
  if (!isHero()) return;
  // The move may end itself in this frame, and the group change that ends it drops it as the current
  // skill: it is kept alive until its frame returns.
  const std::shared_ptr<SkillBase> skill = currentSkill;
  if (!skill) {
    hideSkillBar();
    return;
  }
  if (skill->showBar) {
    showSkillBar(*skill);
  } else {
    hideSkillBar();
  }
  skill->doLogicByObject(this);
}

void FightObject::showSkillBar(const SkillBase& skill) {
  if (!statusNode || skillBarPicturesMissing_) return;
  if (!skillBarFrame) {
    skillBarFrame = engine::ImageNode::create(kBarFramePicture);
    skillBar = engine::ui::LoadingBar::create(kBarPicture);
    if (!skillBarFrame || !skillBar) {
      // Logged once; the bar is left out of the drawing.
      engine::log("moqLog:Image Cant Find - %s", skillBarFrame ? kBarPicture : kBarFramePicture);
      skillBarFrame = nullptr;
      skillBar = nullptr;
      skillBarPicturesMissing_ = true;
      return;
    }
    // Both centred over the head; the bar fills from the frame's left edge.
    skillBar->setAnchorPoint({0.5f, 0.5f});
    statusNode->addChild(skillBarFrame, 0);
    statusNode->addChild(skillBar, 1);
  }
  skillBarFrame->setVisible(true);
  skillBar->setVisible(true);
  skillBar->setPercent(barPercent(skill.barProgress, skill.barTotal));
  skillBar->setColor(skill.barColor);
}

void FightObject::hideSkillBar() {
  if (skillBarFrame) skillBarFrame->setVisible(false);
  if (skillBar) skillBar->setVisible(false);
}

}  // namespace moq
