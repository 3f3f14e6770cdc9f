/*
 * Fills the hub's main menu from the account and keeps it current. initWith registers the creators
 * for the hero list and the hero stage, lets the base build the form, then registers refresh and
 * runs it once. After that refresh redraws labels and badges on request, while update renews the
 * revenge countdown about once a second. The end of the entrance action opens the way to the
 * stages and serves a requested tab. The account is looked up at each use and may be null.
 */
#include "game/ui/FormGameMainUI.h"

#include <algorithm>

#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/GameMainUIHeroSelectItem.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIListView.h"

namespace moq {

namespace {

// Tabs are requested by numbers from 1, so tab 3 is kTabs[2], "bt3".
constexpr const char* kTabs[] = {"bt1", "bt2", "bt3", "bt4"};
constexpr const char* kSkippedEffects[] = {"tb33", "tb34", "tb35"};

// Runs a control's enter action even while the control is marked to skip its entrance.
void playEnterActionOf(kx::UIBase* control) {
  if (!control) return;
  kx::NodeActionDataManager::getInstance().runActionByNode(control, control->getEnterActionId(),
                                                           kx::UIBase::kEnterActionTag);
}

}  // namespace

void FormGameMainUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGameMainUI>()->initWith(parameters);
}

bool FormGameMainUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  // These registrations have to stand before UICustomBase::initWith, which builds the form and
  // needs the creators and the skip marks by then.
  for (const char* effect : kSkippedEffects) ui.registerSkipEnterActionElement(kFormName, effect);
  ui.registUICustomControlCreateFunc(
      kFormName, "tb29", [](const kx::CustomControlCreateFuncParameters& p) { buildPlainControl(p, true); });
  // This list is filed under the hero form's name, not the hub's, although the hub supplies its
  // creator.
  ui.registUICustomControlCreateFunc(kHeroForm, "tb2", createHeroList);
  ui.registUICustomControlCreateFunc(kFormName, "tb1", createHeroStage);
  if (!UICustomBase::initWith(parameters)) return false;

  setShown("bt10", false);
  setShown("bt11", false);
  setShown("bt16", false);
  setShown("tb30", false);
  const RDGameData* game = account();
  const std::string language = game ? game->get<RDGameTrait::languageTag>() : std::string();
  if (language == "Tcn" || language == "Scn") {
    setShown("bt14", false);
    setShown("bt7", false);
  }
  // The way to the stage selection opens once the form is in, and closes again when taken.
  if (kx::UIBase* go = element("bt5")) {
    go->setEnableUserTouch(false);
    // The tap takes the touches away again, so a second tap cannot follow; onEnterActionEnd is
    // what gives them back.
    go->setTouchEndCallback([](kx::UIBase* button) { button->setEnableUserTouch(false); });
  }
  onTap("bt15", [](kx::UIBase*) { kx::UIManager::getInstance().popUpFormByName("revenge", true); });
  getEnterActionDelegate().add([](kx::UIBase*) {
    setSystemVariate(kMenuVariate, 0);
    kx::UIManager::getInstance().unRegisterSkipEnterActionElement(kFormName, "or1");
  });
  // The account is looked up when the exit runs, not captured, so the callback holds no pointer
  // that could go stale.
  getOutActionDelegate().add([](kx::UIBase*) {
    if (RDGameData* left = account()) left->set<RDGameTrait::menuFlag1>(true);
  });

  ui.registerUIRefreshFunction(this, [this] { refresh(); });
  // Registering does not fill the form by itself, so the first refresh is run by hand.
  refresh();
  if (game && getSystemVariate(kSignInVariate) > 0 && game->get<RDGameTrait::canSignIn>()) {
    ui.popUpFormByName("sign", true);
  }
  scheduleUpdate();
  return true;
}

