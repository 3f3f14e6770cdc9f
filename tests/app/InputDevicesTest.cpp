// The hero hears the same from every device: the default keys, keys a player moved in keys.json, and a
// game controller (its d-pad or its stick) drive joystick 0 and the buttons of the player-control table
// frame by frame alike, through the window's input and the scenes' key listener.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "component/control/ControlManager.h"
#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Sdl2Input.h"
#include "game/scene/GameKeyListener.h"

namespace {

using kx::ControlManager;

// What the player does, whichever device does it.
enum class Move { Left, Right, Up, Down, Attack, Skill1, Skill3, Special };

// One way to play kScript: event turns a move going down or up into the single SDL event this
// device sends for it, and keysJson optionally replaces the key bindings before the first event.
struct Device {
  const char* name;
  std::function<SDL_Event(Move, bool down)> event;
  std::string keysJson;  // empty: the default bindings
};

SDL_Event keyEvent(SDL_Keycode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event buttonEvent(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The button, axis and removal events of these tests share the id 3, so that they all belong to
  // one controller.
  e.cbutton.which = 3;
  e.cbutton.button = Uint8(button);
  return e;
}

SDL_Event axisEvent(SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 3;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value);
  return e;
}

// The codes stand in the order of Move, which is the index, so a new move needs a new code at its
// place here and in kButtons. The lambda copies the array because it outlives this call.
std::function<SDL_Event(Move, bool)> keyboard(std::array<SDL_Keycode, 8> codes) {
  return [codes](Move move, bool down) { return keyEvent(codes[size_t(move)], down); };
}

SDL_Event controllerButtons(Move move, bool down) {
  constexpr std::array<SDL_GameControllerButton, 8> kButtons = {
      SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
      SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
  return buttonEvent(kButtons[size_t(move)], down);
}

// The stick replaces the d-pad for the four directions alone; the other moves go to the buttons.
// Up is negative, as SDL's vertical axis grows downwards.
SDL_Event controllerStick(Move move, bool down) {
  // An axis has no release event: letting go is a return to 0, the same event for left and right.
  // This works because kScript never holds two directions at once.
  const int lean = down ? 30000 : 0;
  switch (move) {
    case Move::Left:
      return axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -lean);
    case Move::Right:
      return axisEvent(SDL_CONTROLLER_AXIS_LEFTX, lean);
    case Move::Up:
      return axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -lean);
    case Move::Down:
      return axisEvent(SDL_CONTROLLER_AXIS_LEFTY, lean);
    default:
      return controllerButtons(move, down);
  }
}

// Down or up, then one frame.
const std::vector<std::pair<Move, bool>> kScript = {
    {Move::Left, true},    {Move::Attack, true},  {Move::Left, false},   {Move::Attack, false},
    {Move::Right, true},   {Move::Right, false},  {Move::Up, true},      {Move::Skill1, true},
    {Move::Skill1, false}, {Move::Up, false},     {Move::Down, true},    {Move::Skill3, true},
    {Move::Down, false},   {Move::Skill3, false}, {Move::Special, true}, {Move::Special, false},
};

// Every state of joystick 0 and of the eight buttons, one line per frame.
std::string snapshot() {
  // The text has one active/angle/strength group per joystick state, then one group of 0 and 1 per
  // button with a digit for each state. A joystick held to the left gives the group 1/270/50.
  // Comparing whole lines thus also catches a state that should have stayed off.
  const ControlManager& controls = ControlManager::getInstance();
  std::ostringstream line;
  for (int state = 0; state < ControlManager::kStateCount; ++state) {
    const kx::JoyBaseState& joy = controls.getJoyState(0, ControlManager::ControlState(state));
    line << joy.active << "/" << joy.angle << "/" << joy.strength << " ";
  }
  for (int button = 0; button < 8; ++button) {
    line << " ";
    for (int state = 0; state < ControlManager::kStateCount; ++state) {
      line << controls.testButtonState(button, ControlManager::ControlState(state));
    }
  }
  return line.str();
}

