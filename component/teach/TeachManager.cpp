/*
 * Carries one tutorial from start to end. A start attaches a fresh overlay and enters step 0; each
 * accepted completion enters the next step or ends the run, and touches and updates go to the
 * callbacks found for the step at that moment. The tutorial index, the step index and the overlay
 * change together. The run number rises at every start, end and abort, which is what makes older
 * tokens stop matching.
 */
#include "component/teach/TeachManager.h"

#include "component/teach/TeachDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"

namespace kx {

void TeachManager::registerTeachSourceTypeCallBack(int id, TeachSourceTypeCallBackData data) {
  callBacks[id] = std::move(data);
}

bool TeachManager::runTeachByIndex(int index) {
  if (index < 0 || index >= TeachDataManager::getInstance().getTeachDataCount()) return false;
  if (isTeachRunning()) {
    engine::log("TeachManager: tutorial %d asked to start while tutorial %d runs; refused", index, teachIndex);
    return false;
  }
  engine::Node* parent = layerFinder_ ? layerFinder_() : nullptr;
  if (!parent) {
    engine::Application* app = engine::Application::instance();
    parent = app ? app->runningScene() : nullptr;
  }
  if (!parent) {
    engine::log("TeachManager: tutorial %d has no scene to show its overlay on; not started", index);
    return false;
  }
  // All refusals come before the first field is changed, so a false return leaves the runner idle
  // as it was.
  engine::RefPtr<UITeachLayerBase> overlay = UITeachLayerBase::create();
  if (!overlay) return false;
  parent->addChild(overlay, kTeachLayerZOrder);
  layer = overlay;
  teachIndex = index;
  stepIndex = 0;
  // Raised before the step is entered, since its enter callback may take a token at once. From 0,
  // a first run uses 1, its end makes 2 and the next start 3, so a late token {1, 0} cannot
  // complete step 0 of the second run.
  ++run_;
  enterStep();
  return true;
}

void TeachManager::runNextTeachData() {
  if (!isTeachRunning()) return;
  // With three steps, completing step 2 makes the index 3, which is not below the count, so the
  // tutorial ends.
  ++stepIndex;
  if (stepIndex < TeachDataManager::getInstance().getTeachDataCountByIndex(teachIndex)) {
    layer->stepFrames = 0;
    enterStep();
  } else {
    setTeachEnd();
  }
}

void TeachManager::enterStep() {
  stepEndClaimed_ = false;
  const TeachSourceTypeCallBackData* set = currentCallBacks();
  if (!set) {
    // Nothing would ever complete it: a tutorial without steps ends, and a step of a source type without
    // callbacks is passed over.
    const TeachDataManager& data = TeachDataManager::getInstance();
    if (stepIndex < data.getTeachDataCountByIndex(teachIndex)) {
      engine::log("TeachManager: tutorial %d step %d is of source type %d, which has no callbacks; skipped", teachIndex,
                  stepIndex, data.getTeachDataSourceTypeByIndex(teachIndex, stepIndex));
    }
    // Posted, not called: a direct completion would come back into this method, one level deeper
    // for each skipped step, before the start had returned. For a tutorial without steps the index
    // goes from 0 to 1, which is not below 0, and it ends.
    postCompleteStep(currentStep());
    return;
  }
  // Hold the overlay: an enter that completes the step at once may end the tutorial.
  const engine::RefPtr<UITeachLayerBase> overlay = layer;
  if (set->onEnter_) set->onEnter_(overlay.get(), teachIndex, stepIndex);
}

void TeachManager::setTeachEnd() {
  if (!isTeachRunning()) return;
  teachIndex = -1;
  stepIndex = -1;
  ++run_;
  // The task takes over the reference, so the overlay outlives the callback that may be ending the
  // tutorial, and a tutorial started before the task runs keeps its own overlay in the emptied
  // field.
  engine::RefPtr<UITeachLayerBase> overlay = std::move(layer);
  layer.reset();
  engine::TaskQueue::main().post([overlay = std::move(overlay)] {
    overlay->removeFromParent();
    // The runner lives for the process, but tests start a fresh one between cases.
    if (!hasInstance()) return;
    // Read when the task runs, and copied so that the callback may set another one without
    // destroying the function being executed.
    const std::function<void()> callback = getInstance().teachEndCallBack;
    if (callback) callback();
  });
}

void TeachManager::abortTeach() {
  teachIndex = -1;
  stepIndex = -1;
  ++run_;
  if (layer) layer->removeFromParent();
  layer.reset();
}

void TeachManager::completeStep(StepToken token) {
  // Moving on changes the step and ending changes the run, so a token completes its step once.
  if (isTeachRunning() && token == currentStep()) runNextTeachData();
}

void TeachManager::postCompleteStep(StepToken token) {
  engine::TaskQueue::main().post([token] {
    if (hasInstance()) getInstance().completeStep(token);
  });
}

bool TeachManager::claimStepEnd() {
  if (!isTeachRunning() || stepEndClaimed_) return false;
  // Stays set until enterStep clears it for the next step.
  stepEndClaimed_ = true;
  return true;
}

const TeachSourceTypeCallBackData* TeachManager::currentCallBacks() const {
  const int type = TeachDataManager::getInstance().getTeachDataSourceTypeByIndex(teachIndex, stepIndex);
  if (type < 0) return nullptr;
  // The pointer handed back leads into the map; registering other ids does not move it.
  const auto found = callBacks.find(type);
  return found == callBacks.end() ? nullptr : &found->second;
}

bool TeachManager::doTouchBegan(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event) {
  // An ended overlay stays in the scene until its posted removal; its late touches stop here, as
  // do its moves, ends and updates below.
  if (overlay != layer.get()) return false;
  const TeachSourceTypeCallBackData* set = currentCallBacks();
  return set && set->onTouchBeganCallBack_ && set->onTouchBeganCallBack_(overlay, touch, event, teachIndex, stepIndex);
}

void TeachManager::doTouchMoved(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event) {
  if (overlay != layer.get()) return;
  const TeachSourceTypeCallBackData* set = currentCallBacks();
  if (set && set->onTouchMovedCallBack_) set->onTouchMovedCallBack_(overlay, touch, event, teachIndex, stepIndex);
}

void TeachManager::doTouchEnded(UITeachLayerBase* overlay, const engine::Touch& touch, engine::InputEvent& event) {
  if (overlay != layer.get()) return;
  const TeachSourceTypeCallBackData* set = currentCallBacks();
  if (set && set->onTouchEndedCallBack_) set->onTouchEndedCallBack_(overlay, touch, event, teachIndex, stepIndex);
}

void TeachManager::update(UITeachLayerBase* overlay, float seconds) {
  if (overlay != layer.get()) return;
  const TeachSourceTypeCallBackData* set = currentCallBacks();
  if (set && set->onUpdateCallBack_) set->onUpdateCallBack_(overlay, teachIndex, stepIndex, seconds);
}

}  // namespace kx
