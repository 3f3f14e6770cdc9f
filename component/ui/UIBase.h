// The base of every control of a form: a scene-graph node that knows its form and element name (and
// so its block in the layout), its block rectangle, its anchor and the touch rectangle that follows,
// its enter and out actions, the child controls it was built with, its touch callbacks and the
// delegates that run when it enters or leaves the scene and when its actions start.
//
// The element list holds weak references and only counts children that still hang below this control,
// so a child taken away by any path (a plain removeChild, removeAllChildren, its destruction) is simply
// no longer found. A control's refresh functions are dropped when it leaves the scene or is destroyed,
// so no table of the UI manager points at a control that is gone.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/Delegate.h"
#include "component/ui/UIAnchorType.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/render/FillNode.h"

namespace kx {

class UIBase : public engine::Node {
 public:
  // The tags of the running enter and out actions: starting one stops the one running before.
  static constexpr int kEnterActionTag = 100;
  static constexpr int kOutActionTag = 101;
  // The touch-block layer sits above every child.
  static constexpr int kTouchBlockZOrder = 100000;

  using Callback = std::function<void(UIBase*)>;
  using ControlDelegate = Delegate<UIBase*>;

  static engine::RefPtr<UIBase> create();
  UIBase();
  ~UIBase() override;
  virtual bool init() { return true; }

  // --- Names. The form and block index are those of the layout, -1 when the name is not in it.
  void setUIElementName(std::string_view form, std::string_view element);
  const std::string& getFormName() const { return formName_; }
  const std::string& getElementName() const { return elementName_; }
  int getFormIndex() const { return formIndex_; }
  int getBlockIndex() const { return blockIndex_; }

  // --- Finding controls: depth first, this control, then each element's subtree in element order.
  // Null when either index is negative or nothing matches.
  UIBase* findChildByIndex(int formIndex, int blockIndex);
  UIBase* findChildByName(std::string_view form, std::string_view element);
  // Null also when the control is not a T. Hides the node's own search by name, which these replace.
  template <class T>
  T* getChildByName(std::string_view element) {
    return dynamic_cast<T*>(findChildByName(formName_, element));
  }
  template <class T>
  T* getChildByName(std::string_view form, std::string_view element) {
    return dynamic_cast<T*>(findChildByName(form, element));
  }

  // --- Elements. Adds the child (one without a parent) at its local draw order, turns its position,
  // set in design coordinates, into this control's space (elementPositionOf) and records it as its home
  // position.
  virtual void addElement(UIBase* child);
  // Where a point of the design screen stands for an element of this control: measured from this
  // control's home, not from where it stands or how it is scaled now, so an element placed during this
  // control's entrance (or re-anchored in a scaled form) stands where the editor drew it once the
  // control is home.
  engine::Vec2 elementPositionOf(engine::Vec2 design) const;
  // This control's home position on the design screen: its home position plus the homes of the
  // controls it hangs below (up to the first node that is not a control).
  engine::Vec2 getDesignHomePosition() const;
  // The elements that still hang below this control, in the order they were added.
  std::vector<UIBase*> getElements() const;
  // Also takes the control out of its parent's element list.
  void removeFromParent(bool cleanup = true) override;

  // --- Geometry.
  // Recomputes the touch rectangle from the anchor type.
  void setContentSize(engine::Size size) override;
  virtual void setAnchorType(UIAnchorType type);
  UIAnchorType getAnchorType() const { return anchorType_; }
  // In node space, around the control's position.
  const engine::Rect& getTouchRect() const { return touchRect_; }
  // Whether the world point falls on the touch rectangle.
  bool isTouchRectHit(engine::Vec2 world) const;
  // Left, Top, Width, Height of the block in editor coordinates (y down); empty for a control that has
  // no block.
  const engine::Rect& getBlockRect() const { return blockRect_; }
  void setBlockRect(const engine::Rect& rect) { blockRect_ = rect; }
  engine::Vec2 getHomePosition() const { return homePosition_; }
  void setHomePosition(engine::Vec2 position) { homePosition_ = position; }
  // Whether the touch rectangle in the world meets the design screen.
  virtual bool isInScreen() const;

  // --- Enter and out actions: node actions by control-action id, -1 for none.
  int getEnterActionId() const { return enterActionId_; }
  void setEnterActionId(int id) { enterActionId_ = id; }
  int getOutActionId() const { return outActionId_; }
  void setOutActionId(int id) { outActionId_ = id; }
  // Unless the element is marked to skip its entrance (then nothing runs, for its subtree neither):
  // back to the home position, the running enter action stopped, the new one run through the wrap
  // (with no action, the wrap alone, so what waits for the entrance to end is still called), then every
  // element's enter action and the enter-action delegate.
  virtual void runEnterActionBy(const ActionWrap& wrap);
  virtual void runEnterAction() { runEnterActionBy(nullptr); }
  // The same with the out action, where the control stands, then the out-action delegate.
  virtual void runOutActionBy(const ActionWrap& wrap);
  virtual void runOutAction() { runOutActionBy(nullptr); }

