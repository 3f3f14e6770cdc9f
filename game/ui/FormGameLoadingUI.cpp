/*
 * Builds the loading screen and watches the load from frame to frame. initForm adds the
 * decoration, wires the button and only then starts the updates; update copies the account's load
 * progress into the bar and calls moveOn when it reaches kDone. The button calls the same moveOn,
 * so the two can race, and movedOn_ lets one of them through.
 */
#include "game/ui/FormGameLoadingUI.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/particles/Emitter.h"
#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"
#include "engine/render/StencilClip.h"
#include "game/runData/RDGameData.h"
#include "game/scene/GameLoadScene.h"
#include "game/ui/UIProgressBar.h"

namespace moq {

namespace {
constexpr int kEffectZOrder = 10;
}  // namespace

// The plain name wins when both files exist, and it also comes back when neither does, so callers
// still have to test that the result exists.
std::string FormGameLoadingUI::findCodeFile(const std::string& name) {
  const std::string inCodeUse = "CodeUse/" + name;
  const engine::Assets& assets = engine::Assets::shared();
  if (!assets.exists(name) && assets.exists(inCodeUse)) return inCodeUse;
  return name;
}

void FormGameLoadingUI::initForm() {
  const std::string fire = findCodeFile(kFireEffect);
  if (engine::Assets::shared().exists(fire)) {
    if (engine::RefPtr<engine::Emitter> effect = engine::Emitter::create(fire)) addChild(effect, kEffectZOrder);
  }
  if (kx::UIBase* frame = element("or1")) {
    const std::string path = findCodeFile(kPicture);
    engine::RefPtr<engine::ImageNode> picture =
        engine::Assets::shared().exists(path) ? engine::ImageNode::create(path) : nullptr;
    if (picture) {
      const engine::Size size = frame->contentSize();
      // The stencil has the frame's own size, and the picture is centred in it.
      auto stencil = engine::FillNode::create(engine::Color4B{255, 255, 255, 255}, size);
      engine::RefPtr<engine::StencilClip> clip = engine::StencilClip::create(stencil);
      picture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
      clip->addChild(picture);
      frame->addChild(clip, -1);
    }
  }
  onTap("bt1", [this] { moveOn(); });
  scheduleUpdate();
}

void FormGameLoadingUI::update(float dt) {
  GameFormBase::update(dt);
  const RDGameData* game = account();
  const int progress = game ? game->getStageLoadProgress() : 0;
  // The bar is capped at kDone, so a progress of 130 shows as 100.
  if (auto* bar = element<UIProgressBar>("or3")) bar->setPercent(float(std::min(progress, kDone)));
  if (progress >= kDone) moveOn();
}

bool FormGameLoadingUI::moveOn() {
  const RDGameData* game = account();
  // The progress is tested here as well as in update, because a tap can come before the load is
  // done.
  if (movedOn_ || !game || game->getStageLoadProgress() < kDone) return false;
  movedOn_ = true;
  engine::Application* app = engine::Application::instance();
  if (auto* load = dynamic_cast<GameLoadScene*>(app ? app->runningScene() : nullptr)) load->finishLoading();
  return true;
}

}  // namespace moq
