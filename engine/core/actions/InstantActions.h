// Actions that act once, in the frame in which they are reached: calls, hide, show, remove-self.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/actions/Action.h"

namespace engine {

class InstantAction : public Action {
 public:
  void start(Node* target) override;
  // Acts on the first update after each start, whatever the progress.
  void update(float t) override;

 protected:
  InstantAction() : Action(0.0f) {}
  InstantAction(const InstantAction&) = default;
  virtual void execute() = 0;

 private:
  bool fired_ = false;
};

class CallFunc : public ActionClone<CallFunc, InstantAction> {
 public:
  explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> callback) {
    return std::make_unique<CallFunc>(std::move(callback));
  }

 protected:
  void execute() override;

 private:
  std::function<void()> callback_;
};

// A call given the node that runs the action.
class CallFuncN : public ActionClone<CallFuncN, InstantAction> {
 public:
  explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
  static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> callback) {
    return std::make_unique<CallFuncN>(std::move(callback));
  }

 protected:
  void execute() override;

 private:
  std::function<void(Node*)> callback_;
};

class Hide : public ActionClone<Hide, InstantAction> {
 public:
  static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }

 protected:
  void execute() override;
};

class Show : public ActionClone<Show, InstantAction> {
 public:
  static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }

 protected:
  void execute() override;
};

// Takes the node out of its parent with clean-up, which stops its actions (this one included).
class RemoveSelf : public ActionClone<RemoveSelf, InstantAction> {
 public:
  static std::unique_ptr<RemoveSelf> create() { return std::make_unique<RemoveSelf>(); }

 protected:
  void execute() override;
};

// Waits, then calls: the timeline step the game uses everywhere ("after 0.5 s ...").
std::unique_ptr<Action> waitThenCall(float seconds, std::function<void()> callback);

}  // namespace engine