// Adds one item per hero index and skips those that could not be created. The layout is forced
// once, after the last item, instead of after each one.
void FormGameMainUI::createHeroList(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIBase* control = buildPlainControl(parameters, false);
  auto* list = dynamic_cast<UIListView*>(control);
  RDGameData* game = account();
  if (!list || !game) return;
  for (int h = 0; h < game->getHeroCount(); ++h) {
    if (engine::RefPtr<GameMainUIHeroSelectItem> item = GameMainUIHeroSelectItem::create(h)) {
      list->pushBackCustomItem(item.get());
    }
  }
  list->forceDoLayout();
}

// Runs while the base class builds the hub, so it finds the hub by walking up from the parent. The
// refresh function is registered for the stage control but needs the hub, which it holds weakly:
// once the hub is gone the refresh does nothing.
void FormGameMainUI::createHeroStage(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIBase* stage = buildPlainControl(parameters, true);
  FormGameMainUI* hub = formAbove<FormGameMainUI>(parameters.parent);
  if (!stage || !hub) return;
  hub->refreshHeroAnimation(stage);
  engine::WeakRef<FormGameMainUI> self(hub);
  kx::UIManager::getInstance().registerUIRefreshFunction(stage, [self, stage] {
    if (FormGameMainUI* alive = self.get()) alive->refreshHeroAnimation(stage);
  });
}

void FormGameMainUI::refreshHeroAnimation(kx::UIBase* stage) {
  auto* box = dynamic_cast<UIAniBox*>(stage);
  RDGameData* game = account();
  const RDHeroData* hero = game ? game->getCurrentHeroData() : nullptr;
  // Leaving early for the hero already shown keeps an ordinary refresh from restarting its looping
  // animation.
  if (!box || !hero || hero->getIndex() == shownHero_) return;
  // Recorded before the name is tested, so a hero without an animation counts as shown and the box
  // keeps what it had.
  shownHero_ = hero->getIndex();
  if (hero->getAnimationName().empty()) return;
  box->setAnimationID(hero->getAnimationName(), 0, 0, kx::AniPlayStateLoop);
  // The player is fetched after the animation is set, and may still be null.
  if (kx::AniPlayer* player = box->getAniPlayer()) player->setScale(kHeroAnimationScale);
}

// The caller's wrap is applied to the action alone and the call is appended outside it, so
// onEnterActionEnd follows whatever the wrap made. With no action the sequence holds just the
// call, and "bt5" still opens.
void FormGameMainUI::runEnterActionBy(const kx::ActionWrap& wrap) {
  UICustomBase::runEnterActionBy([this, wrap](std::unique_ptr<engine::Action> action) {
    if (wrap) action = wrap(std::move(action));
    engine::ActionList steps;
    if (action) steps.push_back(std::move(action));
    steps.push_back(engine::CallFunc::create(whileAlive([this] { onEnterActionEnd(); })));
    return engine::Sequence::create(std::move(steps));
  });
}

void FormGameMainUI::runOutActionBy(const kx::ActionWrap& wrap) {
  UICustomBase::runOutActionBy([wrap](std::unique_ptr<engine::Action> action) {
    if (wrap) action = wrap(std::move(action));
    engine::ActionList steps;
    if (action) steps.push_back(std::move(action));
    // This call captures nothing of the form, so it needs no whileAlive. initWith's entrance
    // delegate takes back the skip mark of "or1", not this one.
    steps.push_back(engine::CallFunc::create(
        [] { kx::UIManager::getInstance().registerSkipEnterActionElement(kFormName, "tb30"); }));
    return engine::Sequence::create(std::move(steps));
  });
}

void FormGameMainUI::onEnterActionEnd() {
  if (kx::UIBase* go = element("bt5")) go->setEnableUserTouch(true);
  RDGameData* game = account();
  // Zero stands for no request. Passing the range test also proves that game is not null, because
  // without an account the tab is 0.
  const int tab = game ? game->getRequestedHubTab() : 0;
  if (tab < 1 || tab > 4) return;
  // A request waits for a hub that has the tab.
  auto* box = getChildByName<UICheckBox>(kTabs[tab - 1]);
  if (!box) return;
  box->setChecked(true);
  // Cleared only after the tab was found and checked; a hub without the tab leaves the request for
  // a later one.
  game->setRequestedHubTab(0);
}

