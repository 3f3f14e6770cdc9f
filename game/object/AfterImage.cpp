/*
 * Leaves a fading additive copy of an object's current animation frame in the world. The work is
 * split in two: leave() fixes the fade length at once and posts a task, and the task looks the
 * object up again and hands it to show(), which builds the node. The object is held weakly in
 * between, so a request never keeps it alive. The colour helpers turn table text into the tint but
 * do not apply it; show() reads the tint from the object.
 */
#include "game/object/AfterImage.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "component/camera/SceneNode.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/render/ShaderProgram.h"
#include "game/data/GameDataId.h"
#include "game/object/GameObject.h"

namespace moq {

namespace {

constexpr int kHeroAfterImageColumn = 13;
// Only fully transparent texels are dropped.
constexpr float kAlphaThreshold = 0.0f;

// Clones the inner player so that stopping it and changing its blend and programs leaves the
// object's own animation alone. An object with no inner player, or one whose clone fails, leaves
// nothing.
void show(GameObject& from, engine::Node& world, float seconds) {
  kx::BaseAniPlayer* shown = from.aniPlayer->getInnerPlayer();
  engine::RefPtr<kx::BaseAniPlayer> still = shown ? shown->clone(false) : nullptr;
  if (!still) return;
  still->setPlayState(kx::AniPlayStateStop, false);
  still->setSelfUpdate(true);
  engine::RefPtr<kx::AniPlayer> copy = kx::AniPlayer::create(still.get());
  copy->setCustomBlendFunc(engine::BlendFunc::additive());
  const engine::RefPtr<engine::ShaderProgram> program = engine::ShaderProgram::alphaTest(kAlphaThreshold);
  for (const engine::RefPtr<engine::ImageNode>& sprite : copy->getPlayerChildrenVec())
    if (sprite) sprite->setProgram(program);
  // The height goes on the copy and not on the node: mapPosition stays the object's spot on the
  // map, while the picture is shifted by the height with its sign turned.
  copy->setPosition(0.0f, -from.height);

  engine::RefPtr<kx::SceneNode> node = kx::SceneNode::create();
  node->mapPosition = from.position;
  node->setForceZOrder(from.localZOrder() - 1);
  node->setScale(from.scaleX(), from.scaleY());
  const engine::Color4B tint = from.afterImageColor;
  node->setColor({tint.r, tint.g, tint.b});
  node->setOpacity(tint.a);
  node->addChild(copy);
  node->doUpdataPostionLogic();
  world.addChild(node, node->forcedZOrder);
  // The removal comes second in the sequence, so the node goes only once its fade has run.
  node->runAction(engine::Sequence::of(engine::fadeOut(seconds), engine::RemoveSelf::create()));
}

}  // namespace

void AfterImage::leave(GameObject& object, int tenths) {
  if (!object.aniPlayer) return;
  const float seconds = fadeSeconds(tenths);
  // The task may run after the object is destroyed; a plain pointer would dangle there, while the
  // weak reference gives null.
  const engine::WeakRef<GameObject> source(&object);
  engine::TaskQueue::main().post([source, seconds] {
    GameObject* from = source.get();
    engine::Node* world = kx::GameObjectManager::getInstance().getRootNode();
    // Only for an object still standing in the world it was in.
    if (!from || !from->aniPlayer || !world || from->parent() != world) return;
    show(*from, *world, seconds);
  });
}

// A request of 5 gives 0.5 seconds; 0 or -3 gives 20 tenths, that is 2 seconds.
float AfterImage::fadeSeconds(int tenths) {
  return static_cast<float>(tenths < 1 ? kDefaultTenths : tenths) / 10.0f;
}

// Blanks and tabs around the number are dropped, then the whole rest must be digits of the chosen
// base. "0x80FF0000" and "2164195328" both give alpha 128, red 255, green 0, blue 0. A bare "0x"
// is too short for the prefix test, is read as decimal and fails at the x.
std::optional<engine::Color4B> AfterImage::colourOfText(const std::string& text) {
  std::string_view digits(text);
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  // Wider than the 32 bits of a colour, so that "0x1FFFFFFFF" is read in full and then turned down
  // by the range test.
  uint64_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [last, error] = std::from_chars(digits.data(), end, value, base);
  if (digits.empty() || error != std::errc() || last != end || value > 0xFFFFFFFFu) return std::nullopt;
  return engine::Color4B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                         static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24));
}

std::optional<engine::Color4B> AfterImage::colourOfHero(int row) {
  return colourOfText(kx::EditorDataManager::getInstance().getString(GDT_Hero, row, kHeroAfterImageColumn));
}

}  // namespace moq
