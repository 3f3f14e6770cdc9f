// Steps the running actions of every node once per frame. Nodes step in the order they got their first
// action, each node's actions in the order they were run. An action run during the step first moves in
// the next one; an action stopped during the step (even its own) is destroyed only after the step, and
// its node stays alive until then. Actions of a node that is not running wait.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  static ActionManager& shared();

  // Starts the action on the node and keeps it until it is done or stopped. Returns it (owned here).
  Action* run(Node* target, std::unique_ptr<Action> action);
  void stopAll(Node* target);
  void stopByTag(Node* target, int tag);
  Action* getByTag(const Node* target, int tag) const;
  size_t runningCount(const Node* target) const;

  void step(float dt);
  // Changes once per step, so code that acts from inside actions can tell one frame's step from the
  // next.
  uint64_t stepSerial() const { return stepSerial_; }

  size_t targetCount() const { return targets_.size(); }
  // A node going away takes itself off the list (called by its destructor).
  void forget(Node* target);
  // Forgets every node (their actions stay with them until they stop; tests).
  void reset();

 private:
  void stopEntry(Node* target, size_t index);
  void sweep();

  std::vector<Node*> targets_;  // null where a node was destroyed since the last sweep
  bool needsSweep_ = false;     // an action stopped or a list emptied since the last sweep
  uint64_t stepSerial_ = 1;
  int stepDepth_ = 0;
};

}  // namespace engine
