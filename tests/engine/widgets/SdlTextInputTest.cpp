// SDL events into the focused edit box: text, editing keys, the return key, and what is left for the game.
#include "engine/widgets/SdlTextInput.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/text/FontLibrary.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/TextInput.h"

namespace engine::ui {
namespace {

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  return event;
}

SDL_Event key(SDL_Keycode code, bool down = true) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = code;
  return event;
}

TEST(SdlTextInput, TypingGoesToTheFocusedFieldOnly) {
  FontLibrary::shared().reset();
  TextInput::shared().reset();
  Application app;
  RefPtr<TextField> field = TextField::create({200, 40});
  std::string returned;
  field->onReturn = [&](const std::string& t) { returned = t; };

  EXPECT_FALSE(SdlTextInput::handle(text("x")));  // no field has the focus: the game keeps its keys
  EXPECT_FALSE(SdlTextInput::handle(key(SDLK_a)));
  field->focus();
  EXPECT_TRUE(SdlTextInput::handle(text("hé")));
  EXPECT_TRUE(SdlTextInput::handle(text("y")));
  EXPECT_TRUE(SdlTextInput::handle(key(SDLK_a)));  // its text came as SDL_TEXTINPUT; the key press is not a game key
  EXPECT_FALSE(SdlTextInput::handle(key(SDLK_a, false)));
  EXPECT_TRUE(SdlTextInput::handle(key(SDLK_LEFT)));
  EXPECT_TRUE(SdlTextInput::handle(key(SDLK_BACKSPACE)));
  EXPECT_EQ(field->text(), "hy");
  EXPECT_FALSE(SdlTextInput::handle(key(SDLK_ESCAPE)));  // the back key still works
  EXPECT_TRUE(SdlTextInput::handle(key(SDLK_RETURN)));
  EXPECT_EQ(returned, "hy");
  EXPECT_FALSE(field->isFocused());
  TextInput::shared().reset();
  FontLibrary::shared().reset();
}

}  // namespace
}  // namespace engine::ui
