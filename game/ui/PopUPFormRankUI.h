// The rank pop-up ("rank"): five boards to choose from (everyone, and each of the four heroes), the top of
// the chosen board in a list of RankItems, and the player's own row (rank, picture, nick, score) above it.
// A board comes through RankBoardLoader: from the cache once fetched, else registered, submitted and
// fetched. While it loads the loading indicator shows; a failure for the board on screen offers to load
// again ("rankreload"). Answers that come after the player chose another board, or after the pop-up went,
// change nothing on screen.
#pragma once

#include <vector>

#include "game/runData/RDNetWorkData.h"
#include "game/ui/MenuForm.h"
#include "game/ui/RankItem.h"

namespace moq {

class PopUPFormRankUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "rank";
  static constexpr const char* kListElement = "tb14";
  static constexpr const char* kReloadForm = "rankreload";
  static constexpr const char* kHubForm = "mainmenu";
  static constexpr const char* kPlaceholder = "vfs/weizhitouxiang.png";
  static constexpr int kPlayerPictureTag = 11111;
  // The boxes that choose boards 0 .. 4, in board order.
  static constexpr const char* kBoardBoxes[RDNetWorkData::kBoardCount] = {"bt1", "bt5", "bt4", "bt3", "bt2"};

  // The custom creator filed under ("rank", "rank").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
  // Shows board kind: empties the list, shows the loading indicator and loads the board on the engine's
  // next turn. Kinds outside 0 .. 4 are refused.
  void selectBoard(int kind);
  int getCurrentBoard() const { return board_; }
  // Loads the current board (the list's special refresh, which "rankreload" runs again).
  void loadCurrentBoard();
  const std::vector<engine::WeakRef<RankItem>>& getItems() const { return items_; }

 private:
  void createList(const kx::CustomControlCreateFuncParameters& parameters);
  void onBoardLoaded(int kind, const RDNetWorkData::PlayerList& list);
  void onBoardFailed(int kind);
  void showPlayerArea(bool shown);
  void leaveToHub();

  int board_ = -1;
  std::vector<engine::WeakRef<RankItem>> items_;
};

}  // namespace moq
