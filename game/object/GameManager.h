// The fight driver. It knows the level to load next, the hero, the current boss and the key objects
// (whose deaths win the level), the walkable depth band, the slow motion, the pauses, the queue of
// stage-script actions with the walks and animation changes the scripts ask for, and the screen
// overlays: the black fade layer, the cinematic bars and the level-end effect. The fight and hub scenes
// run doLogic once per frame, after the objects have updated.
//
// Two kinds of pause. The fight pause (isPaused: level end, advert offer, protection freeze, a form a
// script pops up) stops every object update and the driver's own logic; it is a set of reasons, so a
// pause that ends never lifts another one still running. The script pause (getScriptPause: a dialog, a
// walk, an animation change, a tutorial, the script delay) holds the queue and the fighters' AI.
//
// Objects are held weakly: a hero, boss or key object that leaves with its level is simply gone.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "component/common/SingletonT.h"
#include "component/object/BaseObject.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/script/DialogInfo.h"
#include "game/script/ScriptActionBase.h"

namespace moq {

class FightObject;

// A script-driven walk of a placed object to a target point, speed pixels per frame (8 below 1).
struct MovingObjData {
  int32_t actorID = 0;
  float targetX = 0.0f;
  float targetDepth = 0.0f;
  int32_t speed = 0;
};

// A script-driven animation change. Mode 1 plays the action once and forgets it; mode 0 plays it once
// and then loops the end action. The last three values are the script's own and not read here.
struct ObjChangeActionData {
  bool started = false;
  bool mode = false;
  int32_t actorID = 0;
  int32_t actionID = 0;
  int32_t endActionID = 0;
  int32_t fifthValue = 0;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
};

class GameManager : public kx::SingletonT<GameManager> {
 public:
  using ScriptAction = std::shared_ptr<scriptAction::ScriptActionBase>;

  enum PauseReason : int32_t {
    PauseLevelEnd = 0,
    PauseProtection = 1,
    PauseAdvertOffer = 2,
    PauseScriptForm = 3,
  };

  static constexpr int kDefaultWalkSpeed = 8;

  // --- Level and scene start.
  // The level the next stage load reads, and where and how the hero enters ((0, 0) keeps its placement).
  void initNewLevelInfo(int levelID, engine::Vec2 entryPosition, int entryDir);
  // A fight or hub scene starts: the depth band, the standing zoom (game data 0, 0, 2, in percent), and
  // a clean slate for everything that belonged to the scene before (shake, key objects, fight over, hero,
  // boss, script hold and delay, walks, animation changes, pauses).
  void initWhenSceneCreate();
  // The walkable depth band from column 0 of the map's physics grid: from below the first walkable row
  // to the top of the last one. No walkable row gives the whole map height; a band that comes out
  // inverted (a single walkable row) is turned round.
  void initSceneCanMoveYPos();
  // The stage load lets go of the level that is left: its hero, boss and key objects, and the script
  // actions still waiting.
  void forgetLevel();

  // --- The frame.
  // Shake count-down; then, unless paused: slow motion, scripts, walks, animation changes, script delay.
  // The flag is passed by both scenes and changes nothing here.
  void doLogic(bool inStage);

  // --- Pauses.
  // Each call holds the fight once for the reason; resume lets go of one hold. pauseTag is -1 while any
  // hold remains, 0 once none does.
  void pause(PauseReason reason);
  void resume(PauseReason reason);
  bool isPaused() const { return !pauseReasons.empty(); }
  // True while the fighters' AI must stand: the script pause, or script actions waiting.
  bool isNeedAIPause() const;
  // The scripts are held: script hold, walks, animation changes, a tutorial or the script delay.
  bool getScriptPause() const;

  // --- Scripts.
  void addScriptAction(ScriptAction action) { scriptActions.push_back(std::move(action)); }
  void addMovingData(const MovingObjData& data) { movingObjs.push_back(data); }
  void addObjChangeActionData(const ObjChangeActionData& data) { objChangeActions.push_back(data); }

