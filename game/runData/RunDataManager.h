// The player's progress in memory: one account record and one record per hero, stage, star reward,
// achievement, daily mission and boss stage, plus the network record. initDatas creates every record from
// the game data and loads the stored members; the background hook writes everything out, because a
// phone may end a background process without warning.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "component/common/SingletonT.h"
#include "component/storage/RunDataManagerT.h"
#include "game/runData/RDAchievementData.h"
#include "game/runData/RDBossStageData.h"
#include "game/runData/RDDailyMissionData.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDHeroData.h"
#include "game/runData/RDNetWorkData.h"
#include "game/runData/RDStageData.h"
#include "game/runData/RDStarRewardData.h"
#include "game/runData/RunDataSource.h"

namespace moq {

struct RDManagerTrait {
  enum Index : int {
    gameData = 0,
    heroDatas = 1,
    stageDatas = 2,
    starRewardDatas = 3,
    achievementDatas = 4,
    dailyMissionDatas = 5,
    bossStageDatas = 6,
    netWorkDatas = 7,
  };
  using Members =
      std::tuple<kx::RunMember<gameData, std::vector<RDGameData>>, kx::RunMember<heroDatas, std::vector<RDHeroData>>,
                 kx::RunMember<stageDatas, std::vector<RDStageData>>,
                 kx::RunMember<starRewardDatas, std::vector<RDStarRewardData>>,
                 kx::RunMember<achievementDatas, std::vector<RDAchievementData>>,
                 kx::RunMember<dailyMissionDatas, std::vector<RDDailyMissionData>>,
                 kx::RunMember<bossStageDatas, std::vector<RDBossStageData>>,
                 kx::RunMember<netWorkDatas, std::vector<RDNetWorkData>>>;
};

class RunDataManager : public kx::SingletonT<RunDataManager>,
                       public kx::RunDataManagerT<RunDataManager, RDManagerTrait> {
 public:
  // Where the records read the game data, variates, frame rate and clock. Must be set before initDatas.
  void setDataSource(std::shared_ptr<RunDataSource> data) { data_ = std::move(data); }
  RunDataSource* getDataSource() const { return data_.get(); }

  // Creates every record, loads the stored members and unlocks the stages that are open from the start
  // (system value 22). False only without a data source.
  bool initDatas();

  // Application hooks, called by the shell. Going to the background takes the time stamp and writes
  // everything at once; coming back clears the background state, brings a new day when the date moved on
  // (unless a stage runs) and credits the time away.
  void gameDidEnterBackground();
  void gameWillEnterForeground();

  // The player lost the current stage (the account keeps the rule).
  void doStageFailedCountAndPopUpHeroTryUILogic() {
    if (RDGameData* account = getGameData()) account->doStageFailedCountAndPopUpHeroTryUILogic();
  }

  bool isInited() const { return inited_; }
  bool isWentToBackground() const { return wentToBackground_; }

  RDGameData* getGameData();
  std::vector<RDHeroData>& getHeroDatas() { return get<RDManagerTrait::heroDatas>(); }
  std::vector<RDStageData>& getStageDatas() { return get<RDManagerTrait::stageDatas>(); }
  std::vector<RDStarRewardData>& getStarRewardDatas() { return get<RDManagerTrait::starRewardDatas>(); }
  std::vector<RDAchievementData>& getAchievementDatas() { return get<RDManagerTrait::achievementDatas>(); }
  std::vector<RDDailyMissionData>& getDailyMissionDatas() { return get<RDManagerTrait::dailyMissionDatas>(); }
  std::vector<RDBossStageData>& getBossStageDatas() { return get<RDManagerTrait::bossStageDatas>(); }
  RDNetWorkData* getNetWorkData();

 private:
  friend class kx::SingletonT<RunDataManager>;
  RunDataManager() = default;

  template <RDManagerTrait::Index I>
  void initRecords(int type);

  std::shared_ptr<RunDataSource> data_;
  bool inited_ = false;
  bool wentToBackground_ = false;
};

}  // namespace moq
