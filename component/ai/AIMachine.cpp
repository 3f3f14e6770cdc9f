#include "component/ai/AIMachine.h"

#include "component/ai/AIMachineT.h"
#include "component/ai/AIReportOnce.h"
#include "engine/core/Log.h"

namespace kx {

template class AIMachineT<AINameContext>;

namespace aimachine {

// The fight code asks for many group names; a missing one is the commonest fault of AI data, and it
// is asked for again at every hit.
void reportGroupNotFound(int aiID, const std::string& name) {
  if (AIReportOnce::getInstance().firstTime("group " + std::to_string(aiID) + " " + name)) {
    engine::log("AI group not found: %s", name.c_str());
  }
}

void reportBlockWithoutGroup(const std::string& name) {
  engine::log("AI block dropped: no group %s to push it to", name.c_str());
}

}  // namespace aimachine

}  // namespace kx