  // --- Slow motion. Ignored while one runs (frames left above 0) and for frames below 1, which would
  // never count down to the end. Everything but objects of the spared data type moves at scale.
  void setSlowMotion(int sparedDataType, int frames, float scale);
  bool isSlowMotionRunning() const { return slowMotionFrames > 0; }

  // --- Screen overlays (the fight scene sets the layers).
  // Opacity 0 fades the black layer out over the seconds and hides it; any other opacity shows it and
  // fades it to that opacity.
  void setSceneTopLayerOpcity(uint8_t opacity, int seconds);
  // Puts the cinematic bars closed, then opens them to the percent.
  void setOpenScreenEffect(int percent);
  // Moves the bars over 1 s so that they cover the percent of the screen height: 100 covers it, 0
  // clears it.
  void setCloseSceenEffect(int percent);
  // Stored; once both are non-zero the camera shakes at random with them.
  void setScreenRandomShakeTime(int frames);
  void setScreenRandomShakeValue(int value);

  // --- Fighters and the end of the level.
  void setHero(FightObject* fighter);
  FightObject* getHero() const { return hero.get(); }
  void setBoss(FightObject* fighter);
  FightObject* getBoss() const { return boss.get(); }
  void registKeyObject(kx::BaseObject* object);
  // True when the object was a key object.
  bool unRegistKeyObject(kx::BaseObject* object);
  // Key objects still alive.
  size_t keyObjectCount();
  // A blow killed the target: it stops being a key object, and when it was the last one, or the target
  // is the challenger, the level is won (every other fighter falls, and on the next main-thread turn the
  // level-end effect plays at the hit point, in screen coordinates). True when the level was won.
  bool onLethalBlow(kx::BaseObject* target, engine::Vec2 hitPoint);
  // The fight is decided: no new fighter activates, and every active fighter but the hero falls.
  void setAllSceneObjectDie();
  // The win: a sound, the red flash with four light bursts at the point, the zoom echo of the world on
  // the hero, and the fight paused for 2.3 s (when the echo closes).
  void showLevelEndEffect(engine::Vec2 point);

  int32_t minDepth = 0;
  int32_t maxDepth = 0;
  engine::WeakRef<FightObject> hero;
  engine::WeakRef<FightObject> boss;
  int32_t slowMotionFrames = -1;
  int32_t slowMotionSpared = 0;
  float slowMotionScale = 1.0f;
  bool scriptHold = false;
  std::deque<ScriptAction> scriptActions;
  std::vector<MovingObjData> movingObjs;
  std::vector<ObjChangeActionData> objChangeActions;
  int32_t scriptDelay = 0;
  scriptAction::DialogInfo dialogInfo;
  bool dialogWaiting = false;
  int32_t levelID = 0;
  engine::Vec2 entryPosition;
  int32_t entryDir = 0;
  engine::WeakRef<engine::Node> fadeLayer;
  engine::WeakRef<engine::Node> topBar;
  engine::WeakRef<engine::Node> bottomBar;
  int32_t shakeFrames = 0;
  int32_t shakeValue = 0;
  std::multiset<PauseReason> pauseReasons;
  int32_t pauseTag = 0;
  // By creation serial, so that going through them is the same on every run.
  std::map<uint64_t, engine::WeakRef<kx::BaseObject>> keyObjects;
  bool fightOver = false;
  engine::WeakRef<engine::Node> dialogForm;

 private:
  friend class kx::SingletonT<GameManager>;
  GameManager() = default;

  void pausesChanged();
  void doScriptLogic();
  void showDialogLine();
  void doMovingObjDataLogic();
  void doObjChangeActionDataLogic();
  void popIfFront(const ScriptAction& action);
  void startRandomShakeWhenSet();
};

}  // namespace moq
