// What a fighter's end leaves behind and what shows its state: the fall when the level is won, the kill
// rewards, the healing orb, the dropped goods, armour regeneration and the enemy health bars, and the
// break into flying parts.
#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/particles/Emitter.h"
#include "game/data/GameDataId.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr const char* kHealingOrbEffect = "CodeUse/blood.plist";
constexpr const char* kBarFramePicture = "CodeUse/enemyHpOutside.png";
constexpr const char* kBarPicture = "CodeUse/enemyHp.png";
constexpr float kOrbFlightSeconds = 1.0f;
constexpr float kOrbLingerSeconds = 0.5f;
constexpr float kOrbMargin = 100.0f;
// Heights grow downwards, 0 being the ground, so this is 50 above the fighter's own height.
constexpr float kDropHeight = -50.0f;
constexpr float kBarShift = 1.25f;
constexpr float kDebrisDepthShift = 5.0f;

// Columns of a drop group (game data type 9) and of a good (type 10).
constexpr int kDropChance = 0;  // in 1000
constexpr int kDropCountLow = 1;
constexpr int kDropCountHigh = 2;
constexpr int kGoodKind = 2;
constexpr int kGoodWeight = 3;

const kx::EditorDataManager& gameData() {
  return kx::EditorDataManager::getInstance();
}

// Returns null after logging a picture that can't be loaded, which leaves the fallback to the
// caller.
engine::RefPtr<engine::ImageNode> barPicture(const char* path) {
  engine::RefPtr<engine::ImageNode> picture = engine::ImageNode::create(path);
  if (!picture) engine::log("moqLog:Image Cant Find - %s", path);
  return picture;
}

}  // namespace

// Sets up a death without a hit. Marking it as killed by a blow is what lets doDropLogic pay the
// rewards later. A fixed fighter loses its Hp but keeps its place and its group.
void FightObject::forceToDie() {
  if (objectKind == kKindBreakable || dead) return;
  killedByBlow = true;
  setObjectProperty(kx::Hp, 0.0f);
  if (isFixed()) return;
  changeAIGroup("landHurt3");
  // Away from the hero; without one, to the right.
  const FightObject* hero = GameManager::getInstance().getHero();
  const float away = hero && position.x < hero->position.x ? -1.0f : 1.0f;
  // Negative is upwards: a draw of 5 gives -5 and a draw of 7 gives -3.
  const float up = static_cast<float>(kx::Tools::Random(5, 7) - 10);
  const float sideways = static_cast<float>(kx::Tools::Random(3, 5)) * away;
  setToAir(true, up, sideways, 0.0f);
  // In any state but 1, doAirLogic turns the fighter round at a refused sideways step, may bounce
  // it, and ends the fall with the "land" group instead of "activeLand".
  setObjectProperty(kx::AirState, 2.0f);
}

// --- Rewards and drops.

void FightObject::doDropLogic() {
  // A hit pause only postpones the rewards: dropDone is still unset, so a later call pays them.
  // Once set, it keeps repeated calls from paying twice.
  if (dropDone || !killedByBlow || isInHitPause()) return;
  dropDone = true;
  FighterHooks& hooks = FighterHooks::get();
  hooks.addStageEarnings(static_cast<int>(getObjectProperty(kx::DeathReward)));
  hooks.addLevelScore(static_cast<int>(getObjectProperty(kx::Score)));
  // Earnings and score count for whatever was killed; the orb and the goods come from enemies
  // alone.
  if (!isEnemy()) return;
  const FightObject* hero = GameManager::getInstance().getHero();
  if (hero && hero->getObjectProperty(kx::Bursting) == 1.0f) releaseHealingOrb();
  dropGoods();
}

