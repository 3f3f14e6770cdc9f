// A test base for fighters: a content folder with a fighter animation, game data and placements built in
// memory, a map of 2000 x 480 pixels with the walkable band 100..400, fighters made by the registry from
// their placements, AI machines that do what a test tells them, and hooks that write down what the
// fighter rules asked of the rest of the game.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/camera/CameraManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "game/data/GameDataId.h"
#include "game/effect/GameEffectManager.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/ObjectAIMachine.h"
#include "game/skill/SkillBase.h"
#include "tests/component/editorData/AniPlayerFixture.h"
#include "tests/game/object/FightDriverFixture.h"
#include "tools/content/formats/GameDataWriter.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace fighter_test {

using content::GameDataSource;

// An AI machine whose groups do what the test says: each run calls the current group's behaviour.
class ScriptedAI : public moq::ObjectAIMachine {
 public:
  using Behaviour = std::function<void(ScriptedAI&)>;

  bool isInited() const override { return inited; }
  void run() override {
    ++groupFrames;
    ++runs;
    const auto it = behaviours.find(current);
    if (it != behaviours.end()) it->second(*this);
  }
  void changeGroup(const std::string& name) override {
    for (const ChangeGroupCall& call : calls) call(name);
    current = name;
    groupFrames = 0;
    entered.push_back(name);
  }
  std::string getCurGroupName() const override { return current; }
  int getGroupFrames() const override { return groupFrames; }
  void setContextValue(const std::string& name, int value) override { values[name] = value; }
  int getContextValue(const std::string& name, int absent) const override {
    const auto it = values.find(name);
    return it == values.end() ? absent : it->second;
  }
  void addChangeGroupCallFunc(ChangeGroupCall call) override { calls.push_back(std::move(call)); }

  bool inited = true;
  std::string current = "stand";
  int groupFrames = 1;
  int runs = 0;
  std::vector<std::string> entered;  // every group changed to, in order
  std::map<std::string, int> values;
  std::map<std::string, Behaviour> behaviours;
  std::vector<ChangeGroupCall> calls;
};

// Writes down what the fighter rules ask of the run data, the screens and the object makers.
class RecordingHooks : public moq::FighterHooks {
 public:
  std::unique_ptr<moq::ObjectAIMachine> makeAI(moq::GameObject& owner, int) override {
    auto machine = std::make_unique<ScriptedAI>();
    machines[&owner] = machine.get();
    return machine;
  }
  bool isTutorialRunning() override { return tutorial; }
  std::optional<moq::HeroFightRecord> currentHeroForFight() override { return heroRecord; }
  std::shared_ptr<moq::SkillBase> heroSkill(int number) override {
    const auto found = skills.find(number);
    return found == skills.end() ? nullptr : found->second;
  }
  int stageRecommendedAttack() override { return recommendedAttack; }
  int enemyPowerUpPercent() override { return powerUp; }
  void addGameCombo() override { ++combo; }
  int getGameComboDamage() override { return comboDamage; }
  void addLevelScore(int score) override { scores.push_back(score); }
  void addStageEarnings(int amount) override { earnings.push_back(amount); }
  void updateAchievementValue(int type, int delta) override { achievements[type] += delta; }
  void updateDailyMissionValue(int type, int delta) override { missions[type] += delta; }
  int challengeEntry() override { return challenge; }
  int heroTrialCounter() override { return trials; }
  void setChallengeCooldown(int frames) override { challengeCooldown = frames; }
  void returnToGameMainMenuUI() override { ++menus; }
  void popUpForm(const std::string& name) override { forms.push_back(name); }
  void offerAdvertBuff(std::function<void()> closed, std::function<void()> rewarded) override {
    forms.push_back("adsbuff2");
    advertClosed = std::move(closed);
    advertRewarded = std::move(rewarded);
  }
  void setControlFieldTimer(bool on, int frames) override { fieldTimers.emplace_back(on, frames); }
  int controlFieldFramesLeft() override { return fieldFramesLeft; }
  moq::ChallengeOpponent challengeOpponent() override { return opponent; }
  void clearChallengeEntry() override { ++challengeEntriesCleared; }
  void createDebris(moq::FightObject&, const moq::DebrisPart& part) override { debris.push_back(part); }
  void dropGood(moq::FightObject&, const moq::GoodDrop& drop) override { drops.push_back(drop); }
  void launchFlyers(moq::FightObject&, int set) override { flyerSets.push_back(set); }
  void createAfterImage(moq::GameObject&, int frames) override { afterImages.push_back(frames); }

