/*
 * Gives a scene node the behaviour of a UI control: a name resolved to indices, a tree of
 * elements, a touch rectangle, enter and out actions, and touch listeners. Elements are ordinary
 * child nodes that are also listed weakly here, and searches and actions walk down that list.
 * Positions arrive in design coordinates and are turned into offsets from the owner's home, to
 * which an enter action returns the control. Listeners are registered with the shared input router
 * and refresh functions with the UI manager, so both must be withdrawn when the control goes.
 */
#include "component/ui/UIBase.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/widgets/WidgetTouch.h"

namespace kx {

engine::RefPtr<UIBase> UIBase::create() {
  engine::RefPtr<UIBase> control = engine::makeRef<UIBase>();
  if (!control->init()) return nullptr;
  return control;
}

UIBase::UIBase() = default;

UIBase::~UIBase() {
  dropTouchListener();
  // The blocking layer has its own listener, apart from the control's, so dropTouchListener does
  // not cover it.
  if (touchBlockListener_) engine::InputRouter::shared().remove(touchBlockListener_.get());
  // A control that never entered the scene (a template, a cached control) gets no exit.
  if (UIManager::hasInstance()) {
    UIManager& manager = UIManager::getInstance();
    manager.removeUIRefreshFunction(this);
    manager.removeSpecialUIRefreshFunctions(this);
  }
}

// --- Names

void UIBase::setUIElementName(std::string_view form, std::string_view element) {
  formName_ = form;
  elementName_ = element;
  // Resolved once, so searches compare integers; the indices are those the manager gives at this
  // call.
  const UIDataIndex index = UIManager::getInstance().getUIDataIndexByName(form, element);
  formIndex_ = index.formIndex;
  blockIndex_ = index.blockIndex;
}

UIBase* UIBase::findChildByIndex(int formIndex, int blockIndex) {
  // A negative index finds nothing, even if a control holds the same negative value. The search
  // then tries this control first and goes depth first through its elements in the order they were
  // added.
  if (formIndex < 0 || blockIndex < 0) return nullptr;
  if (formIndex_ == formIndex && blockIndex_ == blockIndex) return this;
  for (UIBase* element : getElements()) {
    if (UIBase* found = element->findChildByIndex(formIndex, blockIndex)) return found;
  }
  return nullptr;
}

UIBase* UIBase::findChildByName(std::string_view form, std::string_view element) {
  const UIDataIndex index = UIManager::getInstance().getUIDataIndexByName(form, element);
  return findChildByIndex(index.formIndex, index.blockIndex);
}

// --- Elements

void UIBase::addElement(UIBase* child) {
  if (!child || child->parent()) return;
  if (child == this || child->isAncestorOf(this)) {
    engine::log("UIBase::addElement: %s cannot hold itself", elementName_.c_str());
    return;
  }
  // The child's position is read as a design position, so this control must already hang under its
  // owners or their homes are missing from the sum. With homes adding up to (100, 50), a child at
  // (130, 70) gets the local position and home (30, 20).
  const engine::Vec2 local = elementPositionOf(child->position());
  elements_.emplace_back(child);
  addChild(child, child->localZOrder());
  child->setPosition(local);
  child->homePosition_ = local;
}

engine::Vec2 UIBase::elementPositionOf(engine::Vec2 design) const {
  return design - getDesignHomePosition();
}

engine::Vec2 UIBase::getDesignHomePosition() const {
  engine::Vec2 home = homePosition_;
  // Adds homes, not current positions, so a running action does not shift the result. The walk
  // stops at the first parent that is not a control.
  for (const UIBase* owner = dynamic_cast<const UIBase*>(parent()); owner;
       owner = dynamic_cast<const UIBase*>(owner->parent())) {
    home = home + owner->homePosition_;
  }
  return home;
}

std::vector<UIBase*> UIBase::getElements() const {
  std::vector<UIBase*> live;
  live.reserve(elements_.size());
  for (const engine::WeakRef<UIBase>& element : elements_) {
    UIBase* control = element.get();
    // An element may have left by a way that did not unlink it; the parent check leaves it out.
    // The returned pointers hold no reference, so they are good only while the elements live.
    if (control && control->parent() == this) live.push_back(control);
  }
  return live;
}

void UIBase::unlinkElement(const UIBase* child) {
  std::erase_if(elements_, [child](const engine::WeakRef<UIBase>& element) {
    return element.expired() || element.get() == child;
  });
}

void UIBase::removeFromParent(bool cleanup) {
  // Must come first: once the node is detached its owner can no longer be found through parent(),
  // and the removal may release the last reference to this control.
  if (auto* owner = dynamic_cast<UIBase*>(parent())) owner->unlinkElement(this);
  engine::Node::removeFromParent(cleanup);
}

// --- Geometry

void UIBase::setContentSize(engine::Size size) {
  engine::Node::setContentSize(size);
  // The rectangle depends on size and anchor, so a change of either rebuilds it. A 100 by 40
  // control gives (-50, -20, 100, 40) when centred and (0, -40, 100, 40) for TopLeft.
  touchRect_ = touchRectFor(anchorType_, size);
}

void UIBase::setAnchorType(UIAnchorType type) {
  anchorType_ = type;
  touchRect_ = touchRectFor(type, contentSize());
}

bool UIBase::isTouchRectHit(engine::Vec2 world) const {
  return touchRect_.containsPoint(toLocal(world));
}

bool UIBase::isInScreen() const {
  const engine::Mat4 toWorld = nodeToWorldTransform();
  const engine::Rect& r = touchRect_;
  // All four corners are needed, because a rotated control's extremes can lie at any of them. The
  // test uses the upright box around them, so a rotated control may count as on screen when only
  // that box reaches it.
  const engine::Vec2 corners[4] = {
      toWorld.transformPoint({r.minX(), r.minY()}), toWorld.transformPoint({r.maxX(), r.minY()}),
      toWorld.transformPoint({r.minX(), r.maxY()}), toWorld.transformPoint({r.maxX(), r.maxY()})};
  engine::Rect box(corners[0], engine::Size());
  for (const engine::Vec2& corner : corners) box = box.unionWith(engine::Rect(corner, engine::Size()));
  const engine::Size screen = GlobleConfig::getInstance().designSize;
  return box.intersects(engine::Rect(0, 0, screen.width, screen.height));
}

// --- Enter and out actions

void UIBase::runTaggedAction(int id, int tag, const ActionWrap& wrap) {
  NodeActionDataManager& actions = NodeActionDataManager::getInstance();
  if (id >= 0 && actions.getControlActionData(id)) {
    actions.runActionByNodeBy(this, id, wrap, tag);
    return;
  }
  // No action (or one the content lacks): the wrap alone, so what waits for the action's end still runs.
  if (!wrap) return;
  // A wrap must therefore accept a null action; it may also return null, and then nothing runs.
  if (std::unique_ptr<engine::Action> wrapped = wrap(nullptr)) {
    wrapped->setTag(tag);
    runAction(std::move(wrapped));
  }
}

void UIBase::runEnterActionBy(const ActionWrap& wrap) {
  // A skipped control does nothing at all here: the wrap is not called, its elements are not
  // started and the delegate is not invoked.
  if (UIManager::getInstance().isElementSkipEnterAction(formName_, elementName_)) return;
  // Back home first, so an action interrupted halfway leaves no offset for the new one to start
  // from.
  setPosition(homePosition_);
  stopActionsByTag(kEnterActionTag);
  runTaggedAction(enterActionId_, kEnterActionTag, wrap);
  // The elements start without the wrap, so its end says nothing about theirs. The delegate too is
  // called as the actions start, not when they finish.
  for (UIBase* element : getElements()) element->runEnterAction();
  enterActionDelegate_.invoke(this);
}

void UIBase::runOutActionBy(const ActionWrap& wrap) {
  // Unlike the enter action, this one starts from wherever the control stands, and only an earlier
  // out action is stopped.
  stopActionsByTag(kOutActionTag);
  runTaggedAction(outActionId_, kOutActionTag, wrap);
  for (UIBase* element : getElements()) element->runOutAction();
  outActionDelegate_.invoke(this);
}

void UIBase::runAfter(float seconds, std::function<void()> function) {
  runAction(engine::Sequence::of(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(function))));
}

