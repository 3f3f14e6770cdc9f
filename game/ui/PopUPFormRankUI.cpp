/*
 * Runs a pop-up in which five check boxes act as one choice and a list shows the chosen board. A
 * checked box leads to selectBoard(), which clears the screen and posts the list's refresh; that
 * refresh runs loadCurrentBoard(), whose answer ends in onBoardLoaded() or onBoardFailed(). The
 * member board_ ties these steps together: it is set before a load starts, and answers for a
 * different board are dropped. Callbacks that outlast a call hold the form weakly.
 */
#include "game/ui/PopUPFormRankUI.h"

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/RankBoardLoader.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UIListView.h"
#include "game/ui/UrlSprite.h"

namespace moq {

namespace {

// The player's own row above the list.
constexpr const char* kPlayerArea[] = {"tb9", "or3", "tb11", "tb12"};

// May be null; callers check it before use.
RDNetWorkData* network() {
  return RunDataManager::getInstance().getNetWorkData();
}

}  // namespace

void PopUPFormRankUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<PopUPFormRankUI>()->initWith(parameters);
}

bool PopUPFormRankUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  if (RDGameData* game = account()) game->registerUrlCacheCallback(&UrlSprite::onPictureCached);
  // Filed before the base initWith(), so the creator is known by the time the form's elements are
  // built; the code after that call already looks the list up.
  ui.registUICustomControlCreateFunc(kFormName, kListElement, [](const kx::CustomControlCreateFuncParameters& list) {
    if (formAbove<PopUPFormRankUI>(list.parent)) buildPlainControl(list, false);
  });
  if (!UICustomBase::initWith(parameters)) return false;

  RDNetWorkData* net = network();
  // The profile is read again on every visit: the player may have logged in since.
  if (net) net->initUserData();
  RankItem::putPicture(element("or3"), net ? net->getPicUrl() : std::string(), kPlayerPictureTag);
  showPlayerArea(false);
  setShown("bt7", false);

  engine::WeakRef<PopUPFormRankUI> self(this);
  const auto loader = [self] {
    if (PopUPFormRankUI* form = self.get()) form->loadCurrentBoard();
  };
  // Filed by the list, the loader goes with it.
  if (kx::UIBase* list = element(kListElement)) {
    // Both branches file the same loader; without a list element it goes under the form and
    // element names, which are the names selectBoard() calls it by.
    ui.registerSpecialUIRefreshFunction(list, loader);
  } else {
    ui.registerSpecialUIRefreshFunction(kFormName, kListElement, loader);
  }
  onTap("bt7", [self](kx::UIBase*) {
    if (PopUPFormRankUI* form = self.get()) form->leaveToHub();
  });

  // Stays null when board 0 has no box; the first board is then selected directly below.
  UICheckBox* first = nullptr;
  for (int kind = 0; kind < RDNetWorkData::kBoardCount; ++kind) {
    auto* box = getChildByName<UICheckBox>(kBoardBoxes[kind]);
    if (!box) continue;
    if (kind == 0) first = box;
    // The boxes are one choice: the chosen board stays chosen when tapped again.
    box->setCheckMode(UICheckBox::CheckOnly);
    box->getChangedDelegate().add([self, kind](kx::UIBase* changed) {
      PopUPFormRankUI* form = self.get();
      auto* checked = dynamic_cast<UICheckBox*>(changed);
      // A box that has just been unchecked is ignored, so only the newly chosen one starts a load.
      if (!form || !checked || !checked->isChecked()) return;
      for (int other = 0; other < RDNetWorkData::kBoardCount; ++other) {
        auto* box = form->getChildByName<UICheckBox>(kBoardBoxes[other]);
        // Cleared without the change callback, or each cleared box would enter this handler again.
        if (box && other != kind) box->setCheckedWithoutChangeCallFunc(false);
      }
      form->selectBoard(kind);
    });
  }
  if (first) {
    // Comes after the handlers are attached, so that this forced check can reach selectBoard(0)
    // through them.
    first->setCheckedForce(true);
  } else {
    selectBoard(0);
  }
  return true;
}

