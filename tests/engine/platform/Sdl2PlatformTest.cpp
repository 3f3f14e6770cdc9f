// The window's event loop with SDL's offscreen driver: typing reaches a focused edit box and stops there.
#include "engine/platform/Sdl2Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"
#include "engine/text/FontLibrary.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/TextInput.h"

namespace engine {
namespace {

class OpenPlatform : public Sdl2Platform {
 public:
  using Sdl2Platform::pumpEvents;
};

TEST(Sdl2Platform, TypedTextGoesToTheFocusedFieldAndNotToTheGame) {
  FontLibrary::shared().reset();
  ui::TextInput::shared().reset();
  Application app;
  OpenPlatform platform;
  ASSERT_TRUE(platform.open(app, "Ruckwerk", 854, 480));
  RefPtr<Scene> scene = Scene::create();
  app.runWithScene(scene);
  app.step();
  RefPtr<ui::TextField> field = ui::TextField::create({200, 40});
  field->setPosition(100, 300);
  scene->addChild(field);
  ui::TextInput::shared().focus(field.get(), Rect{{100, 300}, {200, 40}});
  ASSERT_TRUE(ui::TextInput::shared().isActive());

  std::vector<Key> keys;
  RefPtr<KeyHandler> handler = KeyHandler::create();
  handler->onPressed = [&](Key key, InputEvent&) { keys.push_back(key); };
  InputRouter::shared().add(scene.get(), handler);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "ab");
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_c;
  key.key.keysym.scancode = SDL_SCANCODE_C;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  EXPECT_TRUE(platform.pumpEvents(app));
  app.step();
  EXPECT_EQ(field->text(), "ab");
  EXPECT_TRUE(keys.empty());

  ui::TextInput::shared().reset();
  FontLibrary::shared().reset();
}

}  // namespace
}  // namespace engine
