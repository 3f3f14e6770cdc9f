// One step of the running tutorial as the source-type callbacks see it: its values by element position,
// read from the tutorial data, and the operations every kind of step is made of: the mask, a cut-out,
// the text bubble, the pointer, retiring what a step showed, and completing the step.
//
// Rectangles and points of steps are in design units with the origin at the top left, as a touch's
// location in the view; what goes to the scene graph is flipped (Tools::ConvertPointToGL).
//
// A step completes through the token it had when the callback was called, so a completion that arrives
// after the step has already moved on does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/teach/TeachManager.h"
#include "component/teach/UITeachLayerBase.h"
#include "engine/core/Geometry.h"
#include "engine/core/actions/Action.h"

namespace moq {

class TeachStep {
 public:
  TeachStep(kx::UITeachLayerBase* overlay, int teach, int step);

  kx::UITeachLayerBase& overlay() const { return *overlay_; }

  // --- Values of the step by element position (the tutorial data's defaults when missing).
  int integer(int element) const;
  const std::string& text(int element) const;
  float real(int element) const;
  engine::Rect rect(int element) const;
  engine::Vec2 point(int element) const;
  int list(int element) const;
  int action(int element) const;
  const std::vector<int>& pair(int element) const;

  // The step's touch lock and the overlay's swallowing together.
  void setLocked(bool locked, bool swallow) const;

  // --- What steps show.
  // How a step that points at areas of the screen starts: touches locked until one counts, the cut-outs'
  // alpha threshold from the float element, and, when the list choice `showElement` is 1, the mask at the
  // opacity of the int element. True when the mask shows, so the step cuts its areas out of it.
  bool beginHighlight(int showElement, int opacityElement, int alphaElement) const;
  // The mask at this opacity (the low 8 bits), made the first time: an opaque black layer over the window.
  void showMask(int opacity) const;
  // The mask as it is, or made with full opacity.
  engine::Node* takeOrMakeMask() const;
  // A picture scaled onto the area, in the stencil under `tag`, so it cuts its shape out of the mask; the
  // node action `enterAction` runs on it when it is 0 or more. A missing picture is logged and skipped.
  void cutOut(const std::string& picture, engine::Rect area, int tag, int enterAction) const;
  // The text bubble of the eight elements from `first`: shown?, text, area, picture, cap-inset origin and
  // size, padding, font size, enter action.
  void textBubble(int first) const;
  // The pointer animation of the pair element at the area's centre plus the offset element, with the enter
  // action of `actionElement`. Null when the pair names no animation.
  engine::Node* pointer(int pairElement, engine::Rect area, int offsetElement, int actionElement) const;
  // Takes the node of `tag` off the screen: through the exit action and then away, or away on the next
  // turn when the action runs nothing. Its tag goes at once, so the next step's nodes do not meet it.
  void retire(int tag, int exitAction) const;

  // --- Ending the step.
  // On the main thread's next turn.
  void complete() const;
  void completeNow() const;
  // Runs the node action on the node, then completes the step. An action that runs nothing (a negative
  // id, one the action data lacks) completes the step on the next turn instead of never.
  void runThenComplete(engine::Node* node, int actionId) const;

  // The centre of a design rectangle as a scene position.
  static engine::Vec2 sceneCentre(engine::Rect area);

 private:
  engine::Node* tagged(int tag) const;

  kx::UITeachLayerBase* overlay_;
  int teach_;
  int step_;
  kx::TeachManager::StepToken token_;
};

// Runs node action `actionId` on the node followed by `then` in one sequence. False, running nothing (not
// even `then`), when the id gives no action.
bool runNodeActionThen(engine::Node* node, int actionId, std::unique_ptr<engine::Action> then);

}  // namespace moq
