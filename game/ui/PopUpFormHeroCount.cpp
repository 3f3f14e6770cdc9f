/*
 * Shows a picture chosen by a count and opens the hero form for hero_ on a tap.
 */
#include "game/ui/PopUpFormHeroCount.h"

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "game/runData/RDGameData.h"

namespace moq {

void PopUpFormHeroCount::initForm() {
  onTap("bt1", [this] {
    RDGameData* game = account();
    // Ignores further taps once the form is closing. The hero is stored before the next form is
    // posted.
    if (!game || isClosing()) return;
    game->setHeroToShow(hero_);
    closeForm();
    engine::TaskQueue::main().post([] { kx::UIManager::getInstance().popUpFormByName("heroshow", true); });
  });
}

// Without a frame or texture the former picture stays. The image node is made once and later only
// gets a new texture; it is centred each time, at (40, 30) in an 80 by 60 frame.
void PopUpFormHeroCount::setCount(int count) {
  kx::UIBase* frame = element("or2");
  if (!frame) return;
  engine::RefPtr<engine::Texture> texture = engine::TextureStore::shared().get(picturePath(count));
  if (!texture) return;
  if (!picture_) {
    picture_ = engine::ImageNode::createWithTexture(texture);
    frame->addChild(picture_);
  } else {
    picture_->setTexture(texture);
  }
  picture_->setPosition(engine::Vec2(frame->contentSize().width / 2, frame->contentSize().height / 2));
}

}  // namespace moq
