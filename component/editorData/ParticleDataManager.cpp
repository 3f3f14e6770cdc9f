/*
 * Loads a nested table of sets, units and values from a binary stream and answers bounds-checked
 * lookups on it. Loading first empties the stored sets, then parses into local vectors and stores
 * them only when the stream reports no failure, so a read that breaks off leaves no half-filled
 * table. A pointer handed out by getUnit goes stale with the next load.
 */
#include "component/editorData/ParticleDataManager.h"

#include <algorithm>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"

namespace kx {

void ParticleDataManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

void ParticleDataManager::initWithStream(InputStream& in, const std::string& path) {
  setCount_ = 0;
  sets_.clear();
  if (!hasContent(in, path)) return;

  // A leading table of triples that nothing reads.
  const int tableCount = in.ReadJInt16();
  if (in.checkCount(tableCount, 2)) {
    for (int i = 0; i < tableCount && !in.failed(); ++i) {
      const int triples = in.ReadJInt16();
      if (in.checkCount(triples, 6)) in.Skip(int64_t(std::max(triples, 0)) * 6);
    }
  }

  const int setCount = in.ReadJInt16();
  std::vector<std::vector<ParticleUnit>> sets;
  if (in.checkCount(setCount, 2)) {
    // Clamped because a negative count converted to size_t would ask for a huge allocation.
    sets.resize(size_t(std::max(setCount, 0)));
    for (std::vector<ParticleUnit>& units : sets) {
      const int unitCount = in.ReadJInt16();
      // A unit is value 0, the name's count and values 1..16.
      if (!in.checkCount(unitCount, 2 * ParticleUnit::kValueCount + 2)) break;
      units.resize(size_t(std::max(unitCount, 0)));
      for (ParticleUnit& unit : units) {
        unit.values.resize(ParticleUnit::kValueCount);
        // Value 0 comes before the name.
        unit.values[0] = int16_t(in.ReadJInt16());
        unit.name = in.ReadStringUTF8();
        for (int v = 1; v < ParticleUnit::kValueCount; ++v) unit.values[size_t(v)] = int16_t(in.ReadJInt16());
        if (in.failed()) break;
      }
      if (in.failed()) break;
    }
  }

  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  // Taken before the move, since the local vector gives up its sets on the next line.
  setCount_ = int(sets.size());
  sets_ = std::move(sets);
}

int ParticleDataManager::getUnitCount(int set) const {
  return set >= 0 && size_t(set) < sets_.size() ? int(sets_[size_t(set)].size()) : 0;
}

const ParticleDataManager::ParticleUnit* ParticleDataManager::getUnit(int set, int unit) const {
  // A bad set has a unit count of 0, so this one test rejects both indexes before either is used.
  if (unit < 0 || unit >= getUnitCount(set)) return nullptr;
  return &sets_[size_t(set)][size_t(unit)];
}

}  // namespace kx
