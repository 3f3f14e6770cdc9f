#include "game/ui/PopUpFormSuperGift.h"

namespace moq {

void PopUpFormSuperGift::initForm() {
  onTap("bt1", [this] {
    setTouchEnable(false);
    // The caller's function, not the form's: the form may be gone when the out action has ended.
    closeForm([onClosed = onClosed_] {
      if (onClosed) onClosed();
    });
  });
}

}  // namespace moq
