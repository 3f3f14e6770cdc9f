/*
 * Holds the current bridge in one shared pointer and carries platform answers over to the main
 * thread. The pointer starts at the skipping bridge and returns to it on a null install, so get
 * has an object to return. Answers with a hook are posted as tasks that look the hook up when they
 * run.
 */
#include "game/runData/PlatformBridge.h"

#include "engine/core/TaskQueue.h"

namespace moq {
namespace {

// A single instance, because isInstalled compares pointers: another SkippingPlatformBridge passed
// to install counts as installed.
const std::shared_ptr<PlatformBridge>& skipping() {
  static const std::shared_ptr<PlatformBridge> bridge = std::make_shared<SkippingPlatformBridge>();
  return bridge;
}

std::shared_ptr<PlatformBridge>& installed() {
  static std::shared_ptr<PlatformBridge> bridge = skipping();
  return bridge;
}

}  // namespace

PlatformBridge& PlatformBridge::get() {
  return *installed();
}

void PlatformBridge::install(std::shared_ptr<PlatformBridge> bridge) {
  installed() = bridge ? std::move(bridge) : skipping();
}

bool PlatformBridge::isInstalled() {
  return installed() != skipping();
}

// A new request replaces a pending one, whose late answer is then ignored if its id differs.
void PlatformCallbacks::expectReward(int id, RewardHook hook) {
  rewardId_ = id;
  rewardHook_ = std::move(hook);
}

void PlatformCallbacks::cancelReward() {
  rewardHook_ = nullptr;
}

// The tasks look the manager up when they run: a test may reset it between the post and the drain.
void PlatformCallbacks::rr(bool ok, int id) {
  engine::TaskQueue::main().post([ok, id] {
    PlatformCallbacks& self = getInstance();
    if (!self.rewardHook_ || id != self.rewardId_) return;
    // The hook is taken out and cleared before it runs, so it may call expectReward itself without
    // the new request being wiped afterwards.
    RewardHook hook = std::move(self.rewardHook_);
    self.rewardHook_ = nullptr;
    hook(ok, id);
  });
}

void PlatformCallbacks::sns(int code, bool ok, int kind) {
  engine::TaskQueue::main().post([code, ok, kind] {
    PlatformCallbacks& self = getInstance();
    if (self.socialHook_) self.socialHook_(code, ok, kind);
  });
}

void PlatformCallbacks::url(int tag, bool ok, const std::string& path) {
  engine::TaskQueue::main().post([tag, ok, path] {
    PlatformCallbacks& self = getInstance();
    if (self.pictureHook_) self.pictureHook_(tag, ok, path);
  });
}

void PlatformCallbacks::lb(bool, bool, const std::string&, const std::string&) {}
void PlatformCallbacks::sr(int, bool, const std::string&) {}
void PlatformCallbacks::aws(int, const std::string&) {}
void PlatformCallbacks::awc(int, const std::string&) {}
void PlatformCallbacks::awd(int, const std::string&) {}
void PlatformCallbacks::lar(const std::string&, bool) {}
void PlatformCallbacks::nd(const std::string&) {}

}  // namespace moq
