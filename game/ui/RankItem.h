// One row of a board in the rank pop-up, built from the control ("rank", "or5") with its children: a medal
// for the first three ranks, the rank, nick and score, the player's picture by URL, and on the heroes'
// boards a button that opens the showcase of that player's hero ("rankshow").
#pragma once

#include <string>

#include "component/ui/UIBase.h"
#include "game/runData/LeaderBoard.h"

namespace moq {

class UrlSprite;

class RankItem : public kx::UIBase {
 public:
  static constexpr const char* kForm = "rank";
  static constexpr const char* kTemplate = "or5";
  static constexpr const char* kShowForm = "rankshow";
  // The medals of ranks 1, 2 and 3.
  static constexpr const char* kMedals[3] = {"or6", "or10", "or11"};

  // Null when the layout has no row template.
  static engine::RefPtr<RankItem> create(int boardKind, const LeaderBoard::PlayerData& entry);
  // A player's picture by URL in a frame, sized to it, listed under the tag; null without a frame or
  // when the placeholder cannot be shown.
  static engine::RefPtr<UrlSprite> putPicture(kx::UIBase* frame, const std::string& url, int tag);

  int getBoardKind() const { return kind_; }
  const LeaderBoard::PlayerData& getEntry() const { return entry_; }
  kx::UIBase* part(const char* element) const;
  // What "bt8" does: the entry, with the board's hero as its shown hero, goes to the account for the
  // showcase, which pops up.
  void showHero();

 private:
  int kind_ = 0;
  LeaderBoard::PlayerData entry_;
  engine::RefPtr<kx::UIBase> body_;
};

}  // namespace moq
