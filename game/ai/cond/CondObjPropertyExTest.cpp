#include "game/ai/cond/CondObjPropertyExTest.h"

#include "component/object/BaseObject.h"
#include "game/ai/OptSymbol.h"

namespace moq {

bool CondObjPropertyExTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  const kx::BaseObject* object = subject == 1 ? context.target : context.owner;
  if (!object) return false;
  double value = object->getObjectProperty(property);
  if (baseProperty >= 0) {
    const double base = object->getObjectProperty(baseProperty);
    if (base == 0.0) return false;
    value = value * 100.0 / base;
  }
  return getValueByOptSymbol(op, truncToInt(value), reference);
}

}  // namespace moq
