// The overlay of a running tutorial: a full-screen layer that takes touches before anything below it
// and owns the darkening mask with its cut-outs. It forwards its touches and its frame updates to the
// tutorial runner, which hands them to the current step.
//
// The mask (tag 10) lives in `clipper`, an inverted clipping node: it is drawn everywhere except where
// a picture in `stencil` (tags 11 and 12) is more opaque than the alpha threshold, so each cut-out
// punches a hole of its shape into the darkening. The pointer (tag 13) and the text bubble (tag 14) hang
// from the overlay itself. The steps make and retire those nodes; the overlay only holds the frame.
//
// It is a control of the UI, named form "_teach", element "_teach", with its own one-by-one touch
// listener. Swallowing starts on: a step turns it off while a touch should also reach the controls below
// (the joystick a tutorial points at).
#pragma once

#include "component/common/CreateT.h"
#include "component/ui/UIBase.h"
#include "engine/core/Input.h"
#include "engine/render/StencilClip.h"

namespace kx {

class UITeachLayerBase : public CreateT<UITeachLayerBase, UIBase> {
 public:
  static constexpr const char* kElementName = "_teach";
  static constexpr float kInitialAlphaThreshold = 0.5f;
  // Tags of the nodes the steps make.
  static constexpr int kMaskTag = 10;
  static constexpr int kFirstCutOutTag = 11;
  static constexpr int kSecondCutOutTag = 12;
  static constexpr int kPointerTag = 13;
  static constexpr int kTextBubbleTag = 14;

  bool init() override;

  // Whether a touch the overlay claims reaches no listener below it (UIBase::setSwallowTouches). Read
  // after each touch call, so a step may change it while it handles a touch, for that touch.

  // The step's own touch lock: a step sets it when a touch must not count (it began outside the target,
  // the drag left its areas).
  void setTouchCallBackLocked(bool locked) { touchCallBackLocked = locked; }
  bool isTouchCallBackLocked() const { return touchCallBackLocked; }

  // The runner's update of the step first, then one more frame counted.
  void update(float seconds) override;

  virtual bool onTouchBegan(const engine::Touch& touch, engine::InputEvent& event);
  virtual void onTouchMoved(const engine::Touch& touch, engine::InputEvent& event);
  virtual void onTouchEnded(const engine::Touch& touch, engine::InputEvent& event);

  engine::Node* getStencil() const { return stencil.get(); }
  engine::StencilClip* getClipper() const { return clipper.get(); }
  // The mask, once a step has made it; null before.
  engine::Node* getMask() const { return clipper ? clipper->getChildByTag(kMaskTag) : nullptr; }

  // Frames spent in the current step: 0 in the first update after the step began (1 when the step began
  // inside an update, after this overlay's own).
  int stepFrames = 0;

 protected:
  engine::RefPtr<engine::Node> stencil;
  engine::RefPtr<engine::StencilClip> clipper;
  bool touchCallBackLocked = false;
};

}  // namespace kx
