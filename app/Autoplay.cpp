#include "app/Autoplay.h"

#include "component/object/ObjectProperty.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameUIScene.h"

namespace app {

Autoplay::Outcome Autoplay::fightOutcome() {
  const moq::GameManager& driver = moq::GameManager::getInstance();
  const moq::FightObject* hero = driver.getHero();
  if (!hero) return Outcome::Open;
  if (hero->dead || hero->getObjectProperty(kx::Hp) <= 0) return Outcome::Lost;
  return driver.fightOver ? Outcome::Won : Outcome::Open;
}

void Autoplay::playMenus(engine::Scene* running) {
  if (++frames_ != kWaitFrames) return;
  if (dynamic_cast<moq::GameMainMenuScene*>(running)) {
    moq::GameMainMenuScene::startGame();
  } else if (dynamic_cast<moq::GameUIScene*>(running)) {
    moq::RDGameData* account = moq::RunDataManager::getInstance().getGameData();
    if (!account || !account->startNewStageWithOutCheckEnergy()) {
      std::fprintf(err_, "ruckwerk: autoplay: the hub has no stage to start (the current stage has no level)\n");
    }
  }
}

void Autoplay::afterFrame(engine::Scene* running, uint64_t frame) {
  if (scene_.get() != running) {
    scene_ = engine::WeakRef<engine::Scene>(running);
    frames_ = 0;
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
      const moq::FightObject* hero = moq::GameManager::getInstance().getHero();
      std::fprintf(out_, "autoplay: %s at frame %llu (hero hit points %.0f of %.0f)\n",
                   outcome_ == Outcome::Won ? "the stage is won" : "the hero has fallen",
                   static_cast<unsigned long long>(frame), double(hero->getObjectProperty(kx::Hp)),
                   double(hero->getObjectProperty(kx::MaxHp)));
    }
  }
  if (fights_) presser_.press(bot_.decide());
}

void Autoplay::finish(uint64_t frames) {
  if (sawFight_ && outcome_ == Outcome::Open)
    std::fprintf(out_, "autoplay: the fight is not decided after %llu frames\n",
                 static_cast<unsigned long long>(frames));
}

}  // namespace app
