#include "game/ai/cond/CondObjPropertyTest.h"

#include "component/object/BaseObject.h"
#include "game/ai/OptSymbol.h"

namespace moq {

namespace {

int pairedMaximum(int property) {
  switch (property) {
    case kx::Hp:
      return kx::MaxHp;
    case kx::Sp:
      return kx::MaxSp;
    case kx::Block:
      return kx::MaxBlock;
    case kx::Armor:
      return kx::MaxArmor;
    default:
      return -1;
  }
}

}  // namespace

CondObjPropertyTest::CondObjPropertyTest(const kx::AIParams& params)
    : property(params.getInt(0)),
      mode(params.getInt(1)),
      op(params.getInt(2)),
      reference(params.getInt(3)),
      maximum(pairedMaximum(property)) {}

bool CondObjPropertyTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!context.owner) return false;
  const kx::BaseObject& owner = *context.owner;
  const int value = truncToInt(owner.getObjectProperty(property));
  if (mode == 0) return getValueByOptSymbol(op, value, reference);
  if (maximum < 0) return false;
  const double limit = double(owner.getObjectProperty(maximum)) * reference / 100.0;
  return getValueByOptSymbol(op, value, truncToInt(limit));
}

}  // namespace moq
