// The challenger of the challenge mode: a computer-controlled opponent built from another player's hero.
// It looks like that hero (the hero its row of the challenge table names), fights with the hero's values
// at the levels the account's challenge entry stored (level 10 where none were stored) and an enemy's AI
// (the AI type in column 1 of its row), carries its name over its head, and enters near the right edge
// of the view, fading in over 2.5 s. It is active from the start, so blows reach it at once; its death
// wins the fight (the fight driver's lethal-blow rule), plays the challenge's end animation on the UI
// layer and ends the account's challenge entry. It leaves the world on the main thread's turn after its
// death.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/text/TrueTypeLabel.h"
#include "game/object/FightObject.h"

namespace moq {

class MixInObject : public FightObject {
 public:
  static constexpr int kDefaultLevel = 10;
  static constexpr float kFadeInSeconds = 2.5f;

  static engine::RefPtr<MixInObject> create() { return engine::makeRef<MixInObject>(); }
  // A challenger made and set up now, joining the world root on the main thread's next turn; none
  // without a world.
  static engine::RefPtr<MixInObject> enter();

  // setUp, the plain object's start, refreshObjProperty, the AI, the status node and boxes, initName;
  // then it is active and shown.
  void initAfterCreate() override;
  // The challenge entry, the look, the side and the place (see the file comment). Without a hero it
  // stands three quarters across the view, in the middle of the walkable band.
  void setUp();
  // The hero's values at the stored levels; no skill points to spend, nothing that guards or armours.
  void refreshObjProperty();
  void initName();
  // The fighter's frame, then the name over the head.
  void update(float dt) override;
  // Once: variate 49 to 0, the end animation, the challenge entry cleared, the fighter's death.
  void setDead(bool isDead) override;
  void clearRevengeObjData();

  int32_t challengeRow = -1;
  int32_t heroIndex = 0;
  // Hit points, attack, critical chance, critical damage.
  std::array<int32_t, 4> levels{};
  std::string name;
  engine::RefPtr<engine::TrueTypeLabel> nameLabel;

 private:
  void place();
  void playEndAnimation();
};

}  // namespace moq
