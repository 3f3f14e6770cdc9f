// The account's clock-driven rules: the per-frame countdowns and energy regeneration, the time check
// that credits time spent away, the daily refresh, the free rewards and the daily sign-in.
#include "game/runData/RDGameData.h"

#include <algorithm>

#include "component/common/Date.h"
#include "component/common/Time.h"
#include "component/common/Tools.h"
#include "game/data/GameDataId.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/SaturatedInt.h"

namespace moq {

namespace {
// The seconds-played achievement counts every 60 frames.
constexpr int kFramesPerPlayedSecond = 60;
// Free-reward table (20): amount, countdown in seconds, and a list whose second value is the next row.
constexpr int kFreeRewardValueColumn = 1;
constexpr int kFreeRewardSecondsColumn = 2;
constexpr int kFreeRewardNextColumn = 3;
constexpr int kFreeGoldFirstRow = 0;
constexpr int kFreeDiamondFirstRow = 1;
constexpr int kSignInDiamondsValue = 24;
constexpr int kCountdownTextStyle = 2;
constexpr const char* kHomeElement = "home";

// One frame off a running countdown; true on the frame it reaches 0.
bool tick(int& countdown) {
  if (countdown < 1) return false;
  return --countdown == 0;
}

void lower(int& countdown, int64_t frames) {
  countdown = saturateToInt(std::max<int64_t>(0, int64_t(countdown) - frames));
}
}  // namespace

void RDGameData::doLogic(bool inStage) {
  if (++secondCounter_ >= kFramesPerPlayedSecond) {
    secondCounter_ = 0;
    AchievementManager::getInstance().updateAchievementValue(AT_SecondsPlayed, 1, false);
    // Midnight while the menus are open brings the new day at once.
    if (!inStage && !stageRunning_ && checkDateTimeThenRefreshData()) refreshMenus();
  }

  bool offerReady = tick(get<RDGameTrait::freeGoldTime>());
  offerReady = tick(get<RDGameTrait::freeDiamondTime>()) || offerReady;
  offerReady = tick(get<RDGameTrait::adGoldTime>()) || offerReady;
  offerReady = tick(get<RDGameTrait::adDiamondTime>()) || offerReady;
  const bool revengeOver = tick(get<RDGameTrait::revengeTime>());

  // Energy regenerates only below the maximum; energy earned above it (advert energy) stays, but does
  // not grow on its own.
  int& energy = get<RDGameTrait::energy>();
  int& countdown = get<RDGameTrait::energyTime>();
  if (energy < energyMax_ && countdown >= 1) {
    if (--countdown == 0) {
      energy += 1;
      countdown = getFreeEnergyResetTime();
      save(SaveType::Account);
      refreshMenus();
    }
  } else {
    countdown = getFreeEnergyResetTime();
  }

  if (offerReady) refreshMenusIfHome();
  if (revengeOver) refreshMenus();
  if (inStage && !RunDataGameHooks::get().isFightPaused()) updateWhenPlayStage();
}

bool RDGameData::checkTimeThenRefreshData(bool stampOnly) {
  const kx::Time now(data_->getCurrentTimeStamp());
  const uint64_t stamp = get<RDGameTrait::lastTimeStamp>();
  if (stamp != 0 && !stampOnly) {
    // getSecondOffset answers 0 for a stamp that is no valid time; a clock moved back (or a stamp from
    // the future) credits nothing instead of winding every countdown up.
    const int64_t seconds = std::max<int64_t>(0, kx::Time::getSecondOffset(now, kx::Time(stamp)));
    const int64_t frames = seconds * fps();
    if (frames > 0) {
      lower(get<RDGameTrait::freeGoldTime>(), frames);
      lower(get<RDGameTrait::freeDiamondTime>(), frames);
      lower(get<RDGameTrait::adGoldTime>(), frames);
      lower(get<RDGameTrait::adDiamondTime>(), frames);
      lower(get<RDGameTrait::revengeTime>(), frames);

      const int period = getFreeEnergyResetTime();
      int& energy = get<RDGameTrait::energy>();
      int& countdown = get<RDGameTrait::energyTime>();
      if (energy >= energyMax_) {
        countdown = period;
      } else if (frames < countdown) {
        countdown -= int(frames);
      } else {
        // The part of a period left over is dropped: the next point is a whole period away.
        const int64_t gained = 1 + (period > 0 ? (frames - countdown) / period : 0);
        energy = std::max(energy, saturateToInt(std::min<int64_t>(energyMax_, int64_t(energy) + gained)));
        countdown = period;
      }
    }
    refreshMenusIfHome();
  }
  set<RDGameTrait::lastTimeStamp>(now.toInt());
  return true;
}

bool RDGameData::checkDateTimeThenRefreshData() {
  const kx::Date today = kx::Time(data_->getCurrentTimeStamp()).date();
  // Packed dates compare as the dates do. Only a later day refreshes: turning the clock back and forth
  // must not hand out the day's energy, sign-in and missions again.
  if (!today.isValid() || today.toPacked() <= get<RDGameTrait::lastRefreshDate>()) return false;
  set<RDGameTrait::lastRefreshDate>(today.toPacked());
  set<RDGameTrait::canSignIn>(true);
  // Energy earned above the maximum is kept.
  get<RDGameTrait::energy>() = std::max(get<RDGameTrait::energy>(), energyMax_);
  restartFreeRewards();
  refreshCurrentDailyMissionData();
  save(SaveType::Account);
  return true;
}

void RDGameData::restartFreeRewards() {
  freeGoldRow_ = kFreeGoldFirstRow;
  freeDiamondRow_ = kFreeDiamondFirstRow;
  set<RDGameTrait::freeGoldTime>(freeRewardCountdown(freeGoldRow_));
  set<RDGameTrait::freeDiamondTime>(freeRewardCountdown(freeDiamondRow_));
}

int RDGameData::freeRewardCountdown(int row) const {
  return saturateToInt(int64_t(fps()) * data_->getValue(GDT_FreeOffer, row, kFreeRewardSecondsColumn));
}

bool RDGameData::takeFreeReward(int& row, int& countdown, int moneyType) {
  if (countdown >= 1) return false;
  changeMoneyValueByType(moneyType, data_->getValue(GDT_FreeOffer, row, kFreeRewardValueColumn));
  const int next = data_->getVector(GDT_FreeOffer, row, kFreeRewardNextColumn).second;
  // A next row outside the table would read a countdown of 0 and pay on every tap.
  if (next >= 0 && next < data_->getDataCountByType(GDT_FreeOffer)) row = next;
  countdown = freeRewardCountdown(row);
  save(SaveType::Account);
  return true;
}

bool RDGameData::doGetFreeGoldLogic() {
  return takeFreeReward(freeGoldRow_, get<RDGameTrait::freeGoldTime>(), MT_Gold);
}

bool RDGameData::doGetFreeDiamondLogic() {
  return takeFreeReward(freeDiamondRow_, get<RDGameTrait::freeDiamondTime>(), MT_Diamond);
}

int RDGameData::getCanGetFreeGoldValue() const {
  return data_->getValue(GDT_FreeOffer, freeGoldRow_, kFreeRewardValueColumn);
}

int RDGameData::getCanGetFreeDiamondValue() const {
  return data_->getValue(GDT_FreeOffer, freeDiamondRow_, kFreeRewardValueColumn);
}

namespace {
std::string countdownText(int frames, int fps) {
  return kx::Tools::toTime(fps > 0 ? frames / fps : 0, kCountdownTextStyle);
}
}  // namespace

std::string RDGameData::getFreeGoldTime() const {
  return countdownText(get<RDGameTrait::freeGoldTime>(), fps());
}

std::string RDGameData::getFreeDiamondTime() const {
  return countdownText(get<RDGameTrait::freeDiamondTime>(), fps());
}

std::string RDGameData::getRevengeTime() const {
  return countdownText(get<RDGameTrait::revengeTime>(), fps());
}

int RDGameData::getFreeEnergyResetTime() const {
  return kEnergySeconds * fps();
}

bool RDGameData::doGetSignRewardLogic() {
  if (!get<RDGameTrait::canSignIn>()) return false;
  set<RDGameTrait::canSignIn>(false);
  const kx::Date today = kx::Time(data_->getCurrentTimeStamp()).date();
  AchievementManager& achievements = AchievementManager::getInstance();
  const int last = get<RDGameTrait::lastSignInDate>();
  if (last != 0) {
    const bool yesterday = kx::Date::fromPacked(unsigned(last)).shift(1) == today;
    const int streak = get<RDGameTrait::achievementValues>()[AT_SignInStreak];
    achievements.updateAchievementValue(AT_SignInStreak, yesterday ? addSaturated(streak, 1) : 0, true);
  }
  achievements.updateAchievementValue(AT_SignIns, 1, false);
  set<RDGameTrait::lastSignInDate>(int(today.toPacked()));
  changeMoneyValueByType(MT_Diamond, data_->getSystemValue(kSignInDiamondsValue));
  save(SaveType::Account);
  return true;
}

void RDGameData::refreshMenus() {
  RunDataGameHooks::get().callUIRefreshFunctions();
}

void RDGameData::refreshMenusIfHome() {
  RunDataGameHooks& hooks = RunDataGameHooks::get();
  if (hooks.isCurrentFormHasElement(kHomeElement)) hooks.callUIRefreshFunctions();
}

}  // namespace moq
