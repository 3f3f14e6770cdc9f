// The zoom echo that ends a won stage: a still of the world is copied several times, each copy scaled a
// little more around a focus point (an object or a screen offset); the copies appear one after another,
// hold while they follow the live picture, fade away from the outermost in, and close. One run at a time;
// a run asked for while another is under way is refused.
//
// The copies and the invisible driver node whose endless action runs the effect once a frame belong to the
// scene of the run; reset() (every stage load) lets go of them and of everything aimed at that scene.
// Without a renderer the still is never drawn, but the phases run all the same.
#pragma once

#include <cstdint>
#include <vector>

#include "component/common/SingletonT.h"
#include "component/object/BaseObject.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/ImageNode.h"
#include "engine/render/RenderTextureNode.h"

namespace moq {

class GameEffectManager : public kx::SingletonT<GameEffectManager> {
 public:
  enum Phase : int32_t { Appear = 0, Hold = 1, Fade = 2, Close = 3, Idle = 4 };

  // Starts a run (ignored unless idle): `copies` copies, copy i scaled 1 + scaleStep x (i + 1); they
  // appear over appearFrames steps, hold for holdFrames frames and fade over fadeFrames steps, a step every
  // max(interval, 2) frames (every frame for an interval of 0). The copies go on `parent` (the running
  // scene when it is none or gone) at zOrder, on the main thread's next turn. The float is not read.
  void showSceneBlurEffect(int copies, int appearFrames, int appearInterval, float scaleStep, int holdFrames,
                           int fadeFrames, int fadeInterval, float unused, int zOrder, engine::Node* parent);
  // The echo centres on the object; `capture` is what the still shows (none: the world root).
  void setBlurEffectToObj(kx::BaseObject* object, engine::Node* capture);
  // The echo centres on a fixed offset from the screen centre; a given node replaces what the still shows.
  void setBlurEffectToScreenPoint(engine::Vec2 point, engine::Node* capture);
  // The echo of a won stage: centred on the object, the still of `world`, 10 copies 0.04 apart that appear
  // over 60 steps every other frame, hold 120 frames and fade over 60 steps, just behind the objects of
  // `world` (z-order -2).
  void showLevelEndEcho(kx::BaseObject* focus, engine::Node* world);
  // One frame of the run (the driver calls it).
  void showScreenBlurEffect();
  // The copies go at the next frame.
  void closeScreenBlurEffect() { phase = Close; }
  // Lets go of the still, the copies, the driver and what the echo was aimed at; idle.
  void reset();

  bool isIdle() const { return phase == Idle; }
  // The scale of copy i (from 0).
  static float copyScale(float scaleStep, int index) { return 1.0f + scaleStep * static_cast<float>(index + 1); }
  // How much opacity the k-th visible copy from the outermost (k from 1) loses per fade step.
  static int fadeLoss(int fadeFrames, int copies, int k);

  engine::WeakRef<engine::Node> captureNode;
  int32_t phase = Idle;
  engine::RefPtr<engine::Node> driver;
  engine::WeakRef<kx::BaseObject> focusObject;
  engine::Vec2 focusPoint{-1.0f, -1.0f};
  int32_t copies = 0;
  int32_t appearFrames = 0;
  int32_t appearInterval = 0;
  float scaleStep = 0.0f;
  int32_t holdFrames = 0;
  int32_t fadeFrames = 0;
  int32_t fadeInterval = 0;
  int32_t frameCounter = 0;
  int32_t intervalCounter = 0;
  engine::RefPtr<engine::RenderTextureNode> renderTarget;
  std::vector<engine::RefPtr<engine::ImageNode>> copySprites;
  bool stillTaken = false;

 private:
  friend class kx::SingletonT<GameEffectManager>;
  GameEffectManager() = default;

  // A target of the design size, made again when the renderer it was made with is gone.
  void ensureRenderTarget();
  // The capture node drawn into the target, with the copies hidden so they never sample the picture
  // being drawn.
  void drawStill();
  // True when this frame makes a step of the phase, with the phase's interval.
  bool stepDue(int interval);
  // The focus offset of this frame; false while there is none.
  bool focusOffset(engine::Vec2& offset) const;
  void place(engine::ImageNode& copy, int index, engine::Vec2 offset) const;
  void hideCopies();
  void doAppear(engine::Vec2 offset);
  void doHold(engine::Vec2 offset);
  void doFade(engine::Vec2 offset);
  int shownCopies() const;

  engine::WeakRef<engine::Node> parent_;
  int32_t zOrder_ = 0;
};

}  // namespace moq
