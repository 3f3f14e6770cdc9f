/*
 * Copies one row of boss-stage game data into the record's members.
 */
#include "game/runData/RDBossStageData.h"

#include "game/data/GameDataId.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

void RDBossStageData::init(int index, const RunDataSource& data) {
  set<RDBossStageTrait::index>(index);
  set<RDBossStageTrait::name>(data.getString(GDT_BossStage, index, 0));
  auto& links = get<RDBossStageTrait::links>();
  // The array size sets the columns read; a fourth link would run into the extra value's column.
  for (int i = 0; i < int(links.size()); ++i) links[size_t(i)] = data.getVector(GDT_BossStage, index, 1 + i);
  set<RDBossStageTrait::extraValue>(data.getVector(GDT_BossStage, index, 4).second);
}

}  // namespace moq