// The hero is healed when the orb arrives, not when it is released. The goal is fixed at launch,
// so without the HUD block the orb flies to where the hero stood then and doesn't follow.
void FightObject::releaseHealingOrb() {
  engine::Node* root = kx::GameObjectManager::getInstance().getRootNode();
  FightObject* hero = GameManager::getInstance().getHero();
  if (!root || !hero) return;
  const engine::Vec2 goal =
      FighterHooks::get().hudBlockPosition("fm1", "bt1").value_or(hero->getObjectScreenPosition());
  // The curve only changes pixels: its control points come from the visual stream.
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  engine::Random& visual = engine::Random::visual();
  const auto controlPoint = [&] {
    const float x = static_cast<float>(
        visual.uniformInt(static_cast<int32_t>(kOrbMargin), static_cast<int32_t>(design.width - kOrbMargin)));
    const float y = static_cast<float>(
        visual.uniformInt(static_cast<int32_t>(kOrbMargin), static_cast<int32_t>(design.height - kOrbMargin)));
    return engine::Vec2(x, y);
  };
  // Two separate statements fix the order of the draws; as arguments of one call they could be
  // evaluated in either order.
  const engine::Vec2 first = controlPoint();
  const engine::Vec2 second = controlPoint();

  engine::RefPtr<engine::Node> orb = engine::Node::create();
  // Without the effect the orb is an empty node that still flies and still heals.
  if (engine::RefPtr<engine::Emitter> sparks = engine::Emitter::create(kHealingOrbEffect)) orb->addChild(sparks);
  orb->setPosition(getObjectScreenPosition());
  root->addChild(orb, localZOrder() + 1);
  const int healPercent = gameData().getValue(GDT_GlobalSettings, 0, GDI_PropertyPercent);
  // The hero may be gone before the flight ends, so the callback holds a weak reference and does
  // nothing if it has expired.
  engine::WeakRef<FightObject> healed(hero);
  orb->runAction(engine::Sequence::of(
      engine::BezierTo::create(kOrbFlightSeconds, first, second, goal), engine::CallFunc::create([healed, healPercent] {
        FightObject* target = healed.get();
        if (!target) return;
        const float maxHp = target->getObjectProperty(kx::MaxHp);
        // Whole points, rounded down, with the product taken in 64 bits: 999 MaxHp at 15 percent
        // gives 149. The sum is then held to MaxHp.
        const int64_t gain = static_cast<int64_t>(maxHp) * healPercent / 100;
        target->setObjectProperty(kx::Hp,
                                  std::min(target->getObjectProperty(kx::Hp) + static_cast<float>(gain), maxHp));
      }),
      engine::DelayTime::create(kOrbLingerSeconds), engine::RemoveSelf::create()));
}

