/*
 * Turns a tutorial step's stored elements into nodes on the overlay and ends the step through the
 * tutorial manager. Cut-outs go into the clipper's stencil, the mask into the clipper, and the
 * bubble and pointer straight onto the overlay, each under a tag. Showing a node and retiring it
 * happen in separate callbacks with separate TeachStep objects, so the tag is the link between
 * them. Exit actions and completions are chained behind node actions, with a posted task as the
 * fallback when an action runs nothing.
 */
#include "game/teach/TeachStep.h"

#include "component/common/Tools.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/teach/TeachDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"
#include "engine/text/RichText.h"
#include "engine/widgets/NineSlice.h"

namespace moq {

namespace {

using Overlay = kx::UITeachLayerBase;

const kx::TeachDataManager& data() {
  return kx::TeachDataManager::getInstance();
}

// Colour and opacity set on the holder reach its children, so a fade run on the holder fades what
// it contains.
engine::RefPtr<engine::Node> cascadingHolder() {
  engine::RefPtr<engine::Node> holder = engine::Node::create();
  holder->setCascadeColorEnabled(true);
  holder->setCascadeOpacityEnabled(true);
  return holder;
}

void runEnterAction(engine::Node* node, int actionId) {
  if (actionId >= 0) kx::NodeActionDataManager::getInstance().runActionByNode(node, actionId, -1);
}

// The captured reference keeps the node alive until the task runs, even if its parent lets go of
// it first.
void postRemoval(engine::Node* node) {
  engine::TaskQueue::main().post([node = engine::RefPtr<engine::Node>(node)] { node->removeFromParent(); });
}

}  // namespace

// The wrapper uses `ran` and `then` by reference, so it has to be called before runActionByNodeBy
// returns. When it gets no action, `then` is never moved out and is destroyed with the parameter.
bool runNodeActionThen(engine::Node* node, int actionId, std::unique_ptr<engine::Action> then) {
  bool ran = false;
  kx::NodeActionDataManager::getInstance().runActionByNodeBy(
      node, actionId,
      [&](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
        if (!action) return nullptr;
        ran = true;
        return engine::Sequence::of(std::move(action), std::move(then));
      },
      -1);
  return ran;
}

TeachStep::TeachStep(Overlay* overlay, int teach, int step)
    : overlay_(overlay), teach_(teach), step_(step), token_(kx::TeachManager::getInstance().currentStep()) {}

int TeachStep::integer(int element) const {
  return data().getTeachIntDataBy(teach_, step_, element);
}
const std::string& TeachStep::text(int element) const {
  return data().getTeachStringDataBy(teach_, step_, element);
}
float TeachStep::real(int element) const {
  return data().getTeachFloatDataBy(teach_, step_, element);
}
engine::Rect TeachStep::rect(int element) const {
  return data().getTeachRectDataBy(teach_, step_, element);
}
engine::Vec2 TeachStep::point(int element) const {
  return data().getTeachVec2DataBy(teach_, step_, element);
}
int TeachStep::list(int element) const {
  return data().getTeachListDataBy(teach_, step_, element);
}
int TeachStep::action(int element) const {
  return data().getTeachActionDataBy(teach_, step_, element);
}
const std::vector<int>& TeachStep::pair(int element) const {
  return data().getTeachAniDataBy(teach_, step_, element);
}

bool TeachStep::beginHighlight(int showElement, int opacityElement, int alphaElement) const {
  overlay_->setTouchCallBackLocked(true);
  // Set before the mask choice is read, so the threshold applies even when this returns false. In
  // that case a mask left by an earlier step stays as it is.
  overlay_->getClipper()->setAlphaThreshold(real(alphaElement));
  if (list(showElement) != 1) return false;
  showMask(integer(opacityElement));
  return true;
}

void TeachStep::setLocked(bool locked, bool swallow) const {
  overlay_->setTouchCallBackLocked(locked);
  overlay_->setSwallowTouches(swallow);
}

engine::Vec2 TeachStep::sceneCentre(engine::Rect area) {
  return kx::Tools::ConvertPointToGL({area.midX(), area.midY()});
}

// The clipper holds the mask once it is added, so the raw pointer outlives the local reference.
// Looking for an existing mask first keeps one mask across steps.
engine::Node* TeachStep::takeOrMakeMask() const {
  if (engine::Node* mask = overlay_->getMask()) return mask;
  engine::RefPtr<engine::FillNode> mask = engine::FillNode::create({0, 0, 0, 255});
  overlay_->getClipper()->addChild(mask, 0, Overlay::kMaskTag);
  return mask.get();
}

// An opacity of 300 becomes 44, and 256 becomes 0, a fully transparent mask.
void TeachStep::showMask(int opacity) const {
  // The editor lets the opacity run past 255; the colour layer takes its low byte.
  takeOrMakeMask()->setOpacity(uint8_t(opacity & 0xFF));
}

void TeachStep::cutOut(const std::string& picture, engine::Rect area, int tag, int enterAction) const {
  engine::RefPtr<engine::ImageNode> image = picture.empty() ? nullptr : engine::ImageNode::create(picture);
  if (!image || image->contentSize().width <= 0 || image->contentSize().height <= 0) {
    // Scaling a picture of no size onto the area would be a division by zero.
    engine::log("moqLog:Image Cant Find - %s", picture.c_str());
    return;
  }
  // Each axis scales on its own, so the picture fills the area without keeping its proportions: 50
  // by 40 on an area of 100 by 80 gives 2 and 2, on 100 by 40 it gives 2 and 1.
  image->setScale(area.size.width / image->contentSize().width, area.size.height / image->contentSize().height);
  // The enter action runs on this holder, not on the image, so an action that scales does not
  // overwrite the fit computed above.
  engine::RefPtr<engine::Node> holder = engine::Node::create();
  holder->setPosition(sceneCentre(area));
  holder->addChild(image);
  overlay_->getStencil()->addChild(holder, 0, tag);
  runEnterAction(holder.get(), enterAction);
}

// With `first` at 21, as the drag step passes it, the elements run from 21 (shown) to 29 (enter
// action).
void TeachStep::textBubble(int first) const {
  const int shown = list(first);
  // A copy, because the translation below may replace it.
  std::string words = text(first + 1);
  if (shown != 1 || words.empty()) return;
  const engine::Rect area = rect(first + 2);
  const std::string& picture = text(first + 3);
  const engine::Vec2 insetOrigin = point(first + 4);
  const engine::Vec2 insetSize = point(first + 5);
  const engine::Vec2 padding = point(first + 6);
  const float fontSize = real(first + 7);

  const kx::MultiLanguageManager& languages = kx::MultiLanguageManager::getInstance();
  // At language index 0 the step's own text is shown; at higher indexes it serves as the key for
  // the lookup.
  if (languages.getCurrentLanguageIndex() > 0) {
    words = languages.getString(words, kx::MultiLanguageManager::UIText, false);
  }
  engine::RefPtr<engine::Node> holder = cascadingHolder();
  engine::RefPtr<engine::RichText> label = engine::RichText::create();
  engine::RichTextStyle style;
  if (fontSize > 0) style.size = fontSize;
  label->setDefaultStyle(style);
  // The area's width wraps the text; its height only helps to place the centre, so long text can
  // run past it.
  label->setWrapWidth(area.size.width);
  label->setMarkup(words);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setCascadeColorEnabled(true);
  label->setCascadeOpacityEnabled(true);
  holder->addChild(label);
  if (!picture.empty()) {
    if (engine::RefPtr<engine::ui::NineSlice> bubble = engine::ui::NineSlice::create(picture)) {
      // An origin with either coordinate at 0 leaves the picture's cap insets as created.
      if (insetOrigin.x != 0 && insetOrigin.y != 0) {
        bubble->setCapInsets({insetOrigin.x, insetOrigin.y, insetSize.x, insetSize.y});
      }
      // Measured after style, wrap width and markup are set, since the size depends on all three.
      // A text of 200 by 60 with padding 20 and 10 gives a bubble of 240 by 80.
      const engine::Size textSize = label->realSize();
      bubble->setContentSize({textSize.width + 2 * padding.x, textSize.height + 2 * padding.y});
      bubble->setAnchorPoint({0.5f, 0.5f});
      bubble->setCascadeColorEnabled(true);
      bubble->setCascadeOpacityEnabled(true);
      // Added after the label but at order -1, so it is drawn behind the text.
      holder->addChild(bubble, -1);
    } else {
      engine::log("moqLog:Image Cant Find - %s", picture.c_str());
    }
  }
  holder->setPosition(sceneCentre(area));
  overlay_->addChild(holder, 0, Overlay::kTextBubbleTag);
  runEnterAction(holder.get(), action(first + 8));
}

engine::Node* TeachStep::pointer(int pairElement, engine::Rect area, int offsetElement, int actionElement) const {
  const std::vector<int>& animation = pair(pairElement);
  // The size is checked before the two ids are read.
  if (animation.size() != 2 || animation[0] < 0 || animation[1] < 0) return nullptr;
  const std::string& file = kx::UIManager::getInstance().getAniFileNameByUIAniID(animation[0]);
  engine::RefPtr<kx::AniPlayer> player =
      kx::AniPlayer::create(file, animation[1], 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  if (!player) {
    engine::log("moqLog:Ani Cant Find - %s", file.c_str());
    return nullptr;
  }
  player->setCascadeColorEnabled(true);
  player->setCascadeOpacityEnabled(true);
  engine::RefPtr<engine::Node> holder = cascadingHolder();
  holder->addChild(player);
  const engine::Vec2 offset = point(offsetElement);
  // The offset is added before the flip, in design units, so a positive y moves the pointer down
  // the screen.
  holder->setPosition(kx::Tools::ConvertPointToGL({area.midX() + offset.x, area.midY() + offset.y}));
  overlay_->addChild(holder, 0, Overlay::kPointerTag);
  runEnterAction(holder.get(), action(actionElement));
  return holder.get();
}

// Cut-outs are children of the stencil and the rest of the overlay; a search under the wrong
// parent would find nothing and retire would leave the node on screen.
engine::Node* TeachStep::tagged(int tag) const {
  const bool cutOut = tag == Overlay::kFirstCutOutTag || tag == Overlay::kSecondCutOutTag;
  return (cutOut ? overlay_->getStencil() : static_cast<engine::Node*>(overlay_))->getChildByTag(tag);
}

// A tag with no node is skipped, so a step can retire things it never showed, and a second call
// does nothing.
void TeachStep::retire(int tag, int exitAction) const {
  engine::Node* node = tagged(tag);
  if (!node) return;
  node->setTag(engine::Node::kInvalidTag);
  if (exitAction < 0 || !runNodeActionThen(node, exitAction, engine::RemoveSelf::create())) postRemoval(node);
}

void TeachStep::complete() const {
  kx::TeachManager::getInstance().postCompleteStep(token_);
}

void TeachStep::completeNow() const {
  kx::TeachManager::getInstance().completeStep(token_);
}

void TeachStep::runThenComplete(engine::Node* node, int actionId) const {
  // The token is copied into the callback because this TeachStep is usually a local of a step
  // callback and is gone when the action ends.
  const kx::TeachManager::StepToken token = token_;
  auto then = engine::CallFunc::create([token] { kx::TeachManager::getInstance().completeStep(token); });
  // Exactly one path completes the step: the chained callback if the action runs, the posted
  // completion if not.
  if (actionId < 0 || !runNodeActionThen(node, actionId, std::move(then))) complete();
}

}  // namespace moq
