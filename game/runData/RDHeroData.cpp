#include "game/runData/RDHeroData.h"

#include <set>

#include "game/data/GameDataId.h"
#include "game/runData/RunDataTypes.h"

namespace moq {

namespace {
// A link of this type on the hero row gives a skill, its first value being the skill id.
constexpr int kSkillLinkType = 4;
}  // namespace

void RDHeroData::init(int index, const RunDataSource& data) {
  set<RDHeroTrait::index>(index);
  set<RDHeroTrait::name>(data.getString(GDT_Hero, index, 0));
  set<RDHeroTrait::locked>(index != 0);
  set<RDHeroTrait::level>(1);
  set<RDHeroTrait::exp>(0.0f);
  get<RDHeroTrait::propertyLevels>().fill(1);
}

void RDHeroData::save(kx::KVStorage2D& table, bool commitNow) const {
  saveMembers(table, uint16_t(getIndex()), commitNow);
}

void RDHeroData::load(const kx::KVStorage2D& table, const RunDataSource& data) {
  loadMembers(table, uint16_t(getIndex()));
  std::set<int> skillIds;
  for (const RunDataSource::Link& link : data.getLinks(GDT_Hero, getIndex()))
    if (link.type == kSkillLinkType) skillIds.insert(link.value1);
  std::erase_if(get<RDHeroTrait::skillLevels>(), [&](const auto& entry) { return !skillIds.count(entry.first); });
}

}  // namespace moq
