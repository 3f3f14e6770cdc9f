#include "game/object/MixInObject.h"

#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "game/data/GameDataId.h"
#include "game/object/AfterImage.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

// Placement flags: shown, and in others' way.
constexpr int kChallengerFlags = 0x12;
// Columns of a row of the challenge table (type 29): a list whose second value is the hero it looks like,
// and the AI type it fights with.
constexpr int kOpponentHeroColumn = 0;
constexpr int kOpponentAIColumn = 1;
// Columns of the hero row (type 1).
constexpr int kHeroBaseValueColumn = 1;
constexpr int kHeroMaxHpColumn = 2;
constexpr int kHeroAtkColumn = 4;
constexpr int kHeroDefColumn = 5;
constexpr int kHeroCritRateColumn = 6;
constexpr int kHeroCritDamageColumn = 7;
constexpr int kHeroHitEffectColumn = 9;  // a list; its second value is the row of the hit-effect table
constexpr int kHeroValue14Column = 10;
constexpr int kHeroValue15Column = 11;
constexpr int kHeroPropertyCostColumn = 20;  // a list; its second value is the row of table 14
constexpr int kHeroAnimationColumn = 36;
// Base properties of table 14, five columns each; the value per level is the third.
enum StoredLevel : size_t { SL_Hp = 0, SL_Atk = 1, SL_CritRate = 2, SL_CritDamage = 3 };
constexpr int kPropertyHp = 0;
constexpr int kPropertyAtk = 3;
constexpr int kPropertyCritRate = 4;
constexpr int kPropertyCritDamage = 5;
constexpr int kPropertyColumns = 5;
// Skill points: none to spend, and never short of them.
constexpr float kSkillPointsMax = 100000.0f;
// The end animation: a two-value animation id in record 7 of the number lists.
constexpr int kEndAnimationRecord = 7;
constexpr int kNameZOrder = 1000;
constexpr const char* kNameFont = "fonts/arial.ttf";
constexpr float kNameFontSize = 15.0f;
constexpr float kNameLift = 30.0f;

const kx::EditorDataManager& gameData() {
  return kx::EditorDataManager::getInstance();
}

// The second value of a list field, or -1.
int secondOf(int type, int record, int field) {
  const std::vector<int>& list = gameData().getVector(type, record, field);
  return list.size() >= 2 ? list[1] : -1;
}

engine::Node* uiLayer() {
  if (engine::Node* layer = kx::UIManager::getInstance().getFormLayer()) return layer;
  engine::Application* app = engine::Application::instance();
  return app ? app->runningScene() : nullptr;
}

}  // namespace

engine::RefPtr<MixInObject> MixInObject::enter() {
  engine::Node* root = kx::GameObjectManager::getInstance().getRootNode();
  if (!root) return nullptr;
  engine::RefPtr<MixInObject> challenger = create();
  challenger->initAfterCreate();
  const engine::WeakRef<engine::Node> world(root);
  engine::TaskQueue::main().post([challenger, world] {
    engine::Node* node = world.get();
    if (node && !challenger->dead) node->addChild(challenger);
  });
  return challenger;
}

void MixInObject::initAfterCreate() {
  setUp();
  GameObject::initAfterCreate();
  if (aniPlayer) {
    aniPlayer->setOpacity(0);
    aniPlayer->runAction(engine::fadeIn(kFadeInSeconds));
  }
  refreshObjProperty();
  initAI();
  initStatusAndBoxes();
  initName();
  // Active from the start: blows go through the active objects, and a challenger outside them could
  // never be struck.
  activated = true;
  setVisible(true);
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  objects.registerActivedGameObject(this);
  if (isObstacle()) objects.registerCollidableGameObject(this);
}

void MixInObject::setUp() {
  actorID = kChallengerActorID;
  const ChallengeOpponent entry = FighterHooks::get().challengeOpponent();
  if (entry.row >= 0) {
    challengeRow = entry.row;
    levels = entry.levels;
    name = entry.name;
    heroIndex = std::max(0, secondOf(GDT_ChallengeOpponent, entry.row, kOpponentHeroColumn));
    aiID = gameData().getValue(GDT_ChallengeOpponent, entry.row, kOpponentAIColumn);
  }
  dataType = kEnemyDataType;
  placementFlags = kChallengerFlags;
  className = gameData().getString(GDT_Hero, heroIndex, kHeroAnimationColumn);
  const FightObject* hero = GameManager::getInstance().getHero();
  // A hero row without an animation: the challenger looks like the player's hero.
  if (className.empty() && hero) className = hero->className;
  actionID = prevActionID = 0;
  place();
}

void MixInObject::place() {
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero) {
    const GameManager& driver = GameManager::getInstance();
    position = {camera.offsetX + camera.viewWidth * 0.75f,
                static_cast<float>(driver.minDepth + driver.maxDepth) / 2.0f};
  } else {
    // Between the hero and the right edge of the view, in the half nearer the edge; behind the hero
    // when it stands past that edge.
    const float d = camera.offsetX + camera.viewWidth - hero->position.x;
    const int half = static_cast<int>(std::trunc(std::fabs(d) / 2.0f));
    const int whole = static_cast<int>(std::trunc(std::fabs(d)));
    const float shift = static_cast<float>(kx::Tools::Random(half, whole));
    position = {d > 0 ? hero->position.x + shift : hero->position.x - shift, hero->position.y};
  }
  initPosition = position;
}

