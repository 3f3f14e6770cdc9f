// The flow scenes' calls, written down in order as "name(arguments)" and then made as the game makes
// them, so a test sees what a scene asks for and the real managers still fill.
#pragma once

#include <string>
#include <vector>

#include "game/scene/SceneFlowCalls.h"

namespace flow_test {

// Nearly every override follows one pattern: note() writes the call down and says whether the base
// class should carry it out. An override added here should do the same, or its call will be
// missing from the order the tests compare.
class RecordingSceneFlowCalls : public moq::SceneFlowCalls {
 public:
  using Base = moq::SceneFlowCalls;

  // Several arguments are joined by a comma and a space, as in "setSystemVariateValue(3, 1)", and
  // a call without arguments ends in "()". Tests compare these strings exactly, so a change of
  // format breaks their expectations.
  std::vector<std::string> calls;
  // Calls of these names are written down but not made (the platform's, when a test has none).
  std::vector<std::string> skipped;

  // The calls written down since the last take, and a fresh start.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    // The swap hands over the strings without copying them and leaves calls empty for the next
    // take.
    taken.swap(calls);
    return taken;
  }

  void registerObjectClasses() override {
    if (note("registerObjectClasses")) Base::registerObjectClasses();
  }
  // The entry is made before the base class touches the file, so a load that fails is still in the
  // record.
  void initGameDataWithFile(const std::string& p) override {
    if (note("initGameDataWithFile", p)) Base::initGameDataWithFile(p);
  }
  void initSystemVariatesAndQuestVarWithFile(const std::string& p) override {
    if (note("initSystemVariatesAndQuestVarWithFile", p)) Base::initSystemVariatesAndQuestVarWithFile(p);
  }
  void initAIDataWithFile(const std::string& p) override {
    if (note("initAIDataWithFile", p)) Base::initAIDataWithFile(p);
  }
  void initParticleDataWithFile(const std::string& p) override {
    if (note("initParticleDataWithFile", p)) Base::initParticleDataWithFile(p);
  }
  void initSceneCommonDataWithFile(const std::string& p) override {
    if (note("initSceneCommonDataWithFile", p)) Base::initSceneCommonDataWithFile(p);
  }
  void initSoundTableWithFile(const std::string& p) override {
    if (note("initSoundTableWithFile", p)) Base::initSoundTableWithFile(p);
  }
  // When skipped, it reports success, so the calling scene carries on as if the run data had been
  // made.
  bool initRunDatas() override { return note("initRunDatas") ? Base::initRunDatas() : true; }
  void preloadAllEditorSound() override {
    if (note("preloadAllEditorSound")) Base::preloadAllEditorSound();
  }
  void initUIDataWithFile(const std::string& p) override {
    if (note("initUIDataWithFile", p)) Base::initUIDataWithFile(p);
  }
  void initUIControlDataWithFile(const std::string& p) override {
    if (note("initUIControlDataWithFile", p)) Base::initUIControlDataWithFile(p);
  }
  void installCameraFollowRule() override {
    if (note("installCameraFollowRule")) Base::installCameraFollowRule();
  }
  void registerUI() override {
    if (note("registerUI")) Base::registerUI();
  }
  void initJoyControlCount(int n) override {
    if (note("initJoyControlCount", std::to_string(n))) Base::initJoyControlCount(n);
  }
  void initButtonControlCount(int n) override {
    if (note("initButtonControlCount", std::to_string(n))) Base::initButtonControlCount(n);
  }
  // Flags are written as the words true and false, not as 1 and 0.
  void setDisplayStats(bool shown) override {
    if (note("setDisplayStats", shown ? "true" : "false")) Base::setDisplayStats(shown);
  }
  void initNodeActionDataWithFile(const std::string& p) override {
    if (note("initNodeActionDataWithFile", p)) Base::initNodeActionDataWithFile(p);
  }
  void initNodeActionCreater() override {
    if (note("initNodeActionCreater")) Base::initNodeActionCreater();
  }
  void initTeachData() override {
    if (note("initTeachData")) Base::initTeachData();
  }
  void initMultiLanguageWithFile(const std::string& p) override {
    if (note("initMultiLanguageWithFile", p)) Base::initMultiLanguageWithFile(p);
  }
  void changeLanguageByTag(const std::string& tag) override {
    if (note("changeLanguageByTag", tag)) Base::changeLanguageByTag(tag);
  }

