/*
 * Halts the game flow and covers the scene with a black, design-sized screen that carries the
 * heading and the problem as one centred, wrapped text.
 */
#include "game/scene/FlowProblemNotice.h"

#include "component/common/GlobleConfig.h"
#include "engine/render/FillNode.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStateManager.h"

namespace moq {

namespace {

constexpr float kMargin = 60.0f;
constexpr float kFontSize = 22.0f;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kTextColor{255, 220, 200, 255};

}  // namespace

engine::TrueTypeLabel* FlowProblemNotice::show(engine::Node* scene, const std::string& heading,
                                               const std::string& problem) {
  // Done before the scene check, so the flow stops even when there is no scene to draw on.
  GameStateManager::getInstance().stopFlow(problem);
  if (!scene) return nullptr;
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  engine::RefPtr<engine::FillNode> screen = engine::FillNode::create(kBlack, design);
  // The text width leaves a margin on both sides: a design width of 854 gives 854 - 120 = 734.
  engine::RefPtr<engine::TrueTypeLabel> label =
      engine::TrueTypeLabel::create(heading + "\n\n" + problem, GamePreloadScene::kFont, kFontSize,
                                    {design.width - 2.0f * kMargin, 0.0f}, engine::TextHAlign::Center);
  label->setTextColor(kTextColor);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(design.width / 2.0f, design.height / 2.0f);
  screen->addChild(label);
  scene->addChild(screen, kZOrder);
  // The caller gets a plain pointer without ownership; the local references end here, so the label
  // lives on through the scene's tree.
  return label.get();
}

}  // namespace moq
