/*
 * Maintains the scene tree, derives each node's matrix and displayed colour, and forwards
 * scheduling and actions to the shared Scheduler and ActionManager. Transform setters only mark
 * the local matrix stale and the next read rebuilds it, whereas colour and opacity are pushed down
 * the subtree at once. Enter, exit and cleanup walk copies of the child list, because the hooks
 * they call may edit it. A visit sorts the children if needed and draws them around the node
 * itself. Removed children are handed to the ReleasePool, which lets a visit in progress go on
 * using raw pointers to them.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/core/actions/Action.h"
#include "engine/core/actions/ActionManager.h"

namespace engine {

namespace {

// One counter serves all nodes, so a child that is removed and added again gets a higher number
// and sorts after its siblings of equal z-order.
uint64_t nextArrival() {
  static uint64_t arrival = 0;
  return ++arrival;
}

float radians(float degrees) {
  return degrees * (std::numbers::pi_v<float> / 180.0f);
}

// All four corners are needed because a turn or a negative scale can make any of them the extreme
// one. A 100 x 50 node turned by 90 degrees yields a 50 x 100 box.
Rect transformedBox(const Mat4& m, Size size) {
  const Vec2 corners[4] = {m.transformPoint({0, 0}), m.transformPoint({size.width, 0}),
                           m.transformPoint({0, size.height}), m.transformPoint({size.width, size.height})};
  Rect box(corners[0], Size());
  for (const Vec2& c : corners) box = box.unionWith(Rect(c, Size()));
  return box;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
  if (actionSlot_ != kNoSlot) ActionManager::shared().forget(this);
  // Children can outlive this node through other references, and parent_ is a plain pointer, so it
  // must not be left pointing here.
  for (RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

// --- Children

void Node::addChild(Node* child) {
  if (child) insertChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
  if (child) insertChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  insertChild(child, localZOrder, tag);
}

bool Node::isAncestorOf(const Node* node) const {
  for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  if (child->parent_) {
    log("Node::addChild: the child already has a parent");
    return;
  }
  // A cycle would make the walks up the parents and down the children endless.
  if (child == this || child->isAncestorOf(this)) {
    log("Node::addChild: a node cannot contain itself");
    return;
  }
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->arrival_ = nextArrival();
  child->parent_ = this;
  children_.emplace_back(child);
  childrenDirty_ = true;
  // The inherited colour and opacity are settled before onEnter, so an enter hook already sees the
  // final displayed values.
  child->updateDisplayedColor(child->parentCascadeColor());
  child->updateDisplayedOpacity(child->parentCascadeOpacity());
  if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
  // This reference keeps the child alive through its hooks and the erase. parent_ is cleared only
  // after exit and cleanup, so those hooks can still reach the parent.
  RefPtr<Node> child = children_[index];
  if (running_ && child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // The exit hooks may have changed the list; find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  ReleasePool::shared().keep(std::move(child));
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, cleanup);
      return;
    }
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<RefPtr<Node>> old;
  // Emptying the list first means a removeChild from a hook finds nothing to detach, and a child
  // added by a hook lands in the fresh list and stays.
  old.swap(children_);
  for (RefPtr<Node>& child : old) {
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    ReleasePool::shared().keep(std::move(child));
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only. Among equal tags the first in current list order wins, and
// sorting can change which one that is.
Node* Node::getChildByTag(int tag) const {
  for (const RefPtr<Node>& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const RefPtr<Node>& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  // std::sort does not keep equal elements in order, so the arrival number breaks ties: z 0 with
  // arrivals 5 and 8, and z -1 with arrival 9, sort as 9, 5, 8.
  std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// --- Transform

void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  markTransformDirty();
}

void Node::setContentSize(Size size) {
  contentSize_ = size;
  markTransformDirty();
}

void Node::setRotation3D(Vec3 degrees) {
  rotationX_ = degrees.x;
  rotationY_ = degrees.y;
  // The z angle goes to both axes, as in setRotation, and replaces any separate rotation skews set
  // before.
  rotationSkewX_ = rotationSkewY_ = degrees.z;
  markTransformDirty();
}

void Node::setSkew(float x, float y) {
  skewX_ = x;
  skewY_ = y;
  markTransformDirty();
}

void Node::setOrbitTransform(const Mat4& transform) {
  if (orbit_) {
    *orbit_ = transform;
  } else {
    orbit_ = std::make_unique<Mat4>(transform);
  }
  markTransformDirty();
}

void Node::clearOrbitTransform() {
  orbit_.reset();
  markTransformDirty();
}

// Returns a reference to the cached matrix, which the next rebuild overwrites; copy it to keep a
// value across setter calls.
const Mat4& Node::nodeToParentTransform() const {
  if (!transformDirty_) return local_;
  // Images of the unit axes: the x axis turned clockwise by rotation skew y, the y axis by rotation skew x.
  float a = scaleX_, b = 0.0f, c = 0.0f, d = scaleY_;
  if (rotationSkewX_ != 0.0f || rotationSkewY_ != 0.0f) {
    const float rx = radians(rotationSkewX_), ry = radians(rotationSkewY_);
    // At 90 degrees and scale 1, the x axis (1, 0) becomes (0, -1) and the y axis (0, 1) becomes
    // (1, 0).
    a = std::cos(ry) * scaleX_;
    b = -std::sin(ry) * scaleX_;
    c = std::sin(rx) * scaleY_;
    d = std::cos(rx) * scaleY_;
  }
  if (skewX_ != 0.0f || skewY_ != 0.0f) {
    const float tx = std::tan(radians(skewX_)), ty = std::tan(radians(skewY_));
    // The new x axis waits in a2 and b2 because the y axis below still needs the old a and b. A
    // skew x of 45 degrees on an unturned node tilts the y axis to (1, 1).
    const float a2 = a + c * ty, b2 = b + d * ty;
    c = a * tx + c;
    d = b * tx + d;
    a = a2;
    b = b2;
  }
  const Vec2 anchor{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  Mat4 m;
  m.m[0] = a;
  m.m[1] = b;
  m.m[4] = c;
  m.m[5] = d;
  // Moves the anchor point to the origin. For a 100 x 40 node at scale 2 with anchor (0.5, 0.5)
  // the offset is (-100, -40), so once the position is added the anchor sits exactly on it.
  m.m[12] = -(a * anchor.x + c * anchor.y);
  m.m[13] = -(b * anchor.x + d * anchor.y);
  if (rotationX_ != 0.0f || rotationY_ != 0.0f || orbit_) {
    // The flat 3D turns pivot on the anchor point, outside the 2D part.
    Mat4 turn = Mat4::rotationX(radians(rotationX_)) * Mat4::rotationY(radians(rotationY_));
    if (orbit_) turn = *orbit_ * turn;
    // Read from right to left: the anchor is at the origin after m, the turn pivots there, and the
    // position comes last. Adding the position earlier would swing the node about the parent's
    // origin.
    m = Mat4::translation(position_.x, position_.y) * turn * m;
  } else {
    m.m[12] += position_.x;
    m.m[13] += position_.y;
  }
  local_ = m;
  transformDirty_ = false;
  return local_;
}

Mat4 Node::nodeToWorldTransform() const {
  Mat4 m = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
  return m;
}

Vec2 Node::toLocal(Vec2 world) const {
  Vec2 local;
  return nodeToWorldTransform().inverseTransformPoint(world, local) ? local : Vec2();
}

Rect Node::boundsInParent() const {
  return transformedBox(nodeToParentTransform(), contentSize_);
}

Rect Node::boundsInWorld() const {
  return transformedBox(nodeToWorldTransform(), contentSize_);
}

// --- Colour and opacity

Color3B Node::parentCascadeColor() const {
  return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

uint8_t Node::parentCascadeOpacity() const {
  return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : uint8_t{255};
}

void Node::setColor(Color3B color) {
  color_ = color;
  updateDisplayedColor(parentCascadeColor());
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  updateDisplayedOpacity(parentCascadeOpacity());
}

void Node::updateDisplayedColor(Color3B parent) {
  displayedColor_ = {multiplyChannel(color_.r, parent.r), multiplyChannel(color_.g, parent.g),
                     multiplyChannel(color_.b, parent.b)};
  onDisplayedColorChanged();
  // A node that does not cascade passes white, yet the walk still covers its subtree, so children
  // drop a tint they had inherited before.
  const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
  for (RefPtr<Node>& child : children_) child->updateDisplayedColor(passed);
}

void Node::updateDisplayedOpacity(uint8_t parent) {
  displayedOpacity_ = multiplyChannel(opacity_, parent);
  onDisplayedColorChanged();
  const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : uint8_t{255};
  for (RefPtr<Node>& child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  // The node's own displayed colour does not depend on this flag; the refresh is for its children.
  updateDisplayedColor(parentCascadeColor());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  updateDisplayedOpacity(parentCascadeOpacity());
}

// --- Life cycle

void Node::onEnter() {
  // Set before the walk, so a child that a hook adds here enters at once through insertChild.
  // Overrides must call this version, or the subtree is never told.
  running_ = true;
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const RefPtr<Node>& child : snapshot) {
    // A hook may have removed a child of the snapshot, which then must not enter, or removed and
    // added it again, in which case it has already entered.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  // Cleared first, so a child added by an exit hook is not entered into a scene that is being
  // left.
  running_ = false;
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const RefPtr<Node>& child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  const std::vector<RefPtr<Node>> snapshot = children_;
  for (const RefPtr<Node>& child : snapshot) child->cleanup();
}

void Node::visit(DrawContext& context, const Mat4& parentTransform) {
  // Returning here also leaves world_ as it was, so worldTransform() of a hidden node is that of
  // its last visible visit.
  if (!visible_) return;
  // Keeps nodes removed during this visit alive when it is not already inside an engine pass.
  std::optional<ReleasePool::Scope> scope;
  if (!ReleasePool::inPass()) scope.emplace();

  world_ = parentTransform * nodeToParentTransform();
  if (children_.empty()) {
    draw(context);
    return;
  }
  sortChildren();
  // Visit a snapshot: children added during the visit draw from the next frame, removed ones are skipped.
  static thread_local std::vector<Node*> pending;
  // Nested visits share the buffer as a stack: each call appends its children from begin and cuts
  // back to begin when done. Entries must be read by index, since a nested push may move the
  // storage.
  const size_t begin = pending.size();
  for (const RefPtr<Node>& child : children_) pending.push_back(child.get());
  const size_t end = pending.size();
  size_t i = begin;
  // With z-orders -2, -1, 0 and 3, the first two are drawn behind the node. The second loop goes
  // on from the same i, so each entry is handled once even if a z-order changes meanwhile.
  for (; i < end && pending[i]->localZOrder_ < 0; ++i) {
    if (pending[i]->parent_ == this) pending[i]->visit(context, world_);
  }
  draw(context);
  for (; i < end; ++i) {
    if (pending[i]->parent_ == this) pending[i]->visit(context, world_);
  }
  pending.resize(begin);
}

// --- Scheduling and actions

void Node::scheduleUpdate() {
  Scheduler::shared().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  Scheduler::shared().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
  Scheduler::shared().schedule(this, key, interval, std::move(callback));
}

void Node::unschedule(const std::string& key) {
  Scheduler::shared().unschedule(this, key);
}

void Node::unscheduleAll() {
  Scheduler::shared().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
  return Scheduler::shared().isScheduled(this, key);
}

// The caller gives up ownership of the action here; the plain pointer returned is only for access.
Action* Node::runAction(std::unique_ptr<Action> action) {
  return ActionManager::shared().run(this, std::move(action));
}

void Node::stopAllActions() {
  ActionManager::shared().stopAll(this);
}

void Node::stopActionsByTag(int tag) {
  ActionManager::shared().stopByTag(this, tag);
}

Action* Node::getActionByTag(int tag) const {
  return ActionManager::shared().getByTag(this, tag);
}

size_t Node::runningActionCount() const {
  return ActionManager::shared().runningCount(this);
}

}  // namespace engine
