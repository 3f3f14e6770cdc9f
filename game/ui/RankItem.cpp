/*
 * Builds one row of a rank board from the layout's template and fills it from a player's entry.
 * The row keeps its own copy of the entry and the board kind, which showHero later hands on to the
 * account for the showcase. Controls are found by name through part, and those the layout lacks
 * are skipped.
 */
#include "game/ui/RankItem.h"

#include "component/ui/UIManager.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/MenuForm.h"
#include "game/ui/PopUPFormRankUI.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UrlSprite.h"

namespace moq {

namespace {

void setText(kx::UIBase* control, const std::string& text) {
  // A null control or one that is not a label fails the cast and is left alone.
  if (auto* label = dynamic_cast<UILabelBase*>(control)) label->setString(text);
}

}  // namespace

engine::RefPtr<UrlSprite> RankItem::putPicture(kx::UIBase* frame, const std::string& url, int tag) {
  if (!frame) return nullptr;
  engine::RefPtr<UrlSprite> picture = UrlSprite::create(PopUPFormRankUI::kPlaceholder, url, tag);
  if (!picture) return nullptr;
  const engine::Size size = frame->contentSize();
  picture->setContentSize(size);
  picture->setPosition(size.width / 2, size.height / 2);
  frame->addChild(picture);
  return picture;
}

engine::RefPtr<RankItem> RankItem::create(int boardKind, const LeaderBoard::PlayerData& entry) {
  engine::RefPtr<RankItem> item = engine::makeRef<RankItem>();
  item->body_ = MenuForm::addItemBody(*item, kForm, kTemplate);
  if (!item->body_) return nullptr;
  item->kind_ = boardKind;
  item->entry_ = entry;

  for (int medal = 0; medal < 3; ++medal) {
    // Rank 2 shows only the medal at index 1; rank 4 hides all three.
    if (kx::UIBase* shown = item->part(kMedals[medal])) shown->setVisible(entry.rank == medal + 1);
  }
  setText(item->part("tb15"), std::to_string(entry.rank));
  setText(item->part("tb17"), entry.nick);
  setText(item->part("tb18"), std::to_string(entry.score));
  putPicture(item->part("or7"), entry.picUrl, entry.rank);
  if (kx::UIBase* show = item->part("bt8")) {
    // Board 0 belongs to no single hero, so its rows hide the button.
    show->setVisible(boardKind >= 1 && boardKind < RDNetWorkData::kBoardCount);
    // The row owns the button through its body, so a strong reference in the callback would form a
    // cycle and keep the row alive for good.
    engine::WeakRef<RankItem> self(item.get());
    show->setTouchEndCallback([self](kx::UIBase*) {
      if (RankItem* alive = self.get()) alive->showHero();
    });
  }
  return item;
}

kx::UIBase* RankItem::part(const char* element) const {
  return body_ ? body_->findChildByName(kForm, element) : nullptr;
}

void RankItem::showHero() {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  if (!account || kind_ < 1 || kind_ >= RDNetWorkData::kBoardCount) return;
  // Hero boards start at 1 and heroes at 0: board 3 shows hero 2, whatever index the entry came
  // with.
  entry_.showHeroIndex = kind_ - 1;
  account->setRankShowPlayer(entry_);
  kx::UIManager::getInstance().popUpFormByName(kShowForm, true);
}

}  // namespace moq
