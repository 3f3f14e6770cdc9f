/*
 * Steps once per frame from afterFrame, which either taps through the menus or, in a fight scene,
 * watches for a decision and passes the bot's intent to one of two pressers. Menu taps all end in
 * tapWorld as injected touches. The counters frames_ and hubTaps_ start again with each new scene,
 * while outcome_ lives on across scenes, so the hub can tell that a stage was won before it.
 */
#include "app/Autoplay.h"

#include "component/common/GlobleConfig.h"
#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/core/InputRouter.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/runData/RDStageData.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameUIScene.h"
#include "game/ui/FormGameStageUI.h"
#include "game/ui/UIListView.h"

namespace app {

// A fallen hero is tested before fightOver, so a fight that ends with the hero down counts as
// lost. Any answer but Open implies that there is a hero, and afterFrame relies on that.
Autoplay::Outcome Autoplay::fightOutcome() {
  const moq::GameManager& driver = moq::GameManager::getInstance();
  const moq::FightObject* hero = driver.getHero();
  if (!hero) return Outcome::Open;
  if (hero->dead || hero->getObjectProperty(kx::Hp) <= 0) return Outcome::Lost;
  return driver.fightOver ? Outcome::Won : Outcome::Open;
}

void Autoplay::playMenus(engine::Scene* running) {
  ++frames_;
  if (dynamic_cast<moq::GameMainMenuScene*>(running)) {
    // Equality, not a modulo: the cover gets one tap, on its 60th frame, and a missing button is
    // reported once.
    if (frames_ == kWaitFrames && !tapElement(kx::UIManager::getInstance().getCurrentForm(), "bt1")) {
      std::fprintf(err_, "ruckwerk: autoplay: the cover has no start button \"bt1\"\n");
    }
  } else if (dynamic_cast<moq::GameUIScene*>(running)) {
    // Back from a won stage: one stage is what the autoplayer plays.
    if (outcome_ == Outcome::Won) {
      if (frames_ == 1) std::fprintf(out_, "autoplay: back at the hub\n");
      return;
    }
    // Tries at frames 60, 120, 180 and so on, so that each tap has a second at 60 frames per
    // second to take effect.
    if (frames_ % kWaitFrames != 0 || hubTaps_ > kHubTapLimit) return;
    // A failed playHub gives up at once. Taps that succeed are counted: eight leave hubTaps_ at 8,
    // and a ninth, at frame 540 of the same scene, makes it 9 and ends the attempts.
    if (!playHub() || ++hubTaps_ > kHubTapLimit) {
      // Past the limit in both cases, so the check above returns early until the scene changes and
      // the message is printed once.
      hubTaps_ = kHubTapLimit + 1;
      std::fprintf(err_, "ruckwerk: autoplay: the hub has no stage to start\n");
    }
  }
}

// Makes at most one tap per call and picks it from the form now in front, so the next call sees
// what the last tap led to.
bool Autoplay::playHub() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::UIBase* form = ui.getCurrentForm();
  if (!form) return false;
  if (form->getFormName() == "mainmenu") return tapElement(form, "bt5");
  auto* stages = ui.getFormByName<moq::FormGameStageUI>(moq::FormGameStageUI::kFormName);
  // The stage form has to be the current one, not merely exist, because the taps below land on
  // whatever is in front.
  if (form->getFormName() != moq::FormGameStageUI::kFormName || !stages) return false;
  if (stages->getCurrentItem()) return tapElement(form, "bt8");
  // No stage chosen yet: the first one of the list that can be.
  moq::UIListView* list = stages->getList();
  for (size_t i = 0; list && i < list->getItemCount(); ++i) {
    engine::Node* holder = list->getItem(i);
    auto* item = holder && !holder->children().empty()
                     ? dynamic_cast<moq::GameStageSelectItem*>(holder->children().front().get())
                     : nullptr;
    const moq::RDStageData* stage = item ? item->getStage() : nullptr;
    if (!stage || !stage->isUnlock() || item->getListPosition() < 0) continue;
    const engine::Size size = holder->contentSize();
    // The middle is given in the holder's own space, hence holder->toWorld; tapElement starts from
    // a position in the parent's space and converts with the parent.
    const engine::Vec2 world = holder->toWorld({size.width / 2, size.height / 2});
    tapWorld(world.x, world.y);
    return true;
  }
  return false;
}

bool Autoplay::tapElement(kx::UIBase* form, const char* element) {
  kx::UIBase* control = form ? form->findChildByName(form->getFormName(), element) : nullptr;
  if (!control || !control->parent()) return false;
  const engine::Vec2 world = control->parent()->toWorld(control->position());
  tapWorld(world.x, world.y);
  return true;
}

void Autoplay::tapWorld(float x, float y) {
  // The view reports touches from the top left, as the editor lays forms out.
  const float height = kx::GlobleConfig::getInstance().designSize.height;
  engine::InputRouter& router = engine::InputRouter::shared();
  // With a design height of 640, a world y of 100 goes in as 540. Began and Ended go in together
  // at one point, so no tap is left half done.
  router.inject(engine::TouchPhase::Began, 1, {x, height - y});
  router.inject(engine::TouchPhase::Ended, 1, {x, height - y});
}

void Autoplay::afterFrame(engine::Scene* running, uint64_t frame) {
  if (scene_.get() != running) {
    scene_ = engine::WeakRef<engine::Scene>(running);
    frames_ = 0;
    hubTaps_ = 0;
  }
  if (!dynamic_cast<moq::GameFightScene*>(running)) {
    playMenus(running);
    return;
  }
  sawFight_ = true;
  if (outcome_ == Outcome::Open) {
    outcome_ = fightOutcome();
    if (outcome_ != Outcome::Open) {
      outcomeFrame_ = frame;
      // Not null here: fightOutcome answers Open without a hero.
      const moq::FightObject* hero = moq::GameManager::getInstance().getHero();
      std::fprintf(out_, "autoplay: %s at frame %llu (hero hit points %.0f of %.0f)\n",
                   outcome_ == Outcome::Won ? "the stage is won" : "the hero has fallen",
                   static_cast<unsigned long long>(frame), double(hero->getObjectProperty(kx::Hp)),
                   double(hero->getObjectProperty(kx::MaxHp)));
    }
  }
  // With fights_ off the outcome is still watched and a won stage's results are still closed.
  if (fights_) {
    const FightIntent intent = bot_.decide();
    // While touching() holds, the touch presser keeps the intent even if the HUD has gone, so a
    // touch ends by the route it began on.
    if (touchPresser_.touching() || HudTouchPresser::hudIsUp())
      touchPresser_.press(intent);
    else
      presser_.press(intent);
  }
  // In a fight scene frames_ moves only once the stage is won. The deciding frame sees 0 and the
  // 60th sees 59, which makes the first try; further tries follow every 60 frames.
  if (outcome_ == Outcome::Won && frames_++ % kWaitFrames == kWaitFrames - 1) closeResults();
}

void Autoplay::closeResults() {
  // The results' buttons come in one after another; the close button takes a tap once it is there.
  kx::UIBase* results = kx::UIManager::getInstance().getPopUpForm("count");
  if (results && results->isVisible()) tapElement(results, "bt8");
}

void Autoplay::finish(uint64_t frames) {
  if (sawFight_ && outcome_ == Outcome::Open)
    std::fprintf(out_, "autoplay: the fight is not decided after %llu frames\n",
                 static_cast<unsigned long long>(frames));
}

}  // namespace app
