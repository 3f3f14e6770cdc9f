#include "game/scene/RuntimeConfigManager.h"

#include "component/ui/UIManager.h"
#include "game/ui/UILabelTTF.h"

namespace moq {

void RuntimeConfigManager::registerUI() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  const struct {
    int type;
    kx::UIControlCreateFunc create;
  } widgets[] = {
      {2, UILabelTTF::create},
  };
  for (const auto& widget : widgets) ui.registerUIControlCreateFunc(widget.type, widget.create);
}

}  // namespace moq
