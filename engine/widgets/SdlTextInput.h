// SDL's side of the edit boxes: installs TextInput hooks that start and stop SDL text input (with the
// field's area for the candidate window), and turns SDL text and editing-key events into TextInput calls
// while a field has the focus. The window's event loop offers each event here first.
#pragma once

#include <SDL2/SDL_events.h>

namespace engine::ui {

class SdlTextInput {
 public:
  // Hooks for the running window. Design units map to window pixels by scale.
  static void install(float scaleX, float scaleY, float windowHeight);
  // True when the event was typing for a focused field and must not go further: text, and every key
  // press but the back key (a key typed into a field is not also a game key).
  static bool handle(const SDL_Event& event);
};

}  // namespace engine::ui
