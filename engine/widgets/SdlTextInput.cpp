// SDL text input for edit boxes.
#include "engine/widgets/SdlTextInput.h"

#include <SDL2/SDL_keyboard.h>

#include "engine/widgets/TextInput.h"

namespace engine::ui {

void SdlTextInput::install(float scaleX, float scaleY, float windowHeight) {
  TextInput::Hooks hooks;
  hooks.start = [scaleX, scaleY, windowHeight](const Rect& area) {
    // Window pixels have their origin top left.
    SDL_Rect rect{static_cast<int>(area.minX() * scaleX), static_cast<int>(windowHeight - area.maxY() * scaleY),
                  static_cast<int>(area.size.width * scaleX), static_cast<int>(area.size.height * scaleY)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
  };
  hooks.stop = [] { SDL_StopTextInput(); };
  TextInput::shared().setHooks(std::move(hooks));
}

bool SdlTextInput::handle(const SDL_Event& event) {
  TextInput& input = TextInput::shared();
  if (!input.isActive()) return false;
  if (event.type == SDL_TEXTINPUT) {
    input.insertText(event.text.text);
    return true;
  }
  // While a field types, key presses are typing, not game keys; the back key still leaves. Releases go
  // through, so a key held before the field took the focus is not left down.
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_ESCAPE) return false;
  switch (key) {
    case SDLK_BACKSPACE:
      input.deleteBackward();
      break;
    case SDLK_DELETE:
      input.deleteForward();
      break;
    case SDLK_LEFT:
      input.moveCaret(-1);
      break;
    case SDLK_RIGHT:
      input.moveCaret(1);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      input.submit();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace engine::ui
