#include "game/runData/RDBossStageData.h"

#include "game/runData/RunDataTypes.h"

namespace moq {

void RDBossStageData::init(int index, const RunDataSource& data) {
  set<RDBossStageTrait::index>(index);
  set<RDBossStageTrait::name>(data.getString(RunDataTable::kBossStage, index, 0));
  auto& links = get<RDBossStageTrait::links>();
  for (int i = 0; i < int(links.size()); ++i) links[size_t(i)] = data.getVector(RunDataTable::kBossStage, index, 1 + i);
  set<RDBossStageTrait::extraValue>(data.getVector(RunDataTable::kBossStage, index, 4).second);
}

}  // namespace moq