  std::map<const moq::GameObject*, ScriptedAI*> machines;
  bool tutorial = false;
  std::optional<moq::HeroFightRecord> heroRecord;
  std::map<int, std::shared_ptr<moq::SkillBase>> skills;  // the hero record's skills by number
  int recommendedAttack = 0;
  int powerUp = 0;
  int combo = 0;
  int comboDamage = 0;
  std::vector<int> scores;
  std::vector<int> earnings;
  std::map<int, int> achievements;
  std::map<int, int> missions;
  int challenge = -1;
  int trials = 0;
  int challengeCooldown = 0;
  int menus = 0;
  std::vector<std::string> forms;
  std::function<void()> advertClosed;
  std::function<void()> advertRewarded;
  std::vector<std::pair<bool, int>> fieldTimers;  // (on, frames) of every countdown set
  int fieldFramesLeft = 0;
  moq::ChallengeOpponent opponent;
  int challengeEntriesCleared = 0;
  std::vector<moq::DebrisPart> debris;
  std::vector<moq::GoodDrop> drops;
  std::vector<int> flyerSets;
  std::vector<int> afterImages;
};

// Game data by type, with as many fields as a test fills; types in between stay empty.
class FightData {
 public:
  // Field kinds: 0 text, 1 integer, 2 pair; a field is an integer unless setString or setPair named it.
  void set(int type, int record, int field, int value) {
    cell(type, record, field) = GameDataSource::Value::integer(value);
  }
  void setString(int type, int record, int field, const std::string& text) {
    cell(type, record, field) = GameDataSource::Value::string(text);
    kinds_[type][field] = 0;
  }
  void setPair(int type, int record, int field, int a, int b) {
    cell(type, record, field) = GameDataSource::Value::pair(a, b);
    kinds_[type][field] = 2;
  }
  void link(int type, int record, GameDataSource::Link link) { links_[type][record].push_back(link); }

  // Loads the tables into EditorDataManager.
  void load() const {
    GameDataSource source;
    const int last = values_.empty() ? 0 : values_.rbegin()->first;
    for (int type = 0; type <= last; ++type) {
      GameDataSource::Type t;
      t.name = "type" + std::to_string(type);
      const auto found = values_.find(type);
      if (found != values_.end()) {
        int fields = 0;
        for (const auto& [record, row] : found->second)
          if (!row.empty()) fields = std::max(fields, row.rbegin()->first + 1);
        for (int field = 0; field < fields; ++field) t.fields.push_back({"f", kindOf(type, field)});
        const int records = found->second.rbegin()->first + 1;
        for (int record = 0; record < records; ++record) {
          GameDataSource::Record r;
          for (int field = 0; field < fields; ++field) r.values.push_back(valueOf(type, record, field));
          r.links = linksOf(type, record);
          t.records.push_back(r);
        }
      }
      source.types.push_back(t);
    }
    kx::InputStream in(content::writeGameData(source));
    kx::EditorDataManager::getInstance().initGameDataWithStream(in, "gamedata.bin");
  }

 private:
  GameDataSource::Value& cell(int type, int record, int field) {
    // Every record of the type gets every field, so the rows stay rectangular.
    return values_[type][record][field];
  }
  int kindOf(int type, int field) const {
    const auto t = kinds_.find(type);
    if (t == kinds_.end()) return 1;
    const auto f = t->second.find(field);
    return f == t->second.end() ? 1 : f->second;
  }
  GameDataSource::Value valueOf(int type, int record, int field) const {
    const auto& records = values_.at(type);
    const auto r = records.find(record);
    if (r != records.end()) {
      const auto f = r->second.find(field);
      if (f != r->second.end()) return f->second;
    }
    const int kind = kindOf(type, field);
    if (kind == 0) return GameDataSource::Value::string("");
    return kind == 2 ? GameDataSource::Value::pair(-1, -1) : GameDataSource::Value::integer(0);
  }
  std::vector<GameDataSource::Link> linksOf(int type, int record) const {
    const auto t = links_.find(type);
    if (t == links_.end()) return {};
    const auto r = t->second.find(record);
    return r == t->second.end() ? std::vector<GameDataSource::Link>() : r->second;
  }

