// What the AI catalogues read from and ask of a fighter beyond the plain object model: its vertical air
// speed, whether its attack has struck something, whether it holds a caught object, landing it at once,
// starting one of its skills and leaving an after-image of it.
//
// One set of hooks is installed for the process. The base class answers from what every object has: no
// air motion, nothing struck, nothing caught, no skills, no after-images, and a landing that puts the
// object on the ground (height 0, AirState 0) and switches its machine to "land". The fighter rules
// install the hooks that read the fighter itself; tests install their own to set the state a condition
// reads and to see what an action asked for.
#pragma once

#include <memory>

#include "component/ai/AIMachineT.h"

namespace kx {
class BaseObject;
}  // namespace kx

namespace moq {

class AIFighterHooks {
 public:
  virtual ~AIFighterHooks() = default;

  // The installed hooks; the base until something else is installed. Installing null puts the base back.
  static AIFighterHooks& get();
  static void install(std::shared_ptr<AIFighterHooks> hooks);

  // Vertical speed in the air, negative upward.
  virtual float verticalAirSpeed(const kx::BaseObject& owner);
  // The current attack struck an object since the flag was last cleared (at every group change).
  virtual bool hasHitSomething(const kx::BaseObject& owner);
  virtual bool holdsCaughtObject(const kx::BaseObject& owner);
  // On the ground at once, air motion stopped, AI group "land" (switched on `machine`, the owner's own).
  virtual void forceLand(kx::BaseObject& owner, kx::AINameMachine& machine);
  // Starts skill `skill` of the owner; true when it started.
  virtual bool useSkill(kx::BaseObject& owner, int skill);
  // Leaves an after-image of the owner that fades over `frames` / 10 seconds (below 1: 20).
  virtual void createAndAddObjectShadow(kx::BaseObject& owner, int frames);
};

}  // namespace moq