  void setSoundQueueing(bool on) override {
    if (note("setSoundQueueing", on ? "true" : "false")) Base::setSoundQueueing(on);
  }
  void removeUnusedTextures() override {
    if (note("removeUnusedTextures")) Base::removeUnusedTextures();
  }
  // This one bypasses note(): the value goes to progressSeen, nothing is added to calls, and
  // naming it in skipped has no effect.
  void setStageLoadProgress(int progress) override {
    progressSeen.push_back(progress);
    Base::setStageLoadProgress(progress);
  }
  void clearScriptActions() override {
    if (note("clearScriptActions")) Base::clearScriptActions();
  }
  void setSystemVariateValue(int index, int value) override {
    if (note("setSystemVariateValue", std::to_string(index) + ", " + std::to_string(value)))
      Base::setSystemVariateValue(index, value);
  }
  void resetLocalLSystemVariates() override {
    if (note("resetLocalLSystemVariates")) Base::resetLocalLSystemVariates();
  }
  void clearGameObjects() override {
    if (note("clearGameObjects")) Base::clearGameObjects();
  }
  void clearMap() override {
    if (note("clearMap")) Base::clearMap();
  }
  // The answer of note() is ignored here, because the caller needs the string that only the base
  // class can supply. The call is made even when its name is in skipped.
  std::string initSceneWithSceneID(int level) override {
    note("initSceneWithSceneID", std::to_string(level));
    return Base::initSceneWithSceneID(level);
  }
  // As with the scene above, the result must come from the base class, so skipped has no effect on
  // this call.
  bool initLevelScriptWithFile(const std::string& p, int level) override {
    note("initLevelScriptWithFile", p + ", " + std::to_string(level));
    return Base::initLevelScriptWithFile(p, level);
  }
  void initMapWithFile(const std::string& p) override {
    if (note("initMapWithFile", p)) Base::initMapWithFile(p);
  }
  void resetControls() override {
    if (note("resetControls")) Base::resetControls();
  }
  void saveRunData(int type, bool now) override {
    if (note("saveRunData", std::to_string(type) + ", " + (now ? "true" : "false"))) Base::saveRunData(type, now);
  }
  void clearAllPreCreateUI() override {
    if (note("clearAllPreCreateUI")) Base::clearAllPreCreateUI();
  }

  // The scene is passed on but not written down, since a pointer would differ from run to run; the
  // entry reads "initUISystem()".
  void initUISystem(engine::Node* scene) override {
    if (note("initUISystem")) Base::initUISystem(scene);
  }
  void runWithFormByName(const std::string& name) override {
    if (note("runWithFormByName", name)) Base::runWithFormByName(name);
  }
  void showBanner(int position) override {
    if (note("showBanner", std::to_string(position))) Base::showBanner(position);
  }
  void closeBanner() override {
    if (note("closeBanner")) Base::closeBanner();
  }
  void onQuit() override {
    if (note("onQuit")) Base::onQuit();
  }
  void playMusic(const std::string& p) override {
    if (note("playMusic", p)) Base::playMusic(p);
  }
  // The state is written as its number, so the switch to the cover reads "setGameState(2)". Calls
  // made by the new scene while the base class runs come after this entry, which is the order the
  // preload test expects at frame 100.
  void setGameState(int state) override {
    if (note("setGameState", std::to_string(state))) Base::setGameState(state);
  }
  void initWhenStageStart() override {
    if (note("initWhenStageStart")) Base::initWhenStageStart();
  }
  void setReturnTarget(int target) override {
    if (note("setReturnTarget", std::to_string(target))) Base::setReturnTarget(target);
  }
  void setRequestedHubTab(int tab) override {
    if (note("setRequestedHubTab", std::to_string(tab))) Base::setRequestedHubTab(tab);
  }

  // The progress values the stage load set, in order (kept apart: one a frame would drown the calls).
  std::vector<int> progressSeen;

 private:
  // Writes the call down; true when it is to be made.
  bool note(const std::string& name, const std::string& arguments = "") {
    // Writing comes before the check for skipped names, so a skipped call still shows up in its
    // place in the order.
    calls.push_back(name + "(" + arguments + ")");
    for (const std::string& skip : skipped) {
      // The whole name must match and the arguments play no part: "showBanner" in the list holds
      // back that call for every position.
      if (skip == name) return false;
    }
    return true;
  }
};

}  // namespace flow_test