// --- Touch

void UIBase::dropTouchListener() {
  engine::InputRouter& router = engine::InputRouter::shared();
  if (oneByOne_) router.remove(oneByOne_.get());
  if (allAtOnce_) router.remove(allAtOnce_.get());
  oneByOne_.reset();
  allAtOnce_.reset();
}

void UIBase::setTouchListener(engine::RefPtr<engine::TouchOneByOneHandler> listener) {
  // A control has one listener of either kind, so setting one removes the other; a null listener
  // just removes. The parameter holds its own reference, so passing the current listener again
  // survives the drop.
  dropTouchListener();
  oneByOne_ = std::move(listener);
  if (oneByOne_) engine::InputRouter::shared().add(this, oneByOne_);
}

void UIBase::setTouchListener(engine::RefPtr<engine::TouchAllAtOnceHandler> listener) {
  dropTouchListener();
  allAtOnce_ = std::move(listener);
  if (allAtOnce_) engine::InputRouter::shared().add(this, allAtOnce_);
}

void UIBase::setSwallowTouches(bool swallow) {
  // Has no effect without a one-by-one listener, so it must follow setTouchListener; a new
  // listener brings its own flag.
  if (oneByOne_) oneByOne_->swallowTouches = swallow;
}

bool UIBase::isSwallowTouches() const {
  return oneByOne_ && oneByOne_->swallowTouches;
}