// Works in two parts: the badges, the money and the count of locked heroes need only the account,
// while the fighting values below need a current hero. Without one, the hero labels keep their
// last text.
void FormGameMainUI::refresh() {
  RDGameData* game = account();
  if (!game) return;
  playUpgradeEffect();
  refreshRevenge();
  setShown("or10", game->isHaveFreeGiftCanGet());
  setShown("or16", game->get<RDGameTrait::adGoldTime>() < 1);
  setShown("or15", game->get<RDGameTrait::adDiamondTime>() < 1);
  setShown("or12", game->isHaveUpgradeCanLvUp());
  setShown("or13", game->isAchievementCanGetReward() || game->isDailyMissionCanGetReward());
  setLabel("tb20", game->getMoneyValueByType(MT_Gold));
  setLabel("tb21", game->getMoneyValueByType(MT_Diamond));
  int locked = 0;
  for (int h = 0; h < game->getHeroCount(); ++h) {
    const RDHeroData* hero = game->getHeroDataByIndex(h);
    // The condition adds 1 for a locked hero and 0 for an unlocked or missing one.
    locked += hero && !hero->isUnlock();
  }
  setLabel("tb37", locked);
  setShown("tb37", locked > 0);
  setShown("or11", locked > 0);

  RDHeroData* hero = game->getCurrentHeroData();
  if (!hero) return;
  const RDHeroFightValues& values = hero->getFightValues();
  setLabel("tb2", hero->getName());
  setLabel("tb22", values.maxHp);
  // The values are stored as scaled whole numbers. A maxSp of 250 shows as 2.5, a critRate of 1250
  // gives percentText 12.5, and critDamage is divided by 10 instead, so 1500 gives 150.
  setLabel("tb23", UILabelBase::plainDecimal(float(values.maxSp) / 100.0f));
  setLabel("tb24", UILabelBase::plainDecimal(float(values.spRegen) / 100.0f));
  setLabel("tb25", values.atk);
  setLabel("tb26", percentText(float(values.critRate) / 100.0f));
  setLabel("tb27", percentText(float(values.critDamage) / 10.0f));
  setLabel("tb28", hero->getLevel());
  setBarPercent("or6", hero->getExpPercent());
}

// Uses the account without a null test, so it may be called only after the caller has made one, as
// refresh does.
void FormGameMainUI::playUpgradeEffect() {
  RDGameData* game = account();
  const int marker = game->getUpgradeMarker();
  // The effects are marked to skip their entrance, so their action is run here by hand, once per upgrade.
  if (marker == RDGameData::UM_HeroBaseProperty) {
    playEnterActionOf(element("tb33"));
  } else if (marker == RDGameData::UM_PassiveSkill) {
    playEnterActionOf(element("tb35"));
  } else {
    // Other markers are left standing, not cleared.
    return;
  }
  // Cleared once the effect has been started, or the next refresh would play it again.
  game->setUpgradeMarker(RDGameData::UM_None);
}

// Tests the account itself, because update calls it directly, without the check refresh makes.
void FormGameMainUI::refreshRevenge() {
  const RDGameData* game = account();
  const bool revenge = game && game->get<RDGameTrait::revengeTime>() >= 1;
  setShown("bt15", revenge);
  setShown("tb39", revenge);
  if (revenge) setLabel("tb39", game->getRevengeTime());
}

void FormGameMainUI::update(float dt) {
  secondTimer_ += dt;
  if (secondTimer_ < 1.0f) return;
  // Subtracting the second keeps the remainder: at 1.02 the next second starts from 0.02, so frame
  // times do not add up to a drift.
  secondTimer_ -= 1.0f;
  refreshRevenge();
}

}  // namespace moq
