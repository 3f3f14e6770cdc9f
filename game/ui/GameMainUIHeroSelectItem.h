// One hero in the hub's hero list, built from the control ("hero", "or2") with its children: the hero's
// animation, name and unlock price, a button that makes an unlocked hero current, one that shows a locked
// hero, and a lock that tells why a hero cannot be unlocked yet.
#pragma once

#include "component/ui/UIBase.h"

namespace moq {

class RDHeroData;

class GameMainUIHeroSelectItem : public kx::UIBase {
 public:
  static constexpr const char* kForm = "hero";
  static constexpr const char* kTemplate = "or2";
  static constexpr int kCantUnlockTip = 6;

  // Null when the layout has no item template.
  static engine::RefPtr<GameMainUIHeroSelectItem> create(int heroIndex);

  int getHeroIndex() const { return heroIndex_; }
  kx::UIBase* getBody() const { return body_.get(); }
  // Which of its controls show: "bt1" for a hero that may be chosen, "bt2" for one to unlock, "or4" for
  // one that is neither current nor open.
  void refresh();

 private:
  RDHeroData* hero() const;
  kx::UIBase* part(const char* element) const;
  void makeCurrent();

  int heroIndex_ = -1;
  engine::RefPtr<kx::UIBase> body_;
};

}  // namespace moq
