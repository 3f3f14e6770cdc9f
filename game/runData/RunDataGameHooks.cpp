/*
 * Keeps the one hooks object in use, created on first call; get hands it out and install replaces
 * it.
 */
#include "game/runData/RunDataGameHooks.h"

namespace moq {

namespace {
std::shared_ptr<RunDataGameHooks>& installed() {
  static std::shared_ptr<RunDataGameHooks> hooks = std::make_shared<RunDataGameHooks>();
  return hooks;
}
}  // namespace

RunDataGameHooks& RunDataGameHooks::get() {
  return *installed();
}

void RunDataGameHooks::install(std::shared_ptr<RunDataGameHooks> hooks) {
  // The replaced object is destroyed once nobody else owns it, so references from get must not be
  // kept across this.
  installed() = hooks ? std::move(hooks) : std::make_shared<RunDataGameHooks>();
}

}  // namespace moq
