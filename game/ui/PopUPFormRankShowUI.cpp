/*
 * Fills a form with one other player's data and sets a level caption beside the score. While the
 * form is initialised, the row kept in the account is read, the hero it shows is looked up, and
 * that hero's values are worked out at the row's levels. The caption comes last because it is
 * placed by the score text, whose width depends on the score just written. Missing data ends the
 * filling early without failing the form.
 */
#include "game/ui/PopUPFormRankShowUI.h"

#include "engine/text/SystemFontLabel.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UILabelBase.h"

namespace moq {

void PopUPFormRankShowUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<PopUPFormRankShowUI>()->initWith(parameters);
}

bool PopUPFormRankShowUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  if (!UICustomBase::initWith(parameters)) return false;
  show();
  putLevelText();
  return true;
}

// Nick and score are written before the hero is looked up, so they still appear when the hero
// index finds nothing; the values and the animation are then left as they were.
void PopUPFormRankShowUI::show() {
  RDGameData* game = account();
  if (!game || !game->getRankShowPlayer()) return;
  const LeaderBoard::PlayerData& player = *game->getRankShowPlayer();
  setLabel("tb16", player.nick);
  setLabel("tb15", player.score);
  const RDHeroData* hero = game->getHeroDataByIndex(player.showHeroIndex);
  if (!hero) return;
  const std::array<int, kHeroBasePropertyCount> levels = player.shownPropertyLevels(player.showHeroIndex);
  // The property type serves both as the argument and as the index into the levels, so each value
  // is taken at its own property's level.
  const auto value = [&](HeroBasePropertyType type) {
    return hero->getBasePropertyValueAt(type, levels[size_t(type)]);
  };
  setLabel("tb5", value(HBPT_Hp));
  setLabel("tb3", value(HBPT_Atk));
  // Stored in hundredths: 250 is shown as 2.5.
  setLabel("tb9", UILabelBase::plainDecimal(float(value(HBPT_Sp)) / 100.0f));
  setLabel("tb13", UILabelBase::plainDecimal(float(value(HBPT_SpRegen)) / 100.0f));
  setLabel("tb11", percentText(float(value(HBPT_Cri)) / 100.0f));
  // This one is divided by 10, not 100: a stored 1500 gives 150, where the line above would make
  // it 15.
  setLabel("tb7", percentText(float(value(HBPT_CriD)) / 10.0f));
  auto* stage = dynamic_cast<UIAniBox*>(element("tb1"));
  if (stage && !hero->getAnimationName().empty())
    stage->setAnimationID(hero->getAnimationName(), 0, 0, kx::AniPlayStateLoop);
}

void PopUPFormRankShowUI::putLevelText() {
  auto* score = dynamic_cast<UILabelBase*>(element("tb15"));
  const engine::TextLabel* text = score ? score->getLabel() : nullptr;
  if (!text) return;
  engine::RefPtr<engine::SystemFontLabel> level =
      engine::SystemFontLabel::create(kLevelText, kLevelFont, kLevelFontSize);
  if (!level) return;
  // Against the left edge of the score's text, on its middle line.
  const engine::Size size = text->contentSize();
  const engine::Vec2 anchor = text->anchorPoint();
  level->setAnchorPoint({1.0f, 0.5f});
  // With the caption anchored at its right middle, x is the text's left edge: position 100, anchor
  // 0.5 and width 40 give 80. The y term moves from the text's anchor to half its height, so an
  // anchor of 0 adds half the height and 0.5 adds nothing.
  level->setPosition(text->position().x - anchor.x * size.width, text->position().y + (0.5f - anchor.y) * size.height);
  score->addChild(level);
}

}  // namespace moq