  std::map<int, std::map<int, std::map<int, GameDataSource::Value>>> values_;
  std::map<int, std::map<int, int>> kinds_;
  std::map<int, std::map<int, std::vector<GameDataSource::Link>>> links_;
};

// A placement of the level's scene data.
struct Placement {
  int classIndex = 0;  // into the level's class names
  int dataType = moq::FightObject::kEnemyDataType;
  int dataIndex = 0;
  engine::Vec2 at{500, 250};
  int flags = 0x10;  // shown at start
  int action = 0;
  engine::Rect activation{400, 150, 200, 200};  // absolute, as the editor stores it
  // Extra values: face right, no field, no entrance, activate at once, no delay, nothing watched,
  // 0 percent, ordinary kind, unscaled, no key object.
  std::array<int, 10> ex{1, -1, -1, 5, 0, -1, 0, 0, 100, 0};
};

// Action ids of the fighter animation.
enum FighterAction : int { Stand = 0, Die = 1, Jump = 2 };

inline content::ActorFile fighterAnimation() {
  content::ActorFile file;
  file.addImage("fighter.png");
  file.addClip(0, 0, 0, 8, 8);
  const int body = file.addCollisionBox(-20, -100, 20, 0);
  const int none = file.addAttackBox(0, 0, -1, 0);
  content::ActorFile::Part part;
  file.addFrame({part}, body, none);
  file.addAction({ani_test::entry(10)});
  file.addAction({ani_test::entry(3), ani_test::entry(3)});
  content::ActorFile::Entry jump = ani_test::entry(5);
  jump.custom = {{0, -80}, {1, 20}};
  file.addAction({jump});
  return file;
}

// The fighter animation with an attack as action 3: every entry shows the frame with the attack box
// (0, -80) to (60, -40) in front of the feet, so that it meets the collision box of a fighter up to
// 80 pixels ahead.
enum StrikerAction : int { Attack = 3 };

inline content::ActorFile strikerAnimation(std::vector<content::ActorFile::Entry> attack) {
  content::ActorFile file = fighterAnimation();
  const int body = 0;
  const int blade = file.addAttackBox(0, -80, 60, -40);
  content::ActorFile::Part part;
  const int frame = file.addFrame({part}, body, blade);
  for (content::ActorFile::Entry& e : attack) e.frame = frame;
  file.addAction(attack);
  return file;
}

inline content::ActorFile::Entry keyEntry(int duration, std::array<int, 4> base,
                                          std::vector<std::pair<int, int>> custom = {},
                                          std::vector<content::ActorFile::Zone> zones = {}) {
  content::ActorFile::Entry e = ani_test::entry(duration);
  e.base = base;
  e.custom = std::move(custom);
  e.zones = std::move(zones);
  return e;
}

class FighterFixture : public ani_test::AniPlayerFixture {
 protected:
  FighterFixture() {
    hooks_ = std::make_shared<RecordingHooks>();
    moq::FighterHooks::install(hooks_);
    resetManagers();
    engine::Random::game().setSeed(1);
    addAnimation("fighter", fighterAnimation());
    addPicture("fighter.png", 8, 8);
    addPicture("shadow.png", 8, 4);
    setScenes({"fighter"});
    setUpLevel();
  }
  ~FighterFixture() override {
    engine::TaskQueue::main().clear();
    scene().removeAllChildren();
    resetManagers();
    moq::FighterHooks::install(nullptr);
    engine::Random::game().clearForced();
  }

  // The map, the walkable band and the registry's root and classes.
  void setUpLevel() {
    kx::MapManager& map = kx::MapManager::getInstance();
    map.loaded = true;
    map.widthInPixels = 2000;
    map.heightInPixels = 480;
    moq::GameManager::getInstance().minDepth = 100;
    moq::GameManager::getInstance().maxDepth = 400;
    kx::GameObjectManager::getInstance().setRootNode(&scene());
    moq::GameObject::registerObjectClasses(kx::GameObjectManager::getInstance());
  }
  // Starts over with an empty level, for a table of cases in one test. The game data stays as set.
  void freshLevel() {
    engine::TaskQueue::main().clear();
    scene().removeAllChildren();
    resetManagers();
    setUpLevel();
  }