// Each linked drop group rolls its own chance, so one enemy can drop from several groups or from
// none. The goods of a group are drawn by weight and stay in the draw, so the same good can fall
// more than once.
void FightObject::dropGoods() {
  const kx::EditorDataManager& data = gameData();
  FighterHooks& hooks = FighterHooks::get();
  const int groupLinks = data.getLinkDataCount(GDT_FightObject, dataIndex);
  for (int link = 0; link < groupLinks; ++link) {
    if (data.getLinkDataType(GDT_FightObject, dataIndex, link) != GDT_DropTable) continue;
    const int group = data.getLinkDataIndex(GDT_FightObject, dataIndex, link);
    // A chance of 250 passes for draws 0 to 249, a quarter of them; 0 never passes and 1000 always
    // does.
    if (kx::Tools::Random(0, 999) >= data.getValue(GDT_DropTable, group, kDropChance)) continue;
    const int count = kx::Tools::Random(data.getValue(GDT_DropTable, group, kDropCountLow),
                                        data.getValue(GDT_DropTable, group, kDropCountHigh));
    // The goods of the group that can be chosen at all; a group without any drops nothing.
    struct Choice {
      int row;
      int weight;
      int amount;
    };
    std::vector<Choice> choices;
    int total = 0;
    const int goodLinks = data.getLinkDataCount(GDT_DropTable, group);
    for (int g = 0; g < goodLinks; ++g) {
      if (data.getLinkDataType(GDT_DropTable, group, g) != GDT_Good) continue;
      const int row = data.getLinkDataIndex(GDT_DropTable, group, g);
      const int weight = data.getValue(GDT_Good, row, kGoodWeight);
      if (weight <= 0) continue;
      // A second link value below 1 counts as 1, so 3 and 0 give an amount of 3 rather than
      // nothing.
      const int amount = data.getLinkDataValue1(GDT_DropTable, group, g) *
                         std::max(data.getLinkDataValue2(GDT_DropTable, group, g), 1);
      choices.push_back({row, weight, amount});
      total += weight;
    }
    // Past this check choices has at least one entry and the range of the draw below is valid.
    if (total <= 0) continue;
    for (int n = 0; n < count; ++n) {
      // Each weight covers its own stretch of 0 to total - 1. With weights 5, 3 and 2, a pick of 6
      // passes the first, becomes 1, and falls within the second.
      int pick = kx::Tools::Random(0, total - 1);
      const Choice* chosen = &choices.back();
      for (const Choice& choice : choices) {
        if (pick < choice.weight) {
          chosen = &choice;
          break;
        }
        pick -= choice.weight;
      }
      GoodDrop drop;
      drop.goodRow = chosen->row;
      drop.amount = chosen->amount;
      drop.position = position;
      drop.height = height + kDropHeight;
      // Kind 0 gets speeds in hundredths, the vertical one from -4.00 to -1.00; other kinds get
      // whole numbers, the vertical one from -8 to -3.
      if (data.getValue(GDT_Good, chosen->row, kGoodKind) == 0) {
        drop.vertical = static_cast<float>(kx::Tools::Random(0, 300) - 400) / 100.0f;
        drop.horizontal = static_cast<float>(kx::Tools::Random(0, 200) - 100) / 100.0f;
        drop.depth = static_cast<float>(kx::Tools::Random(0, 200) - 100) / 100.0f;
      } else {
        drop.vertical = static_cast<float>(kx::Tools::Random(0, 5) - 8);
        drop.horizontal = static_cast<float>(kx::Tools::Random(0, 10) - 5);
        drop.depth = static_cast<float>(kx::Tools::Random(0, 2) - 1);
      }
      hooks.dropGood(*this, drop);
    }
  }
}

// --- Armour and health bars.

void FightObject::updateObjectStateShow() {
  if (!isEnemy()) return;
  // Broken armour refills a step per call and stays broken until it is full. With 90 of 100 and a
  // regeneration of 30 it reaches 120, is set back to 100, and the mark is cleared.
  if (getObjectProperty(kx::ArmorBroken) == 1.0f) {
    changeObjectProperty(kx::Armor, getObjectProperty(kx::ArmorRegen));
    if (getObjectProperty(kx::Armor) >= getObjectProperty(kx::MaxArmor)) {
      setObjectProperty(kx::Armor, getObjectProperty(kx::MaxArmor));
      setObjectProperty(kx::ArmorBroken, 0.0f);
    }
  }
  // Bosses regenerate armour above but get no bar here. A timer set to 3 shows the bar for two
  // calls and hides it on the third; at 0 nothing is touched.
  if (objectKind == kKindBoss || hpBarTimer <= 0) return;
  if (--hpBarTimer == 0) {
    hideHealthBar();
    return;
  }
  showHealthBar();
}

// The pictures stay attached to the status node for the next show; before the first one the
// pointers are still null.
void FightObject::hideHealthBar() {
  for (engine::ImageNode* node : {hpBarFrame.get(), hpBarRed.get(), hpBarYellow.get()})
    if (node) node->setVisible(false);
}

