// The scene-graph node: a transform (position, anchor, content size, scale, rotation, skew, flat 3D
// turns), a local z-order among its siblings, cascading colour and opacity, children it owns, and the
// hooks subclasses override (enter, exit, update, visit, draw). Its per-frame updates and its running
// actions live in the Scheduler and the ActionManager and stop when the node is cleaned up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Action;

class alignas(64) Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static RefPtr<Node> create() { return makeRef<Node>(); }
  Node();
  ~Node() override;

  // --- Children. The parent owns its children. Adding a node that has a parent, the node itself or one
  // of its ancestors is refused and logged. Removal is safe at any time: a node removed during an engine
  // pass stays alive until the pass ends.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(const RefPtr<Node>& child) { addChild(child.get()); }
  void addChild(const RefPtr<Node>& child, int localZOrder) { addChild(child.get(), localZOrder); }
  void addChild(const RefPtr<Node>& child, int localZOrder, int tag) { addChild(child.get(), localZOrder, tag); }
  // cleanup stops the child's actions and scheduled updates (and those of its subtree).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  virtual void removeFromParent(bool cleanup = true);

  Node* parent() const { return parent_; }
  // In draw order once the node has been visited (sorted by local z-order, ties in order of adding).
  const std::vector<RefPtr<Node>>& children() const { return children_; }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  bool isAncestorOf(const Node* node) const;

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Siblings draw in ascending local z-order; equal z-orders keep the order in which they were added.
  int localZOrder() const { return localZOrder_; }
  void setLocalZOrder(int z);
  // Sorts the children now if their z-orders changed (the visit does this itself).
  void sortChildren();

  // --- Transform. Rotation angles are degrees, clockwise on screen.
  Vec2 position() const { return position_; }
  void setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
  }
  void setPosition(float x, float y) { setPosition({x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 anchor);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);

  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    markTransformDirty();
  }
  void setScaleX(float x) { setScale(x, scaleY_); }
  void setScaleY(float y) { setScale(scaleX_, y); }

  // The rotation turns both axes; the rotation skews turn one axis each: rotation skew x turns the y
  // axis (180 flips the node upside down), rotation skew y turns the x axis.
  float rotation() const { return rotationSkewX_; }
  void setRotation(float degrees) { setRotationSkew(degrees, degrees); }
  float rotationSkewX() const { return rotationSkewX_; }
  float rotationSkewY() const { return rotationSkewY_; }
  void setRotationSkew(float x, float y) {
    rotationSkewX_ = x;
    rotationSkewY_ = y;
    markTransformDirty();
  }
  // Turns about the x and y axes, then z as setRotation. Flat: an x or y turn only foreshortens.
  Vec3 rotation3D() const { return {rotationX_, rotationY_, rotationSkewX_}; }
  void setRotation3D(Vec3 degrees);

  // Shear angles: skew x tilts the y axis towards +x, skew y tilts the x axis towards +y.
  float skewX() const { return skewX_; }
  float skewY() const { return skewY_; }
  void setSkew(float x, float y);

  // An extra turn about the anchor point, applied outside the node's own rotation (the orbit action).
  void setOrbitTransform(const Mat4& transform);
  void clearOrbitTransform();

  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  // Node space to parent space.
  const Mat4& nodeToParentTransform() const;
  // Node space to world (design) space, walking up the parents now.
  Mat4 nodeToWorldTransform() const;
  // The node-to-world transform as the last visit computed it (what the node was drawn with).
  const Mat4& worldTransform() const { return world_; }
  Vec2 toWorld(Vec2 local) const { return nodeToWorldTransform().transformPoint(local); }
  // A world point in node space; the origin when the node is seen edge-on.
  Vec2 toLocal(Vec2 world) const;
  // The box of (0, 0, content size) after the transform, in parent and in world space.
  Rect boundsInParent() const;
  Rect boundsInWorld() const;

  // --- Colour and opacity. Displayed = own x the parent's displayed value when the parent cascades.
  Color3B color() const { return color_; }
  void setColor(Color3B color);
  Color3B displayedColor() const { return displayedColor_; }
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t opacity);
  uint8_t displayedOpacity() const { return displayedOpacity_; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool enabled);

  // --- Life cycle. A node is running while it is in the running scene.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Stops the actions and scheduled updates of this node and its subtree.
  virtual void cleanup();

  // Called every frame once scheduleUpdate() was asked for.
  virtual void update(float dt) {}
  // Computes the world transform, visits children with z < 0, draws itself, then the other children.
  // Invisible nodes are skipped with their subtree.
  virtual void visit(DrawContext& context, const Mat4& parentTransform);
  virtual void draw(DrawContext& context) {}

  // --- Scheduled updates (see Scheduler). Kept while the node is not yet running; they run only while
  // it is.
  void scheduleUpdate();
  void unscheduleUpdate();
  void schedule(const std::string& key, float interval, std::function<void(float)> callback);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;

  // --- Actions (see ActionManager). An action binds to this node when it is run.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  // Stops every running action with that tag.
  void stopActionsByTag(int tag);
  // The first running action with that tag, or nullptr.
  Action* getActionByTag(int tag) const;
  bool isRunningActionWithTag(int tag) const { return getActionByTag(tag) != nullptr; }
  size_t runningActionCount() const;

 protected:
  // Subclasses that keep derived colour state (vertex colours) refresh it here.
  virtual void onDisplayedColorChanged() {}

 private:
  friend class ActionManager;
  friend class Scheduler;

  struct RunningAction {
    std::unique_ptr<Action> action;
    uint64_t skipStep = 0;  // the action step it was added in; it first runs in the next one
    bool stopped = false;   // waiting to be erased after the step
  };

  void insertChild(Node* child, int localZOrder, int tag);
  void detachChild(size_t index, bool cleanup);
  void markTransformDirty() { transformDirty_ = true; }
  void updateDisplayedColor(Color3B parentColor);
  void updateDisplayedOpacity(uint8_t parentOpacity);
  Color3B parentCascadeColor() const;
  uint8_t parentCascadeOpacity() const;

  // What a sprite update writes, first: nodes start on a cache line, and with the object header these
  // fill it, so a rebuild of many sprites (an animation's parts) touches few lines per sprite.
  Vec2 position_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotationSkewX_ = 0.0f;
  float rotationSkewY_ = 0.0f;
  Color3B color_;
  Color3B displayedColor_;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool visible_ = true;
  mutable bool transformDirty_ = true;
  bool cascadeColor_ = false;
  bool cascadeOpacity_ = false;

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  bool childrenDirty_ = false;
  uint64_t arrival_ = 0;

  int tag_ = kInvalidTag;
  int localZOrder_ = 0;
  std::string name_;

  Vec2 anchor_;
  float rotationX_ = 0.0f;
  float rotationY_ = 0.0f;
  float skewX_ = 0.0f;
  float skewY_ = 0.0f;
  std::unique_ptr<Mat4> orbit_;  // rare: kept out of line

  mutable Mat4 local_;
  Mat4 world_;

  bool running_ = false;

  // Scheduler bookkeeping: entries made under an older epoch are dead (unscheduleAll is O(1)).
  uint32_t scheduleEpoch_ = 0;
  uint32_t scheduledCount_ = 0;

  // ActionManager bookkeeping: the node's place in its list of nodes with actions.
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  std::vector<RunningAction> actions_;
  size_t actionSlot_ = kNoSlot;
};

}  // namespace engine