void MixInObject::refreshObjProperty() {
  const kx::EditorDataManager& data = gameData();
  const int costRow = secondOf(GDT_Hero, heroIndex, kHeroPropertyCostColumn);
  const auto levelOf = [this](StoredLevel which) {
    const int stored = levels[which];
    return stored >= 1 ? stored : kDefaultLevel;
  };
  const auto upgraded = [&](int column, int property, StoredLevel which) {
    const int64_t base = data.getValue(GDT_Hero, heroIndex, column);
    const int64_t level = levelOf(which);
    if (level < 2) return static_cast<float>(base);
    const int64_t perLevel = data.getValue(GDT_HeroBasePropertyLevelUp, costRow, kPropertyColumns * property + 2);
    return static_cast<float>(base + perLevel * (level - 1));
  };
  const float hp = upgraded(kHeroMaxHpColumn, kPropertyHp, SL_Hp);
  setObjectProperty(kx::BaseValue, static_cast<float>(data.getValue(GDT_Hero, heroIndex, kHeroBaseValueColumn)));
  setObjectProperty(kx::Hp, hp);
  setObjectProperty(kx::MaxHp, hp);
  setObjectProperty(kx::Sp, 0.0f);
  setObjectProperty(kx::MaxSp, kSkillPointsMax);
  setObjectProperty(kx::SpRegen, kSkillPointsMax);
  setObjectProperty(kx::Atk, upgraded(kHeroAtkColumn, kPropertyAtk, SL_Atk));
  setObjectProperty(kx::Def, static_cast<float>(data.getValue(GDT_Hero, heroIndex, kHeroDefColumn)));
  setObjectProperty(kx::CritRate, upgraded(kHeroCritRateColumn, kPropertyCritRate, SL_CritRate));
  setObjectProperty(kx::CritDamage, upgraded(kHeroCritDamageColumn, kPropertyCritDamage, SL_CritDamage));
  setObjectProperty(kx::Value14, static_cast<float>(data.getValue(GDT_Hero, heroIndex, kHeroValue14Column)));
  setObjectProperty(kx::Value15, static_cast<float>(data.getValue(GDT_Hero, heroIndex, kHeroValue15Column)));
  for (int id : {kx::Block, kx::MaxBlock, kx::Armor, kx::MaxArmor, kx::ArmorBroken, kx::ArmorRegen, kx::DeathReward,
                 kx::Score, kx::SuperArmor})
    setObjectProperty(id, 0.0f);
  for (int id = kx::Burst; id <= kx::BurstDrain; ++id) setObjectProperty(id, 0.0f);
  setObjectProperty(kx::DamagePercent, 100.0f);
  setObjectProperty(kx::AirState, 0.0f);
  readHitEffects(data.getVector(GDT_Hero, heroIndex, kHeroHitEffectColumn));
  if (const std::optional<engine::Color4B> colour = AfterImage::colourOfHero(heroIndex)) afterImageColor = *colour;
}

void MixInObject::initName() {
  nameLabel = engine::TrueTypeLabel::create(name, kNameFont, kNameFontSize);
  if (nameLabel) addChild(nameLabel, kNameZOrder);
}

void MixInObject::update(float dt) {
  FightObject::update(dt);
  if (nameLabel) nameLabel->setPosition(0.0f, getCollisionBox().size.height + kNameLift - height);
}

void MixInObject::setDead(bool isDead) {
  if (!isDead) {
    FightObject::setDead(false);
    return;
  }
  // Once: a second call would play the end and clear the entry again.
  if (dead) return;
  kx::EditorDataManager::getInstance().setSystemVariateValue(SV_ChallengeOpponentDied, 0);
  playEndAnimation();
  clearRevengeObjData();
  FightObject::setDead(true);
  const engine::WeakRef<MixInObject> self(this);
  engine::TaskQueue::main().post([self] {
    if (MixInObject* challenger = self.get()) challenger->removeFromParent();
  });
}

void MixInObject::clearRevengeObjData() {
  FighterHooks::get().clearChallengeEntry();
}

void MixInObject::playEndAnimation() {
  const std::vector<int>& pair = gameData().getVector(GDT_NumberList, kEndAnimationRecord, 0);
  engine::Node* layer = uiLayer();
  if (pair.size() != 2 || pair[0] < 0 || !layer) return;
  engine::RefPtr<kx::AniPlayer> end =
      kx::AniPlayer::create(kx::AnimationID(pair[0], pair[1], 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward));
  if (!end) return;
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  end->setPosition(design.width / 2.0f, design.height / 2.0f);
  const engine::WeakRef<kx::AniPlayer> played(end.get());
  end->setPlayOverFunction([played](void*) {
    engine::TaskQueue::main().post([played] {
      if (kx::AniPlayer* player = played.get()) player->removeFromParent();
    });
  });
  layer->addChild(end);
}

}  // namespace moq