// The pictures are made on first use, and hpBarFrame stands for all three: either all exist or
// none does. Later calls only place, scale and show them.
void FightObject::showHealthBar() {
  if (!statusNode || hpBarPicturesMissing_) return;
  if (!hpBarFrame) {
    hpBarFrame = barPicture(kBarFramePicture);
    hpBarRed = barPicture(kBarPicture);
    hpBarYellow = barPicture(kBarPicture);
    if (!hpBarFrame || !hpBarRed || !hpBarYellow) {
      // Logged once; the bars are left out of the drawing.
      hpBarFrame = hpBarRed = hpBarYellow = nullptr;
      hpBarPicturesMissing_ = true;
      return;
    }
    // Over the head, the bars growing from the frame's left edge.
    const float left = -hpBarFrame->contentSize().width / 2.0f;
    for (engine::ImageNode* bar : {hpBarRed.get(), hpBarYellow.get()}) {
      // Anchored at the left edge, a bar scaled down keeps its left end in place and shrinks from
      // the right.
      bar->setAnchorPoint({0.0f, 0.5f});
      bar->setPosition(left, 0.0f);
    }
    hpBarRed->setColor({255, 0, 0});
    hpBarYellow->setColor({255, 255, 0});
    statusNode->addChild(hpBarFrame, 0);
    statusNode->addChild(hpBarRed, 1);
    statusNode->addChild(hpBarYellow, 1);
  }
  const float head = -headOffset;
  const auto percentOf = [this](int value, int maximum) {
    const float top = getObjectProperty(maximum);
    // -1 marks a value without a maximum, which is different from an empty bar at 0.
    return top > 0 ? getObjectProperty(value) * 100.0f / top : -1.0f;
  };
  float yellow = -1.0f;
  // Block takes the yellow bar before armour does. Armour worn down to 0 still counts as shown, so
  // the red bar keeps its half height until the armour refills.
  if (getObjectProperty(kx::Block) > 0) {
    yellow = percentOf(kx::Block, kx::MaxBlock);
  } else if (getObjectProperty(kx::MaxArmor) > 0) {
    yellow = percentOf(kx::Armor, kx::MaxArmor);
  }
  const float red = percentOf(kx::Hp, kx::MaxHp);
  const bool showYellow = yellow >= 0;
  const bool showRed = red > 0 && getObjectProperty(kx::Hp) > 0;
  hpBarFrame->setVisible(true);
  hpBarFrame->setPosition(0.0f, head);
  hpBarYellow->setVisible(showYellow);
  hpBarRed->setVisible(showRed);
  if (showYellow) {
    // With a yellow bar, both are drawn at half height, 1.25 to either side of the head line; 30
    // of 120 gives a width scale of 0.25. Alone, the red bar takes the full height on the line
    // itself.
    hpBarYellow->setScale(std::max(yellow, 0.0f) / 100.0f, 0.5f);
    hpBarYellow->setPosition(hpBarYellow->position().x, head - kBarShift);
  }
  hpBarRed->setScale(std::max(red, 0.0f) / 100.0f, showYellow ? 0.5f : 1.0f);
  hpBarRed->setPosition(hpBarRed->position().x, showYellow ? head + kBarShift : head);
}

// --- Breaking apart.

void FightObject::doCheckAndDoBreakDeadLogic() {
  // During a hit pause the flag stays set, so the break waits for the pause to end and then
  // happens once.
  if (!breakApart || isInHitPause()) return;
  breakApart = false;
  setDead(true);
  createDeadEffect(breakVelocity.y, breakVelocity.x);
}

// Turns every visible sprite of the current animation frame into a flying part that starts where
// it was drawn.
void FightObject::createDeadEffect(float vertical, float horizontal) {
  kx::AniPlayer* player = aniPlayer.get();
  if (!player) return;
  FighterHooks& hooks = FighterHooks::get();
  for (const engine::RefPtr<engine::ImageNode>& sprite : player->getPlayerChildrenVec()) {
    if (!sprite || !sprite->isVisible()) continue;
    DebrisPart part;
    part.picture = sprite;
    part.position = {position.x + sprite->position().x, position.y - kDebrisDepthShift};
    // Sprite positions grow upwards and heights downwards, hence the minus: on the ground, a
    // sprite at y 40 starts at height -40.
    part.height = height - sprite->position().y;
    // The blow's speed loses its fraction, then varies by up to 2 either way: -6.7 becomes -6 and
    // gives -8 to -4.
    part.up = kx::Tools::Random(0, 4) + static_cast<int>(vertical) - 2;
    part.x = kx::Tools::Random(0, 4) + static_cast<int>(horizontal) - 2;
    // No part goes straight up and down: a sideways speed of 0 is replaced by 3 to 5, to the
    // right.
    if (part.x == 0) part.x = kx::Tools::Random(3, 5);
    part.spin = kx::Tools::Random(0, 4);
    hooks.createDebris(*this, part);
  }
}

}  // namespace moq
