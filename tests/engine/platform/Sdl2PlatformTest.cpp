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

// A controller plugged in while the game runs (SDL's virtual joystick, as a game controller) is opened,
// its buttons send game keys, and unplugging it lets go of what it held.
TEST(Sdl2Platform, ControllersComeAndGoWhileTheGameRuns) {
  Application app;
  OpenPlatform platform;
  ASSERT_TRUE(platform.open(app, "Ruckwerk", 854, 480));
  RefPtr<Scene> scene = Scene::create();
  app.runWithScene(scene);
  std::vector<std::pair<Key, bool>> keys;
  RefPtr<KeyHandler> handler = KeyHandler::create();
  handler->onPressed = [&](Key key, InputEvent&) { keys.push_back({key, true}); };
  handler->onReleased = [&](Key key, InputEvent&) { keys.push_back({key, false}); };
  InputRouter::shared().add(scene.get(), handler);

  // The offscreen window never has the focus, without which SDL holds controller input back.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Button i of the joystick is controller button i.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_TRUE(platform.pumpEvents(app));
  EXPECT_EQ(platform.input().openControllers(), 1u);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  EXPECT_TRUE(platform.pumpEvents(app));
  app.step();
  EXPECT_EQ(keys, (std::vector<std::pair<Key, bool>>{{Key::J, true}}));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  EXPECT_TRUE(platform.pumpEvents(app));
  app.step();
  EXPECT_EQ(keys, (std::vector<std::pair<Key, bool>>{{Key::J, true}, {Key::J, false}}));
  EXPECT_EQ(platform.input().openControllers(), 0u);
  InputRouter::shared().reset();
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

// F11 (the default full-screen key) switches between the window and full screen.
TEST(Sdl2Platform, TheFullScreenKeyTogglesFullScreen) {
  Application app;
  OpenPlatform platform;
  ASSERT_TRUE(platform.open(app, "Ruckwerk", 854, 480));
  const auto pressF11 = [&] {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    key.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(platform.pumpEvents(app));
  };
  EXPECT_FALSE(platform.window().isFullscreen());
  pressF11();
  EXPECT_TRUE(platform.window().isFullscreen());
  pressF11();
  EXPECT_FALSE(platform.window().isFullscreen());
}

// A window resized by hand keeps the design's aspect: the side the player dragged stays.
TEST(Sdl2Platform, AResizedWindowKeepsTheDesignAspect) {
  const Size design{854, 480};
  const struct {
    Sdl2Window::PixelSize before, now, kept;
  } cases[] = {
      {{854, 480}, {1000, 480}, {1000, 562}},  // wider
      {{854, 480}, {854, 600}, {1068, 600}},   // taller
      {{854, 480}, {1200, 500}, {1200, 674}},  // both, the width more
      {{854, 480}, {1708, 960}, {1708, 960}},  // already the aspect
      {{854, 480}, {1709, 960}, {1709, 960}},  // within a pixel of it
      {{854, 480}, {0, 0}, {0, 0}},            // minimised
  };
  for (const auto& c : cases) {
    const Sdl2Window::PixelSize kept = Sdl2Platform::keepingAspect(c.before, c.now, design);
    EXPECT_EQ(kept.width, c.kept.width) << c.now.width << "x" << c.now.height;
    EXPECT_EQ(kept.height, c.kept.height) << c.now.width << "x" << c.now.height;
  }
}

}  // namespace
}  // namespace engine