  // --- Work that must not outlive the control.
  // Calls the function after the delay through a node action on this control, so it never runs once
  // the control is gone (or cleaned up).
  void runAfter(float seconds, std::function<void()> function);
  // The function, made to do nothing once this control is gone: for callbacks that may come after it
  // (adverts, HTTP answers, posted tasks). The function returns nothing.
  template <class F>
  auto whileAlive(F function) {
    return [control = engine::WeakRef<UIBase>(this), function = std::move(function)](auto&&... args) {
      if (control.get()) function(std::forward<decltype(args)>(args)...);
    };
  }

  // --- Touch. The callbacks are stored here; each widget decides when they fire.
  virtual void setTouchEnterCallback(Callback callback) { touchEnter_ = std::move(callback); }
  virtual void setTouchingCallback(Callback callback) { touching_ = std::move(callback); }
  virtual void setTouchEndCallback(Callback callback) { touchEnd_ = std::move(callback); }
  virtual void setTouchDoubleCallback(Callback callback) { touchDouble_ = std::move(callback); }
  virtual void setTouchCancelCallback(Callback callback) { touchCancel_ = std::move(callback); }
  // Widgets detect double taps only for controls that listen for them.
  bool hasTouchDoubleCallback() const { return bool(touchDouble_); }
  // Passed to the control's one-by-one touch listener, when it has one.
  virtual void setSwallowTouches(bool swallow);
  virtual bool isSwallowTouches() const;
  // False puts a transparent layer over the control that takes every touch on it (the whole screen for
  // a control of no size: a form), so nothing below sees them; true takes the layer away again.
  virtual void setTouchEnable(bool enable);
  virtual bool isTouchEnable() const { return !touchBlock_; }
  // The flag the widgets' touch handlers test.
  virtual void setEnableUserTouch(bool enable) { enableUserTouch_ = enable; }
  virtual bool getEnableUserTouch() const { return enableUserTouch_; }

  // --- Life cycle.
  void onEnter() override;
  // The on-exit delegate, the node's exit, then the control's refresh functions are dropped.
  void onExit() override;
  // Called once every element of the control has been built from its block tree.
  virtual void onChildCreateComplete() {}

  ControlDelegate& getOnEnterDelegate() { return onEnterDelegate_; }
  ControlDelegate& getOnExitDelegate() { return onExitDelegate_; }
  ControlDelegate& getEnterActionDelegate() { return enterActionDelegate_; }
  ControlDelegate& getOutActionDelegate() { return outActionDelegate_; }

 protected:
  // The control's touch listener, registered for this node (replacing one set before).
  void setTouchListener(engine::RefPtr<engine::TouchOneByOneHandler> listener);
  void setTouchListener(engine::RefPtr<engine::TouchAllAtOnceHandler> listener);
  engine::TouchOneByOneHandler* getOneByOneListener() const { return oneByOne_.get(); }
  engine::TouchAllAtOnceHandler* getAllAtOnceListener() const { return allAtOnce_.get(); }

  // What the widgets call when their touch rules say so; nothing without a callback.
  void callTouchEnter() { call(touchEnter_); }
  void callTouching() { call(touching_); }
  void callTouchEnd() { call(touchEnd_); }
  void callTouchDouble() { call(touchDouble_); }
  void callTouchCancel() { call(touchCancel_); }

 private:
  void call(const Callback& callback) {
    if (callback) callback(this);
  }
  void dropTouchListener();
  void unlinkElement(const UIBase* child);
  // Runs the node action `id` tagged `tag` through the wrap; with no such action, the wrap alone.
  void runTaggedAction(int id, int tag, const ActionWrap& wrap);

  std::string formName_;
  std::string elementName_;
  int formIndex_ = -1;
  int blockIndex_ = -1;
  UIAnchorType anchorType_ = UIAnchorType::Center;
  engine::Rect touchRect_;
  engine::Rect blockRect_;
  engine::Vec2 homePosition_;
  int enterActionId_ = -1;
  int outActionId_ = -1;
  bool enableUserTouch_ = true;

  std::vector<engine::WeakRef<UIBase>> elements_;
  engine::RefPtr<engine::FillNode> touchBlock_;
  engine::RefPtr<engine::TouchOneByOneHandler> touchBlockListener_;
  engine::RefPtr<engine::TouchOneByOneHandler> oneByOne_;
  engine::RefPtr<engine::TouchAllAtOnceHandler> allAtOnce_;

  Callback touchEnter_;
  Callback touching_;
  Callback touchEnd_;
  Callback touchDouble_;
  Callback touchCancel_;
  ControlDelegate onEnterDelegate_;
  ControlDelegate onExitDelegate_;
  ControlDelegate enterActionDelegate_;
  ControlDelegate outActionDelegate_;
};

}  // namespace kx