// The load is posted and reads board_ only when it runs. If boards 1 and 3 are chosen within one
// turn, both posted refreshes load board 3.
void PopUPFormRankUI::selectBoard(int kind) {
  if (kind < 0 || kind >= RDNetWorkData::kBoardCount) return;
  board_ = kind;
  if (auto* list = dynamic_cast<UIListView*>(element(kListElement))) list->removeAllItems();
  items_.clear();
  setShown("or9", true);
  showPlayerArea(false);
  setShown("bt7", false);
  engine::TaskQueue::main().post(
      whileAlive([] { kx::UIManager::getInstance().callSpecialUIRefreshFunctions(kFormName, kListElement); }));
}

void PopUPFormRankUI::loadCurrentBoard() {
  // Copied so that a failure without network data is reported for the board this call was meant
  // for.
  const int kind = board_;
  RDNetWorkData* net = network();
  if (!net) {
    onBoardFailed(kind);
    return;
  }
  engine::WeakRef<PopUPFormRankUI> self(this);
  RankBoardLoader::load(
      *net, kind,
      [self](int loaded, const RDNetWorkData::PlayerList& list) {
        if (PopUPFormRankUI* form = self.get()) form->onBoardLoaded(loaded, list);
      },
      [self](int failed) {
        if (PopUPFormRankUI* form = self.get()) form->onBoardFailed(failed);
      });
}

void PopUPFormRankUI::onBoardLoaded(int kind, const RDNetWorkData::PlayerList& entries) {
  // If board 1 is still loading when board 3 is chosen, board_ is 3 and the answer for 1 stops
  // here.
  if (kind != board_) return;
  // An empty answer counts as a failure; past this point entries.front() needs at least one row.
  if (entries.empty()) {
    onBoardFailed(kind);
    return;
  }
  setShown("or9", false);
  if (auto* list = dynamic_cast<UIListView*>(element(kListElement))) {
    // Cleared again although selectBoard() did so: two loads of the same board can both answer,
    // and the second would otherwise append its rows to the first's.
    list->removeAllItems();
    items_.clear();
    // The first row is the player's own; the list holds the others.
    for (size_t i = 1; i < entries.size(); ++i) {
      if (engine::RefPtr<RankItem> item = RankItem::create(kind, entries[i])) {
        list->pushBackCustomItem(item.get());
        // Weak references only, so items_ does not keep rows alive. Five entries give at most four
        // items; a row that could not be created is skipped.
        items_.emplace_back(item.get());
      }
    }
    list->forceDoLayout();
  }
  const LeaderBoard::PlayerData& own = entries.front();
  setLabel("tb9", own.rank);
  setLabel("tb11", own.nick);
  setLabel("tb12", own.score);
  showPlayerArea(true);
  setShown("bt7", true);
}

void PopUPFormRankUI::onBoardFailed(int kind) {
  if (kind != board_) return;
  kx::UIManager& ui = kx::UIManager::getInstance();
  // Asked for only when the manager does not already report the form, so repeated failures do not
  // each open one.
  if (!ui.isPopUpFormExit(kReloadForm)) ui.popUpFormByName(kReloadForm, true);
}

void PopUPFormRankUI::showPlayerArea(bool shown) {
  for (const char* part : kPlayerArea) setShown(part, shown);
}

void PopUPFormRankUI::leaveToHub() {
  // The rest is posted and captures nothing of the form, so it runs even if closing has destroyed
  // it.
  closePopUp();
  // The hub shows what may have changed while the boards were open.
  engine::TaskQueue::main().post([] {
    kx::UIManager& ui = kx::UIManager::getInstance();
    const kx::UIBase* current = ui.getCurrentForm();
    // Skipped when the hub is already the current form; the refresh after it happens in both
    // cases.
    if (!current || current->getFormName() != kHubForm) ui.runWithFormByName(kHubForm);
    callUIRefresh();
  });
}

}  // namespace moq
