/*
 * Steps the actions that each node stores in its own list, while targets_ keeps the nodes in order
 * and actionSlot_ remembers a node's index there. Stopping during a step marks an entry instead of
 * erasing it, so indexes stay valid. When the outermost step ends, a sweep erases stopped actions,
 * closes the gaps and renumbers the slots.
 */
#include "engine/core/actions/ActionManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/actions/Action.h"

namespace engine {

ActionManager& ActionManager::shared() {
  // Never destroyed: nodes held by other process-lifetime objects may outlive any static.
  static auto* manager = new ActionManager;
  return *manager;
}

Action* ActionManager::run(Node* target, std::unique_ptr<Action> action) {
  if (!target || !action) return nullptr;
  Action* raw = action.get();
  raw->start(target);
  // Tagged with the current serial, an action run inside a step sits that step out; 0 matches no
  // step, as serials start above it.
  target->actions_.push_back({std::move(action), stepDepth_ > 0 ? stepSerial_ : 0, false});
  if (target->actionSlot_ == Node::kNoSlot) {
    target->actionSlot_ = targets_.size();
    targets_.push_back(target);
  }
  return raw;
}

void ActionManager::stopEntry(Node* target, size_t index) {
  auto& entry = target->actions_[index];
  // Lets stop() reach the action once, even when it stops itself and step() then finds it done.
  if (entry.stopped) return;
  entry.stopped = true;
  needsSweep_ = true;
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
    if (!targets_[i] || !targets_[i]->isRunning()) continue;
    RefPtr<Node> node(targets_[i]);
    // The list may grow while it is stepped (an action running another); new entries wait a step.
    for (size_t k = 0; k < node->actions_.size(); ++k) {
      if (node->actions_[k].stopped || node->actions_[k].skipStep == stepSerial_) continue;
      // This pointer survives growth of the vector, which moves the owning entries but not the
      // action itself.
      Action* action = node->actions_[k].action.get();
      action->step(dt);
      if (action->isDone()) stopEntry(node.get(), k);
    }
  }
  if (--stepDepth_ == 0 && needsSweep_) sweep();
}

void ActionManager::sweep() {
  needsSweep_ = false;
  size_t kept = 0;
  for (Node* node : targets_) {
    if (!node) continue;
    std::erase_if(node->actions_, [](const auto& entry) { return entry.stopped; });
    if (node->actions_.empty()) {
      node->actionSlot_ = Node::kNoSlot;
      continue;
    }
    node->actionSlot_ = kept;
    // From {A, null, B}, B moves to index 1 and its slot follows.
    targets_[kept++] = node;
  }
  targets_.resize(kept);
}

void ActionManager::forget(Node* target) {
  if (target->actionSlot_ >= targets_.size() || targets_[target->actionSlot_] != target) return;
  // Nulling the place instead of erasing it keeps the other nodes' slots and a running step's
  // indexes valid.
  targets_[target->actionSlot_] = nullptr;
  target->actionSlot_ = Node::kNoSlot;
  needsSweep_ = true;
}

void ActionManager::reset() {
  for (Node* node : targets_) {
    // Without a slot, a node that still has actions is listed again by its next run().
    if (node) node->actionSlot_ = Node::kNoSlot;
  }
  targets_.clear();
  needsSweep_ = false;
}

}  // namespace engine
