#include "game/ai/cond/CondObjFindTest.h"

#include <algorithm>
#include <cmath>

#include "component/object/GameObjectManager.h"
#include "game/ai/AIReads.h"
#include "game/ai/OptSymbol.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr int kPickFirst = 0;
constexpr int kPickFarthest = 2;

int64_t squaredDistance(const kx::BaseObject& a, const kx::BaseObject& b) {
  const double dx = double(a.position.x) - double(b.position.x);
  const double dy = double(a.position.y) - double(b.position.y);
  return truncToInt64(dx * dx + dy * dy);
}

int gap(float a, float b) {
  return truncToInt(std::fabs(double(a) - double(b)));
}

}  // namespace

CondObjFindTest::CondObjFindTest(const kx::AIParams& params)
    : reSearch(params.getInt(0)),
      groups(params.getList(1)),
      distanceSquared(int64_t(params.getInt(2)) * params.getInt(2)),
      distanceOp(params.getInt(3)),
      xGap(params.getInt(4)),
      xGapOp(params.getInt(5)),
      depthGap(params.getInt(6)),
      depthGapOp(params.getInt(7)),
      heightGap(params.getInt(8)),
      heightGapOp(params.getInt(9)),
      pick(params.getInt(10)),
      heroOnly(groups.size() == 1 && groups[0] == -1) {}

bool CondObjFindTest::passes(const kx::BaseObject& owner, const kx::BaseObject& candidate) const {
  // Every filter is a pure test, so the cheapest go first.
  if (xGapOp != 0 && !getValueByOptSymbol(xGapOp, gap(candidate.position.x, owner.position.x), xGap)) return false;
  if (depthGapOp != 0 && !getValueByOptSymbol(depthGapOp, gap(candidate.position.y, owner.position.y), depthGap)) {
    return false;
  }
  if (distanceOp != 0 && !getValueByOptSymbol(distanceOp, squaredDistance(candidate, owner), distanceSquared)) {
    return false;
  }
  return heightGapOp == 0 || getValueByOptSymbol(heightGapOp, gap(heightOf(candidate), heightOf(owner)), heightGap);
}

bool CondObjFindTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!context.owner) return false;
  const kx::BaseObject& owner = *context.owner;
  if (context.target && reSearch != 1) return passes(owner, *context.target);

  if (heroOnly) {
    FightObject* hero = GameManager::getInstance().getHero();
    if (!hero || !passes(owner, *hero)) return false;
    context.target = hero;
    return true;
  }

  // The filters read positions only, so nothing can change the registry while it is gone through.
  kx::BaseObject* chosen = nullptr;
  int64_t chosenDistance = 0;
  for (const engine::RefPtr<kx::BaseObject>& object : kx::GameObjectManager::getInstance().activedObjects) {
    kx::BaseObject& candidate = *object;
    if (std::find(groups.begin(), groups.end(), candidate.groupID) == groups.end()) continue;
    if (!passes(owner, candidate)) continue;
    if (pick == kPickFirst) {
      context.target = &candidate;
      return true;
    }
    const int64_t distance = squaredDistance(candidate, owner);
    const bool better = pick == kPickFarthest ? distance > chosenDistance : distance < chosenDistance;
    if (!chosen || better) {
      chosen = &candidate;
      chosenDistance = distance;
    }
  }
  if (!chosen) return false;
  context.target = chosen;
  return true;
}

}  // namespace moq
