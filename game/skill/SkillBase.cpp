/*
 * Loads a skill's values from its table row, counts its cooldown down, raises its level, and gives
 * the derived moves their shared helpers for clips, the bar and phase records. init and both
 * level-up paths go through the virtual refreshSkillData, so a derived move rereads its phase
 * record at each new level. During play a derived state machine starts clips with play, waits on
 * finished, and calls doEndLogicByObject to hand the user back to its AI group. The helpers that
 * touch the user accept a null one.
 */
#include "game/skill/SkillBase.h"

#include <algorithm>
#include <cmath>

#include "component/control/ControlManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "game/data/GameDataId.h"
#include "game/object/FightObject.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/RunDataManager.h"

namespace moq {

namespace {

constexpr const char* kStandGroup = "stand";
constexpr const char* kAirDownGroup = "activeAirDown";

kx::EditorDataManager& data() {
  return kx::EditorDataManager::getInstance();
}

// Can be null, so both callers test the result before they touch the gold.
RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

}  // namespace

void SkillBase::init(int row) {
  refreshSkillData(row);
}

void SkillBase::refreshSkillData(int row) {
  // Each call counts as one level gained: a new object reaches level 1 through init, and rereading
  // the same row would still raise the level.
  level += 1;
  const kx::EditorDataManager& d = data();
  name = d.getString(GDT_Skill, row, SF_Name);
  description = d.getString(GDT_Skill, row, SF_Description);
  kind = d.getValue(GDT_Skill, row, SF_Kind);
  const std::vector<int>& next = d.getVector(GDT_Skill, row, SF_NextLevel);
  // A list with fewer than two numbers gives -1, which the level-up methods take as the highest
  // level.
  nextLevelRow = next.size() > 1 ? next[1] : -1;
  const int cancel = d.getValue(GDT_Skill, row, SF_Cancelable);
  // A negative value allows cancelling just as 1 does; 0 or 2 forbids it.
  cancelable = cancel == 1 || cancel < 0;
  cooldownFrames = d.getValue(GDT_Skill, row, SF_Cooldown);
  spCost = d.getValue(GDT_Skill, row, SF_SpCost);
  requiredAirState = std::max(d.getValue(GDT_Skill, row, SF_AirState), 0);
  landAnimation = animationField(GDT_Skill, row, SF_LandAnimation, kx::AniPlayStateOnce);
  levelUpGold = d.getValue(GDT_Skill, row, SF_LevelUpGold);
  iconAnimation = animationField(GDT_Skill, row, SF_IconAnimation, kx::AniPlayStateLoop);
  unlockValue = d.getValue(GDT_Skill, row, SF_UnlockValue);
  showBar = false;
  barProgress = 0;
  barTotal = 0;
  barColor = engine::Color3B::white();
  running = false;
}

void SkillBase::doLogic() {
  if (cooldownCounter > 0) --cooldownCounter;
}

void SkillBase::doEndLogicByObject(GameObject* user) {
  running = false;
  if (!user) return;
  // The user may drop its last hold on this skill below; the caller keeps it alive.
  if (auto* fighter = dynamic_cast<FightObject*>(user)) {
    // The property is a float; truncation makes 1.5 count as 1, so the comparisons below work on
    // whole states.
    const int airState = static_cast<int>(std::trunc(fighter->getObjectProperty(kx::AirState)));
    if (airState == 1) {
      fighter->changeAIGroup(kAirDownGroup);
    } else if (airState == 0) {
      fighter->changeAIGroup(kStandGroup);
    }
    fighter->useSkill(-1);
  }
  // Stands outside the fighter branch, so a user that is not a FightObject also gets its normal
  // damage back.
  user->setObjectProperty(kx::DamagePercent, 100.0f);
}

bool SkillBase::doLogicByObjectUsingSkillToLand(GameObject* user) {
  if (!user || landAnimation.classID < 0 || landAnimation.actionID < 0) return false;
  play(user, landAnimation);
  // Uses the percent the move stored last, so a charged move lands with the percent of its
  // release.
  setDamagePercent(user, damagePercent);
  return true;
}

bool SkillBase::isSkillUnLock() const {
  return data().getSystemVariateValue(SV_SkillUnlock) >= unlockValue;
}

bool SkillBase::canShowLvUpHeroSkillHint() const {
  RDGameData* money = account();
  return nextLevelRow >= 0 && isSkillUnLock() && money && money->checkMoneyValueByType(MT_Gold, levelUpGold, false);
}

bool SkillBase::levelUpHeroSkillByCostGold() {
  RDGameData* money = account();
  if (nextLevelRow < 0 || !money || !money->checkMoneyValueByType(MT_Gold, levelUpGold, true)) return false;
  // The gold must go before the refresh, which overwrites levelUpGold with the cost of the level
  // after this one.
  money->changeMoneyValueByType(MT_Gold, -levelUpGold);
  refreshSkillData(nextLevelRow);
  AchievementManager::getInstance().updateAchievementValue(AT_HeroSkillUpgrades, 1, false);
  money->setUpgradeMarker(RDGameData::UM_HeroSkill);
  money->save(SaveType::CurrentHero);
  return true;
}

// Each pass raises level by one, so the loop ends: from level 1 with lv 3 it refreshes twice. An
// lv at or below the current level changes nothing.
void SkillBase::levelUpHeroSkillByNotCostGold(int lv) {
  while (nextLevelRow >= 0 && level < lv) refreshSkillData(nextLevelRow);
}

void SkillBase::initWhenStageStart() {
  cooldownCounter = 0;
  doBreakLogic();
}

// --- What the kinds share.

kx::BaseAniPlayer* SkillBase::clipOf(GameObject* user) {
  return user && user->getAniPlayer() ? user->getAniPlayer()->getInnerPlayer() : nullptr;
}

// Only the action and play state are used, not the class, so the user's clip must already belong
// to the right class. When nothing is played, a later finished still answers for the clip's
// previous action.
void SkillBase::play(GameObject* user, const kx::AnimationID& animation) {
  if (animation.actionID < 0) return;
  if (kx::BaseAniPlayer* clip = clipOf(user)) {
    clip->setActionID(animation.actionID);
    clip->setPlayState(animation.playState, true);
  }
}

// Without a clip the answer is false, so a state waiting on it does not advance.
bool SkillBase::finished(GameObject* user) {
  const kx::BaseAniPlayer* clip = clipOf(user);
  return clip && clip->isPlayOver();
}

bool SkillBase::buttonHeld() const {
  return kx::ControlManager::getInstance().testButtonState(buttonIndex, kx::ControlManager::Held);
}

void SkillBase::setBar(int32_t progress, int32_t total, engine::Color3B color) {
  showBar = true;
  barProgress = progress;
  barTotal = total;
  barColor = color;
}

void SkillBase::setDamagePercent(GameObject* user, int32_t percent) {
  if (user) user->setObjectProperty(kx::DamagePercent, static_cast<float>(percent));
}

kx::AnimationID SkillBase::animationField(int type, int record, int field, kx::AniPlayState playState) {
  const std::vector<int>& pair = data().getVector(type, record, field);
  const bool given = pair.size() == 2;
  return {given ? pair[0] : -1, given ? pair[1] : -1, 0, true, playState, kx::AniPlayTypeForward};
}

int32_t SkillBase::percentField(int type, int record, int field) {
  return record >= 0 ? data().getValue(type, record, field) : 100;
}

// Shifts an unsigned copy and keeps the low byte of each result: 0xFF8000 gives red 255, green 128
// and blue 0.
engine::Color3B SkillBase::colorField(int type, int record, int field) {
  const auto rgb = static_cast<uint32_t>(data().getValue(type, record, field));
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

std::vector<SkillBase::PhaseLink> SkillBase::phaseLinks(int row, int linkType) {
  const kx::EditorDataManager& d = data();
  std::vector<PhaseLink> links;
  const int count = d.getLinkDataCount(GDT_Skill, row);
  for (int i = 0; i < count; ++i)
    if (d.getLinkDataType(GDT_Skill, row, i) == linkType)
      links.push_back({d.getLinkDataIndex(GDT_Skill, row, i), d.getLinkDataValue1(GDT_Skill, row, i)});
  return links;
}

int SkillBase::firstPhaseLink(int row, int linkType) {
  const std::vector<PhaseLink> links = phaseLinks(row, linkType);
  return links.empty() ? -1 : links.front().record;
}

}  // namespace moq