// Plays kScript on one device and returns one snapshot per entry, taken after the frame that
// handled it. The router and the control table are shared by the whole process, so they are set up
// afresh first; the application, scene and input are new, so that each device starts from the same
// state.
std::vector<std::string> play(const Device& device) {
  engine::InputRouter::shared().reset();
  ControlManager& controls = ControlManager::getInstance();
  controls.initJoyControlCount(1);
  controls.initButtonControlCount(8);
  engine::Application app;
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  app.runWithScene(scene);
  moq::GameKeyListener::attach(scene.get(), false);
  engine::Sdl2Input input;
  if (!device.keysJson.empty()) {
    std::vector<std::string> problems;
    input.setKeyBindings(engine::KeyBindings::parse(device.keysJson, problems));
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  app.step(1);
  std::vector<std::string> frames;
  for (const auto& [move, down] : kScript) {
    input.handle(device.event(move, down), app, 854, 480);
    app.step(1);
    frames.push_back(snapshot());
  }
  // The shared router outlives the local scene, so it is cleared before the scene goes.
  engine::InputRouter::shared().reset();
  return frames;
}

TEST(InputDevices, ControllersAndMovedKeysDriveTheSameJoystickAndButtonsAsTheDefaultKeys) {
  const Device keys{"default keys", keyboard({SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_j, SDLK_y, SDLK_i, SDLK_h}), ""};
  const std::vector<std::string> expected = play(keys);
  // The trace says something: joystick 0 held to the left at strength 50, then button 0 pressed.
  ASSERT_EQ(expected.size(), kScript.size());
  // Reads the first four groups by their order in the snapshot. These checks matter because a run
  // in which no event reached the table would give the same idle trace for all devices and pass
  // the comparison below.
  std::istringstream first(expected[0]);
  std::string doubleTap, pressed, released, held;
  first >> doubleTap >> pressed >> released >> held;
  EXPECT_EQ(held, "1/270/50") << expected[0];
  EXPECT_NE(expected[1], expected[0]);

  // The codes and the JSON must agree move by move: Attack sends the space bar, and "J": ["Space"]
  // maps it to the game's J, which the default keys reach with SDLK_j.
  const Device others[] = {
      {"moved keys", keyboard({SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_SPACE, SDLK_k, SDLK_l, SDLK_RSHIFT}),
       R"({"A": ["Left"], "D": ["Right"], "W": ["Up"], "S": ["Down"], "J": ["Space"], "Y": ["K"], "I": ["L"],
           "H": ["Right Shift"]})"},
      {"controller d-pad and buttons", controllerButtons, ""},
      {"controller stick and buttons", controllerStick, ""},
  };
  for (const Device& device : others) {
    SCOPED_TRACE(device.name);
    const std::vector<std::string> frames = play(device);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(frames[i], expected[i]) << "after step " << i;
  }
}

// Three sources hold A here, and the handler must hear one press and one release for all of them
// together.
TEST(InputDevices, AKeyHeldByTwoSourcesIsReleasedByTheLast) {
  engine::InputRouter::shared().reset();
  engine::Application app;
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  app.runWithScene(scene);
  std::vector<std::pair<engine::Key, bool>> seen;
  engine::RefPtr<engine::KeyHandler> keys = engine::KeyHandler::create();
  keys->onPressed = [&](engine::Key key, engine::InputEvent&) { seen.push_back({key, true}); };
  keys->onReleased = [&](engine::Key key, engine::InputEvent&) { seen.push_back({key, false}); };
  engine::InputRouter::shared().add(scene.get(), keys);
  engine::Sdl2Input input;
  const auto feed = [&](const SDL_Event& event) { input.handle(event, app, 854, 480); };
  feed(keyEvent(SDLK_a, true));
  feed(keyEvent(SDLK_LEFT, true));                     // the same game key A
  feed(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -30000));  // and the stick
  feed(keyEvent(SDLK_a, false));
  feed(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -12000));  // between the two thresholds: still held
  feed(keyEvent(SDLK_LEFT, false));
  feed(axisEvent(SDL_CONTROLLER_AXIS_LEFTX, -2000));  // the last one lets go
  // No button release is fed for this press, so the release of J expected below has to come from
  // the removal event.
  feed(buttonEvent(SDL_CONTROLLER_BUTTON_A, true));
  SDL_Event unplugged{};
  unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
  unplugged.cdevice.which = 3;
  feed(unplugged);  // what the controller held goes up with it
  app.step(1);
  using engine::Key;
  EXPECT_EQ(seen,
            (std::vector<std::pair<Key, bool>>{{Key::A, true}, {Key::A, false}, {Key::J, true}, {Key::J, false}}));
  engine::InputRouter::shared().reset();
}

}  // namespace