  static void resetManagers() {
    moq::GameEffectManager::resetInstance();
    moq::GameManager::resetInstance();
    kx::GameObjectManager::resetInstance();
    kx::CameraManager::resetInstance();
    kx::MapManager::resetInstance();
    kx::SceneDataManager::resetInstance();
  }

  // Loads the game data and the placements, and lets the registry make the level's objects; the
  // fighters are answered by actor id (their index in the list).
  // Class i of the level is made by the registry's class AI id classAIIDs[i] (0, fighters, when not given).
  std::vector<engine::RefPtr<moq::FightObject>> makeLevel(const std::vector<Placement>& placements,
                                                          const std::vector<std::string>& classes = {"fighter"},
                                                          const std::vector<int>& classAIIDs = {}) {
    data_.load();
    content::SceneFileSource scene;
    for (size_t i = 0; i < classes.size(); ++i)
      scene.classes.push_back({i < classAIIDs.size() ? classAIIDs[i] : 0, 0, 0, classes[i]});
    for (const Placement& p : placements) {
      std::vector<int16_t> info(24, 0);
      info[1] = static_cast<int16_t>(p.classIndex);
      info[2] = static_cast<int16_t>(p.flags);
      info[6] = static_cast<int16_t>(p.action);
      info[7] = static_cast<int16_t>(p.at.x);
      info[8] = static_cast<int16_t>(p.at.y);
      info[9] = static_cast<int16_t>(p.activation.minX());
      info[10] = static_cast<int16_t>(p.activation.minY());
      info[11] = static_cast<int16_t>(p.activation.maxX());
      info[12] = static_cast<int16_t>(p.activation.maxY());
      info[13] = static_cast<int16_t>(p.dataIndex);
      for (size_t i = 0; i < p.ex.size(); ++i) info[14 + i] = static_cast<int16_t>(p.ex[i]);
      scene.actors.push_back({{}, 0, info, p.dataType});
    }
    kx::InputStream in(content::writeSceneFile(scene));
    kx::SceneDataManager::getInstance().initWithSceneStream(in, "Scene/test.sc");
    kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
    objects.createAndAddAllSceneGameObejctToSceneNode();
    std::vector<engine::RefPtr<moq::FightObject>> fighters;
    for (size_t i = 0; i < placements.size(); ++i)
      fighters.emplace_back(dynamic_cast<moq::FightObject*>(objects.getSrcObjectByActorID(static_cast<int>(i))));
    return fighters;
  }
  engine::RefPtr<moq::FightObject> makeFighter(const Placement& placement = {}) { return makeLevel({placement})[0]; }

  // An enemy row of the game data (type 2): hit points, attack, defence, block, armour, AI id.
  void enemyRow(int row, int hp, int atk = 0, int def = 0, int block = 0, int armor = 0) {
    data_.set(moq::GDT_FightObject, row, 1, hp);
    data_.set(moq::GDT_FightObject, row, 2, atk);
    data_.set(moq::GDT_FightObject, row, 3, def);
    data_.set(moq::GDT_FightObject, row, 6, block);
    data_.set(moq::GDT_FightObject, row, 7, armor);
    data_.set(moq::GDT_FightObject, row, 15, 0);
  }
  // A hero record with the given hit points and attack, nothing else.
  moq::HeroFightRecord& heroRecord(float hp = 500, float atk = 100) {
    moq::HeroFightRecord record;
    record.hp = record.maxHp = hp;
    record.atk = atk;
    record.animation = kx::AnimationID(0, Stand, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
    hooks_->heroRecord = record;
    return *hooks_->heroRecord;
  }

  // Runs the fight driver's frame after the objects made so far, as the fight scene does.
  void startDriver() {
    driverNode_ = engine::makeRef<fight_test::DriverNode>();
    scene().addChild(driverNode_);
    driverNode_->scheduleUpdate();
  }

  // A plain picture at a path of the content folder (not under vfs/).
  void addPictureAt(const std::string& path, int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width * height * 4), 255);
    dir().write(path, image.encodePng());
  }

  ScriptedAI& ai(const moq::FightObject& fighter) { return *hooks_->machines.at(&fighter); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  std::shared_ptr<RecordingHooks> hooks_;
  FightData data_;
  engine::RefPtr<fight_test::DriverNode> driverNode_;
};

}  // namespace fighter_test
