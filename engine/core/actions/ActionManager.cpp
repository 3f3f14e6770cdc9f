#include "engine/core/actions/ActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/actions/Action.h"

namespace engine {

ActionManager& ActionManager::shared() {
  static ActionManager manager;
  return manager;
}

Action* ActionManager::run(Node* target, std::unique_ptr<Action> action) {
  if (!target || !action) return nullptr;
  Action* raw = action.get();
  raw->start(target);
  target->actions_.push_back({std::move(action), stepDepth_ > 0 ? stepSerial_ : 0, false});
  if (!target->inActionManager_) {
    target->inActionManager_ = true;
    targets_.emplace_back(target);
  }
  return raw;
}

void ActionManager::stopEntry(Node* target, size_t index) {
  auto& entry = target->actions_[index];
  if (entry.stopped) return;
  entry.stopped = true;
  entry.action->stop();
}

void ActionManager::stopAll(Node* target) {
  if (!target) return;
  for (size_t i = 0; i < target->actions_.size(); ++i) stopEntry(target, i);
  if (stepDepth_ == 0) target->actions_.clear();
}

void ActionManager::stopByTag(Node* target, int tag) {
  if (!target) return;
  for (size_t i = 0; i < target->actions_.size(); ++i) {
    if (target->actions_[i].action->tag() == tag) stopEntry(target, i);
  }
  if (stepDepth_ == 0) {
    std::erase_if(target->actions_, [](const auto& entry) { return entry.stopped; });
  }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
  if (!target) return nullptr;
  for (const auto& entry : target->actions_) {
    if (!entry.stopped && entry.action->tag() == tag) return entry.action.get();
  }
  return nullptr;
}

size_t ActionManager::runningCount(const Node* target) const {
  if (!target) return 0;
  return static_cast<size_t>(
      std::count_if(target->actions_.begin(), target->actions_.end(), [](const auto& e) { return !e.stopped; }));
}

void ActionManager::step(float dt) {
  ReleasePool::Scope scope;
  if (stepDepth_++ == 0) ++stepSerial_;
  const size_t count = targets_.size();
  for (size_t i = 0; i < count; ++i) {
    RefPtr<Node> node = targets_[i].lock();
    if (!node || !node->isRunning()) continue;
    // The list may grow while it is stepped (an action running another); new entries wait a step.
    for (size_t k = 0; k < node->actions_.size(); ++k) {
      if (node->actions_[k].stopped || node->actions_[k].skipStep == stepSerial_) continue;
      Action* action = node->actions_[k].action.get();
      action->step(dt);
      if (action->isDone()) stopEntry(node.get(), k);
    }
  }
  if (--stepDepth_ == 0) sweep();
}

void ActionManager::sweep() {
  for (WeakRef<Node>& weak : targets_) {
    Node* node = weak.get();
    if (!node) continue;
    std::erase_if(node->actions_, [](const auto& entry) { return entry.stopped; });
    if (node->actions_.empty()) {
      node->inActionManager_ = false;
      weak.reset();
    }
  }
  std::erase_if(targets_, [](const WeakRef<Node>& weak) { return weak.expired(); });
}

void ActionManager::reset() {
  for (WeakRef<Node>& weak : targets_) {
    if (Node* node = weak.get()) node->inActionManager_ = false;
  }
  targets_.clear();
}

}  // namespace engine
