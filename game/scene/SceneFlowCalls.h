// What the scenes of the flow (the preload, the stage load, the cover, the hub and the story) ask of the
// other subsystems, one call each, named after the call it makes. The scenes read as their step tables,
// and a test can install calls of its own that write down what is asked and in which order.
//
// The forms are reached through here too: runWithFormByName goes to the UI manager's form commands (the
// form stack), and initUISystem, clearAllPreCreateUI and registerUI to the form stack itself. When the
// form commands are taken away (a test), a form is shown by its name alone (a caption at the top of the
// scene given to initUISystem), so that one can still see where the flow is.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/text/TrueTypeLabel.h"

namespace moq {

class SceneFlowCalls {
 public:
  virtual ~SceneFlowCalls() = default;

  // --- The preload's loaders and set-ups.
  virtual void registerObjectClasses();
  virtual void initGameDataWithFile(const std::string& path);
  virtual void initSystemVariatesAndQuestVarWithFile(const std::string& path);
  virtual void initAIDataWithFile(const std::string& path);
  virtual void initParticleDataWithFile(const std::string& path);
  virtual void initSceneCommonDataWithFile(const std::string& path);
  virtual void initSoundTableWithFile(const std::string& path);
  // False when the run data could not be made.
  virtual bool initRunDatas();
  virtual void preloadAllEditorSound();
  virtual void initUIDataWithFile(const std::string& path);
  virtual void initUIControlDataWithFile(const std::string& path);
  virtual void installCameraFollowRule();
  virtual void registerUI();
  virtual void initJoyControlCount(int count);
  virtual void initButtonControlCount(int count);
  virtual void setDisplayStats(bool shown);
  virtual void initNodeActionDataWithFile(const std::string& path);
  virtual void initNodeActionCreater();
  // The tutorials ("teachData.bin", when the content has one) and their step kinds.
  virtual void initTeachData();
  virtual void initMultiLanguageWithFile(const std::string& path);
  virtual void changeLanguageByTag(const std::string& tag);
  // The language tag the account keeps ("" without run data).
  virtual std::string getStoredLanguageTag();

  // --- The stage load's resets and loaders.
  virtual void setSoundQueueing(bool queueing);
  virtual void removeUnusedTextures();
  virtual void setStageLoadProgress(int progress);
  virtual void clearScriptActions();
  virtual void setSystemVariateValue(int index, int value);
  virtual void resetLocalLSystemVariates();
  virtual void clearGameObjects();
  virtual void clearMap();
  // The level the fight driver is to load next.
  virtual int getLevelID();
  // The level's scene file name in the scene table, "" for a level it does not list.
  virtual std::string getSceneFileName(int level);
  // Reads the level's scene file and answers the name of its map.
  virtual std::string initSceneWithSceneID(int level);
  // False when the script file is there but broken.
  virtual bool initLevelScriptWithFile(const std::string& path, int level);
  virtual void initMapWithFile(const std::string& path);
  virtual void resetControls();
  virtual void saveRunData(int saveType, bool now);
  virtual void clearAllPreCreateUI();

  // --- Forms, the platform and music.
  virtual void initUISystem(engine::Node* scene);
  virtual void runWithFormByName(const std::string& name);
  virtual void showBanner(int position);
  virtual void closeBanner();
  virtual void onQuit();
  virtual void playMusic(const std::string& path);
  virtual void setGameState(int state);

  // --- The hub.
  virtual void initWhenStageStart();
  virtual int getSystemVariateValue(int index);
  // The menu the hub opens after a stage load (RDGameData::getReturnTarget; -1 without run data).
  virtual int getReturnTarget();
  virtual void setReturnTarget(int target);
  virtual void setRequestedHubTab(int tab);

  // The calls in use; until others are installed, the game's own.
  static SceneFlowCalls& get();
  // nullptr goes back to the game's own. Main thread, at start-up or in tests.
  static void install(std::shared_ptr<SceneFlowCalls> calls);

  // The caption that names the form shown while no form stack takes the commands; null when there is none.
  engine::TrueTypeLabel* getFormCaption() const { return caption_.get(); }

 private:
  engine::WeakRef<engine::Node> uiScene_;
  engine::WeakRef<engine::TrueTypeLabel> caption_;
};

}  // namespace moq
