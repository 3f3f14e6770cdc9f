// The tutorial runner: one tutorial at a time. It puts the overlay (UITeachLayerBase) on the UI's
// tutorial layer, keeps the current tutorial and step, and hands the overlay's touches and frame updates
// to the callbacks registered for the current step's source type. The game registers those callbacks
// (RuntimeConfigManager::registerTeachType); the stage script's tutorial action starts a tutorial with
// runTeachByIndex.
//
// A step ends by calling completeStep with the token it was given at its start. Completions are often
// posted to the main thread's next turn, and a step may finish by a touch and by its own frame count in
// the same frame; a token names one step of one run, so a completion that comes late, twice or after the
// tutorial was ended or aborted does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "component/common/SingletonT.h"
#include "component/teach/UITeachLayerBase.h"
#include "engine/core/Input.h"

namespace kx {

// One set of callbacks for one source type. Each gets the overlay and the current tutorial and step.
struct TeachSourceTypeCallBackData {
  using TouchBegan = std::function<bool(UITeachLayerBase*, const engine::Touch&, engine::InputEvent&, int, int)>;
  using TouchCall = std::function<void(UITeachLayerBase*, const engine::Touch&, engine::InputEvent&, int, int)>;
  using Update = std::function<void(UITeachLayerBase*, int, int, float)>;
  using Enter = std::function<void(UITeachLayerBase*, int, int)>;

  int sourceType = -1;
  // Answers whether the overlay claims the touch.
  TouchBegan onTouchBeganCallBack_ = [](UITeachLayerBase*, const engine::Touch&, engine::InputEvent&, int, int) {
    return true;
  };
  TouchCall onTouchMovedCallBack_;
  TouchCall onTouchEndedCallBack_;
  Update onUpdateCallBack_;
  Enter onEnter_;
};

class TeachManager : public SingletonT<TeachManager> {
 public:
  // Where the overlay goes when the UI has no tutorial layer: the running scene, at this draw order.
  static constexpr int kTeachLayerZOrder = 102;

  // Names one step of one run of a tutorial.
  struct StepToken {
    uint64_t run = 0;
    int step = -1;
    bool operator==(const StepToken&) const = default;
  };

  // Files the set under `id`, replacing an earlier one.
  void registerTeachSourceTypeCallBack(int id, TeachSourceTypeCallBackData data);
  bool hasTeachSourceTypeCallBack(int id) const { return callBacks.count(id) != 0; }

  // Starts tutorial `index` at step 0 on a new overlay; true when it started. Nothing happens (false,
  // logged) while another tutorial runs, without a layer to show the overlay on, or for an index
  // outside the tutorials.
  bool runTeachByIndex(int index);
  // The next step, or the end of the tutorial after the last one. Nothing while no tutorial runs.
  void runNextTeachData();
  // Back to idle at once; the overlay leaves its parent on the main thread's next turn, and then the
  // end callback runs. Nothing while no tutorial runs.
  void setTeachEnd();
  // Back to idle without the end callback, the overlay taken away now: a new stage is loading and the
  // old scene goes with its overlay.
  void abortTeach();
  bool isTeachRunning() const { return teachIndex >= 0; }

  // --- Steps finishing.
  StepToken currentStep() const { return {run_, stepIndex}; }
  // Moves on when the token names the current step; otherwise (the step completed already, the
  // tutorial ended or another one runs) nothing.
  void completeStep(StepToken token);
  // The same on the main thread's next turn.
  void postCompleteStep(StepToken token);
  // For a step that starts its ending from an update that keeps coming (a wait that fades the mask out
  // first): true for the first call in the current step only.
  bool claimStepEnd();

  // --- The overlay's touches and updates, for the current step's source type.
  // False (the touch is not claimed) when no callbacks are registered for it.
  bool doTouchBegan(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event);
  void doTouchMoved(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event);
  void doTouchEnded(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event);
  void update(UITeachLayerBase* overlay, float seconds);

  // Run once after each tutorial that ended (not one aborted), once its overlay has gone.
  void setTeachEndCallBack(std::function<void()> callback) { teachEndCallBack = std::move(callback); }
  // The UI's tutorial layer; null (or no finder) puts the overlay on the running scene.
  void setTeachLayerFinder(std::function<engine::Node*()> finder) { layerFinder_ = std::move(finder); }

  UITeachLayerBase* getLayer() const { return layer.get(); }
  int getTeachIndex() const { return teachIndex; }
  int getStepIndex() const { return stepIndex; }

 private:
  friend class SingletonT<TeachManager>;
  TeachManager() = default;

  // The callbacks of the current step's source type, or null.
  const TeachSourceTypeCallBackData* currentCallBacks() const;
  // Calls the step's enter. A step of a source type without callbacks would never end, so it is logged
  // and completes on the next turn; so does the first "step" of a tutorial without steps.
  void enterStep();

  int teachIndex = -1;
  int stepIndex = -1;
  std::map<int, TeachSourceTypeCallBackData> callBacks;
  engine::RefPtr<UITeachLayerBase> layer;
  std::function<void()> teachEndCallBack;
  std::function<engine::Node*()> layerFinder_;
  uint64_t run_ = 0;
  bool stepEndClaimed_ = false;
};

}  // namespace kx
