// A test base for the objects a fight makes on the way: flyers, pick-ups and after-images. It is the
// fighter test base with hooks that still write down what was asked, but also let the game's own makers
// build the objects; with a flyer animation, flyer sets written into the flyer data, and a look at the
// objects standing under the world root.
#pragma once

#include <set>
#include <vector>

#include "component/editorData/InputStream.h"
#include "component/editorData/ParticleDataManager.h"
#include "game/object/GoodObject.h"
#include "game/object/ParticleObject.h"
#include "tests/game/object/FighterFixture.h"
#include "tools/content/formats/FlyerWriter.h"

namespace makers_test {

using Unit = kx::ParticleDataManager::ParticleUnit;

// Records every request, then makes the object as the game does.
class MakingHooks : public fighter_test::RecordingHooks {
 public:
  void dropGood(moq::FightObject& dropper, const moq::GoodDrop& drop) override {
    RecordingHooks::dropGood(dropper, drop);
    FighterHooks::dropGood(dropper, drop);
  }
  void launchFlyers(moq::FightObject& launcher, int set) override {
    RecordingHooks::launchFlyers(launcher, set);
    FighterHooks::launchFlyers(launcher, set);
  }
  void createAfterImage(moq::GameObject& object, int tenths) override {
    RecordingHooks::createAfterImage(object, tenths);
    FighterHooks::createAfterImage(object, tenths);
  }
  void goodCollected(const moq::BaseGood& good) override { collected.push_back(good.getProperty(moq::BaseGood::Row)); }

  std::vector<int> collected;
};

// A flyer unit: the animation name and values 0 to 16, all 0 unless set.
struct UnitValues {
  std::string name = "bolt";
  std::array<int, 17> values{};
  UnitValues& set(int value, int v) {
    values[static_cast<size_t>(value)] = v;
    return *this;
  }
};

// Actions of the flyer animation "bolt".
enum BoltAction : int {
  BoltFly = 0,    // two entries of 2 ticks with an attack box 20 x 20 around the flyer's point; each
                  // victim once
  BoltEnd = 1,    // one entry of 3 ticks, no attack
  BoltPlain = 2,  // one entry of 5 ticks, no attack, no key frame
  BoltSpawn = 3,  // one entry of 4 ticks launching flyer set 1 (key-frame value 19) and shaking the screen
                  // by 6 (value 13)
};

inline content::ActorFile boltAnimation() {
  content::ActorFile file;
  file.addImage("bolt.png");
  file.addClip(0, 0, 0, 4, 4);
  const int body = file.addCollisionBox(-10, -10, 10, 10);
  const int none = file.addAttackBox(0, 0, -1, 0);
  const int blast = file.addAttackBox(-10, -10, 10, 10);
  content::ActorFile::Part part;
  const int striking = file.addFrame({part}, body, blast);
  const int still = file.addFrame({part}, body, none);
  // Key frames: hurt level 1, and each victim is struck once in the flyer's life (custom 30 = 0).
  content::ActorFile::Entry strike = fighter_test::keyEntry(2, {1, 0, 0, 0}, {{30, 0}});
  strike.frame = striking;
  file.addAction({strike, strike});
  file.addAction({ani_test::entry(3, still)});
  file.addAction({ani_test::entry(5, still)});
  content::ActorFile::Entry spawn = fighter_test::keyEntry(4, {0, 0, 0, 0}, {{19, 1}, {13, 6}});
  spawn.frame = still;
  file.addAction({spawn});
  return file;
}

class ObjectMakersFixture : public fighter_test::FighterFixture {
 protected:
  ObjectMakersFixture() {
    makers_ = std::make_shared<MakingHooks>();
    hooks_ = makers_;
    moq::FighterHooks::install(hooks_);
    kx::ParticleDataManager::resetInstance();
    addAnimation("bolt", boltAnimation());
    addPicture("bolt.png", 4, 4);
  }
  ~ObjectMakersFixture() override { kx::ParticleDataManager::resetInstance(); }

  // Flyer set i holds the units of sets[i].
  static void setFlyers(const std::vector<std::vector<UnitValues>>& sets) {
    content::FlyerSource source;
    for (const std::vector<UnitValues>& units : sets) {
      std::vector<content::FlyerSource::Unit> written;
      for (const UnitValues& u : units) written.push_back({u.name, u.values});
      source.sets.push_back(written);
    }
    kx::InputStream in(content::writeFlyer(source));
    kx::ParticleDataManager::getInstance().initWithStream(in, "Scene/flyer.bin");
  }

  // The objects of a class standing under the world root (the scene), in draw order.
  template <class T>
  std::vector<T*> standing() {
    std::vector<T*> found;
    for (const engine::RefPtr<engine::Node>& child : scene().children())
      if (auto* object = dynamic_cast<T*>(child.get())) found.push_back(object);
    return found;
  }

  std::shared_ptr<MakingHooks> makers_;
};

}  // namespace makers_test
