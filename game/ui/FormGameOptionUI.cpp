/*
 * Ties two sliders to the sound manager in both directions: the current volumes set the sliders
 * when the form opens, and each later change is written straight back.
 */
#include "game/ui/FormGameOptionUI.h"

#include <cmath>

#include "component/editorData/SoundManager.h"
#include "component/ui/UIManager.h"
#include "game/ui/UISlider.h"

namespace moq {

namespace {
// Rounds instead of cutting off, so a volume of 0.996 shows as 100 and not as 99.
int percentOf(float volume) {
  return int(std::lround(volume * 100.0f));
}
}  // namespace

void FormGameOptionUI::initForm() {
  kx::SoundManager& sound = kx::SoundManager::getInstance();
  if (auto* music = element<UISlider>("or3")) {
    music->setPercent(percentOf(sound.getMusicVolume()));
    // Attached after the percent is set, so that the opening value is not written back in rounded
    // form.
    music->getSlider()->onValueChanged = [](int percent) {
      kx::SoundManager::getInstance().setMusicVolume(float(percent) / 100.0f);
    };
  }
  if (auto* effects = element<UISlider>("or4")) {
    effects->setPercent(percentOf(sound.getSoundVolume()));
    effects->getSlider()->onValueChanged = [](int percent) {
      kx::SoundManager::getInstance().setSoundVolume(float(percent) / 100.0f);
    };
  }
  onTap("tb10", [] { kx::UIManager::getInstance().popUpFormByName("language", true); });
}

}  // namespace moq