void UIBase::setTouchEnable(bool enable) {
  if (!enable) {
    // Blocking does not touch the control's own listener: a clear layer with a swallowing listener
    // is laid over it. A second disable keeps the layer already there.
    if (touchBlock_) return;
    // A control of no size (a form's root, a form class) blocks the whole screen.
    const engine::Size size = contentSize();
    const bool whole = size.width <= 0 || size.height <= 0;
    const engine::Size screen = GlobleConfig::getInstance().designSize;
    touchBlock_ = engine::FillNode::create(engine::Color4B(0, 0, 0, 0), whole ? screen : size);
    // For the whole screen the layer must start at world (0, 0): in an unscaled control at (200,
    // 100) that is (-200, -100). Size and rectangle are read now, so a later resize does not
    // change the block.
    touchBlock_->setPosition(whole ? toLocal(engine::Vec2()) : touchRect_.origin);
    addChild(touchBlock_, kTouchBlockZOrder);
    touchBlockListener_ = engine::TouchOneByOneHandler::create();
    touchBlockListener_->swallowTouches = true;
    // A plain pointer is enough, because the listener leaves the router before this control gives
    // up the layer.
    engine::FillNode* layer = touchBlock_.get();
    touchBlockListener_->onBegan = [layer, whole](const engine::Touch& touch, engine::InputEvent& event) {
      // A hidden control blocks nothing, although its listener is still registered.
      if (!engine::ui::isVisibleInTree(*layer)) return false;
      if (!whole && !engine::ui::hitTest(*layer, touch.location)) return false;
      event.stopPropagation();
      return true;
    };
    engine::InputRouter::shared().add(touchBlock_.get(), touchBlockListener_);
    return;
  }
  if (!touchBlock_) return;
  // Touches pass from the next one on; the layer leaves the scene on the engine's next turn, since this
  // may be called from inside the dispatch of a touch.
  engine::InputRouter::shared().remove(touchBlockListener_.get());
  touchBlockListener_.reset();
  // From here only the scene holds the layer, and it may go with the control before the task runs,
  // hence the weak reference. The field is already empty, so a disable in the same turn makes a
  // new layer.
  engine::WeakRef<engine::FillNode> layer(touchBlock_.get());
  touchBlock_.reset();
  engine::TaskQueue::main().post([layer] {
    if (engine::FillNode* node = layer.get()) node->removeFromParent();
  });
}

// --- Life cycle

void UIBase::onEnter() {
  engine::Node::onEnter();
  onEnterDelegate_.invoke(this);
}

void UIBase::onExit() {
  // Runs before the base exit, mirroring onEnter, so the functions still find the control in the
  // scene. Refresh functions go last, including those added by these calls; a control that enters
  // again must register them anew.
  onExitDelegate_.invoke(this);
  engine::Node::onExit();
  UIManager& manager = UIManager::getInstance();
  manager.removeUIRefreshFunction(this);
  manager.removeSpecialUIRefreshFunctions(this);
}

}  // namespace kx
