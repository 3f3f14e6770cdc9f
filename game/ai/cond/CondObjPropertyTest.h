// Condition 12 (property, mode, op, reference): v = the owner's property, truncated.
// - mode 0: op(v, reference);
// - any other mode: the reference is a percentage of the paired maximum, op(v, maximum × reference / 100
//   truncated). The pairs are Hp/MaxHp, Sp/MaxSp, Block/MaxBlock and Armor/MaxArmor; any other property
//   makes the condition false in this mode.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondObjPropertyTest {
 public:
  explicit CondObjPropertyTest(const kx::AIParams& params);
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int property;
  int mode;
  int op;
  int reference;
  int maximum;  // the paired maximum property, or -1 when the property has none
};

}  // namespace moq
