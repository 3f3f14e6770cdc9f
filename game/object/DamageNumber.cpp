/*
 * Shows a damage figure as a label under an anchor node and animates the two side by side. The
 * anchor holds the map position, the fade and the final removal, while the label does the shaking,
 * scaling and rising in the anchor's own space. Both action sequences are started together and
 * last equally long, so their durations have to be changed together.
 */
#include "game/object/DamageNumber.h"

#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/text/BitmapFontLabel.h"

namespace moq {

namespace {

// Eight shake steps of 0.02 seconds and the 0.25 second settle make 0.41 seconds, the length
// written out for the anchor's first fade in show().
constexpr float kShakeStepSeconds = 0.02f;
constexpr float kSettleSeconds = 0.25f;
constexpr float kRiseSeconds = 0.7f;
constexpr float kRise = 70.0f;
constexpr float kCriticalDrop = 20.0f;

}  // namespace

const char* DamageNumber::fontFor(bool heroBlow, bool critical) {
  if (heroBlow) return critical ? "fonts/shanghai002.fnt" : "fonts/shanghai001.fnt";
  return critical ? "fonts/shanghai004.fnt" : "fonts/shanghai003.fnt";
}

engine::RefPtr<kx::SceneNode> DamageNumber::show(engine::Node* root, int64_t damage, bool heroBlow, bool critical,
                                                 engine::Vec2 mapPoint, int zOrder) {
  if (!root) return nullptr;
  engine::RefPtr<kx::SceneNode> anchor = kx::SceneNode::create();
  // A critical number starts twice as big and a little lower (map depth grows downward).
  anchor->mapPosition = critical ? engine::Vec2(mapPoint.x, mapPoint.y + kCriticalDrop) : mapPoint;
  anchor->setForceZOrder(zOrder);
  // Run before the anchor joins the root, so it is already placed from its map point when it is
  // added.
  anchor->doUpdataPostionLogic();
  root->addChild(anchor, zOrder);

  engine::RefPtr<engine::BitmapFontLabel> label =
      engine::BitmapFontLabel::create(std::to_string(damage), fontFor(heroBlow, critical));
  label->enableItalic(true);
  label->setAnchorPoint({0.5f, 0.5f});
  anchor->addChild(label);

  engine::ActionList steps;
  static constexpr float kShake[8][2] = {{-20, -20}, {20, 20}, {-15, -15}, {15, 15},
                                         {-10, -10}, {10, 10}, {-5, -5},   {0, 0}};
  // The points are absolute positions around the anchor, not offsets from one another. The swings
  // shrink from 20 to 5 and the last point is the centre, so the settle starts from there.
  for (const auto& point : kShake) steps.push_back(engine::MoveTo::create(kShakeStepSeconds, {point[0], point[1]}));
  if (critical) {
    // A critical number shrinks from 2 to 1 and a normal one ends at 0.5, so a critical one stays
    // twice as large while it rises.
    label->setScale(2.0f);
    steps.push_back(engine::Spawn::of(engine::MoveTo::create(kSettleSeconds, {0.0f, 0.0f}),
                                      engine::ScaleTo::create(kSettleSeconds, 1.0f, 1.0f)));
  } else {
    steps.push_back(engine::Spawn::of(engine::MoveTo::create(kSettleSeconds, {0.0f, 0.0f}),
                                      engine::ScaleTo::create(kSettleSeconds, 0.5f, 0.5f)));
  }
  steps.push_back(engine::MoveTo::create(kRiseSeconds, {0.0f, kRise}));
  label->runAction(engine::Sequence::create(std::move(steps)));
  // Nearly opaque through shake and settle, then down to 50 during the rise: 0.41 + 0.7 = 1.11
  // seconds in all. Removing the anchor takes the label with it.
  anchor->runAction(engine::Sequence::of(engine::FadeTo::create(0.41f, 254), engine::FadeTo::create(kRiseSeconds, 50),
                                         engine::RemoveSelf::create()));
  return anchor;
}

}  // namespace moq
