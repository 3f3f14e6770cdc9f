/*
 * Feeds hand-made SDL events to Sdl2Input and watches what reaches the handlers of a running
 * scene. Touches and keys pass through the shared InputRouter and arrive only when app_.step()
 * runs, so those tests feed first, step once and then compare the recorded lists. Window events
 * act at once through the application's callbacks, and resizing and quitting come back as the
 * result of handle().
 */
#include "engine/platform/Sdl2Input.h"

#include <gtest/gtest.h>

#include "engine/core/InputRouter.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

class CountingApp : public Application {
 public:
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override { ++foregrounds; }
  int backgrounds = 0;
  int foregrounds = 0;
};

// One touch as the scene received it, with its location in design units rather than window points.
struct Seen {
  TouchPhase phase;
  int id;
  Vec2 location;
};

class Sdl2InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The router is shared by the whole process, so handlers left over from another test would be
    // called here too.
    InputRouter::shared().reset();
    // The window is twice the design size: every window point maps to half its value.
    app_.setFrameSize({1708, 960});
    app_.runWithScene(scene_);
    auto touches = TouchAllAtOnceHandler::create();
    auto record = [this](TouchPhase phase) {
      // phase is captured by value because record() has returned long before the router calls this
      // handler.
      return [this, phase](const std::vector<Touch>& all, InputEvent&) {
        for (const Touch& t : all) seen_.push_back({phase, t.id, t.location});
      };
    };
    touches->onBegan = record(TouchPhase::Began);
    touches->onMoved = record(TouchPhase::Moved);
    touches->onEnded = record(TouchPhase::Ended);
    InputRouter::shared().add(scene_.get(), touches);
    auto keys = KeyHandler::create();
    keys->onPressed = [this](Key key, InputEvent&) { pressed_.push_back(key); };
    keys->onReleased = [this](Key key, InputEvent&) { released_.push_back(key); };
    InputRouter::shared().add(scene_.get(), keys);
  }
  // The handlers hold a pointer to this fixture, so the router has to let go of them before the
  // fixture is destroyed.
  void TearDown() override { InputRouter::shared().reset(); }

  // The window size given here matches the frame size set in SetUp; finger positions, which SDL
  // gives as fractions of the window, need it to become points.
  Sdl2Input::Result feed(SDL_Event event) { return input_.handle(event, app_, 1708, 960); }
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // The button state in the event stays 0, so a drag is recognised from the press fed earlier, not
  // from the motion event itself.
  static SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  CountingApp app_;
  RefPtr<Scene> scene_ = Scene::create();
  Sdl2Input input_;
  std::vector<Seen> seen_;
  std::vector<Key> pressed_, released_;
};

TEST_F(Sdl2InputTest, TheLeftMouseButtonIsOneTouchMappedThroughTheExactFit) {
  feed(mouseMotion(10, 10));  // no button held: nothing
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 854, 480));
  feed(mouseMotion(0, 960));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 960));                   // already down
  feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 0, SDL_TOUCH_MOUSEID));  // a finger's mouse copy
  feed(mouseButton(SDL_MOUSEBUTTONUP, 1708, 0));
  EXPECT_TRUE(seen_.empty());  // queued for the input step of the next frame
  app_.step(1);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
  // Halved from window point (854, 480). SDL counts y from the top and the design from the bottom,
  // so y is (960 - 480) / 2 = 240.
  EXPECT_EQ(seen_[0].location, Vec2(427, 240));
  EXPECT_EQ(seen_[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen_[1].location, Vec2(0, 0));  // the window's bottom left is the design's origin
  EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
  EXPECT_EQ(seen_[2].location, Vec2(854, 480));
}

TEST_F(Sdl2InputTest, FingersAreTouchesOfTheirOwnWithSmallIds) {
  feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));  // never went down: ignored
  feed(finger(SDL_FINGERDOWN, 900001, 0.25f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 900002, 0.75f, 0.25f));
  feed(finger(SDL_FINGERUP, 900001, 0.25f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 900003, 0.5f, 1.0f));  // takes the id the first finger freed
  app_.step(1);
  ASSERT_EQ(seen_.size(), 4u);
  // SDL's finger ids are replaced by the lowest free number: 900001 gets 1, 900002 gets 2, and
  // 900003 gets 1 again once the first finger has lifted.
  EXPECT_EQ(seen_[0].id, 1);
  EXPECT_EQ(seen_[0].location, Vec2(213.5f, 240));
  EXPECT_EQ(seen_[1].id, 2);
  // x is 0.75 * 854 = 640.5 and y is (1 - 0.25) * 480 = 360, as the fraction runs down from the
  // top.
  EXPECT_EQ(seen_[1].location, Vec2(640.5f, 360));
  EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
  EXPECT_EQ(seen_[2].id, 1);
  EXPECT_EQ(seen_[3].id, 1);
  EXPECT_EQ(seen_[3].location, Vec2(427, 0));
}

TEST_F(Sdl2InputTest, KeysMapToOurSetWithEscapeAsBack) {
  const struct {
    SDL_Keycode code;
    Key key;
  } cases[] = {
      {SDLK_a, Key::A},         {SDLK_z, Key::Z},          {SDLK_0, Key::Num0},       {SDLK_9, Key::Num9},
      {SDLK_KP_5, Key::Num5},   {SDLK_KP_0, Key::Num0},    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
      {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back}, {SDLK_F1, Key::Unknown},   {SDLK_SPACE, Key::Unknown}};
  for (const auto& c : cases) EXPECT_EQ(Sdl2Input::keyFor(c.code), c.key) << c.code;

  feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
  feed(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat is not a second press
  feed(key(SDL_KEYDOWN, SDLK_F1));            // not in our set
  feed(key(SDL_KEYUP, SDLK_ESCAPE));
  // All four events arrive in this one step, and a press and release that fall within the same
  // frame are both delivered.
  app_.step(1);
  EXPECT_EQ(pressed_, (std::vector<Key>{Key::Back}));
  EXPECT_EQ(released_, (std::vector<Key>{Key::Back}));
}

TEST_F(Sdl2InputTest, MinimisingOrLosingFocusIsTheBackgroundOnce) {
  // Minimising can bring both events, so the second must not count as another trip to the
  // background. The way back is also announced once for its two events.
  feed(window(SDL_WINDOWEVENT_FOCUS_LOST));
  feed(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(app_.backgrounds, 1);
  EXPECT_TRUE(input_.inBackground());
  feed(window(SDL_WINDOWEVENT_RESTORED));
  feed(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(app_.foregrounds, 1);
  EXPECT_EQ(feed(window(SDL_WINDOWEVENT_SIZE_CHANGED)), Sdl2Input::Result::Resized);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(feed(quit), Sdl2Input::Result::Quit);
}

}  // namespace
