// The AI catalogues' view of a fighter: its vertical air speed, whether its attack struck something since
// the last group change, the object it holds caught, landing it at once and leaving an after-image of it.
// Owners that are no fighters get the answers of the base hooks. A skill the AI data starts goes through
// the fighter's own rules (costs, cooldowns, the current skill).
#pragma once

#include "game/ai/AIFighterHooks.h"

namespace moq {

class FightObjectAIHooks : public AIFighterHooks {
 public:
  float verticalAirSpeed(const kx::BaseObject& owner) override;
  bool hasHitSomething(const kx::BaseObject& owner) override;
  bool holdsCaughtObject(const kx::BaseObject& owner) override;
  void forceLand(kx::BaseObject& owner, kx::AINameMachine& machine) override;
  bool useSkill(kx::BaseObject& owner, int skill) override;
  void createAndAddObjectShadow(kx::BaseObject& owner, int frames) override;
};

}  // namespace moq
