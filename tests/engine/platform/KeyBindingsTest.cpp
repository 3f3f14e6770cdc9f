// keys.json: the defaults as written on first start, a player's own bindings, and bad members that are
// named and left out while the rest of the file counts.
#include "engine/platform/KeyBindings.h"

#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"

namespace {

using engine::Key;
using engine::KeyBindings;
using Binding = KeyBindings::Binding;

TEST(KeyBindings, TheDefaultFileParsesCleanAndBindsTheControlKeys) {
  std::vector<std::string> problems;
  const KeyBindings keys = KeyBindings::parse(KeyBindings::defaultText(), problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  const struct {
    SDL_Keycode code;
    Binding binding;
  } cases[] = {
      {SDLK_a, {Key::A}},
      {SDLK_LEFT, {Key::A}},
      {SDLK_RIGHT, {Key::D}},
      {SDLK_UP, {Key::W}},
      {SDLK_DOWN, {Key::S}},
      {SDLK_j, {Key::J}},
      {SDLK_ESCAPE, {Key::Back}},
      {SDLK_F11, {Key::Unknown, true}},
      {SDLK_KP_ENTER, {Key::Enter}},
      // Keys the file does not list send what they stand for by themselves, or nothing.
      {SDLK_z, {Key::Z}},
      {SDLK_7, {Key::Num7}},
      {SDLK_KP_3, {Key::Num3}},
      {SDLK_SPACE, {Key::Unknown}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keys.find(c.code), c.binding) << SDL_GetKeyName(c.code);
    // A KeyBindings built without any text must give the same answers, which keeps the written
    // default file and the built-in defaults in step for these keys.
    EXPECT_EQ(KeyBindings().find(c.code), c.binding) << SDL_GetKeyName(c.code);
  }
}

TEST(KeyBindings, BadMembersAreNamedAndLeftOutWhileTheRestCounts) {
  std::vector<std::string> problems;
  // The comment and the trailing comma inside this text raise no problem of their own; only the
  // five members checked below do, reported in the order they stand in the text.
  const KeyBindings keys = KeyBindings::parse(R"({
    // a player's own file
    "J": ["Space", "Lfet"],
    "Jump": ["K"],
    "Y": "U",
    "U": [7],
    "I": ["Space"],
    "None": ["H"],
    "Fullscreen": ["F"],
  })",
                                              problems);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "\"Lfet\" under \"J\" is not a key name; left out",
                          "\"Jump\" is not a game key (A to Z, 0 to 9, Enter, Back, Left, Right, Up, Down, "
                          "Fullscreen or None); left out",
                          "\"Y\" needs a list of key names, as in [\"Left\"]; left out",
                          "a value that is not a string under \"U\" is not a key name; left out",
                          "\"Space\" is listed under both \"J\" and \"I\"; \"J\" keeps it",
                      }));
  EXPECT_EQ(keys.find(SDLK_SPACE), (Binding{Key::J}));
  // Listing a key under None silences it: H gets an empty binding instead of standing for itself
  // as an unlisted letter such as Z does.
  EXPECT_EQ(keys.find(SDLK_h), (Binding{}));
  // A full-screen key sends no game key: the key stays Unknown and only the second member is set,
  // as for F11 in the defaults.
  EXPECT_EQ(keys.find(SDLK_f), (Binding{Key::Unknown, true}));
  // What the file leaves out of the defaults is no longer bound: the arrows are themselves again.
  EXPECT_EQ(keys.find(SDLK_LEFT), (Binding{Key::Left}));

  // Emptied so that the size check below counts the problems of the next parse alone.
  problems.clear();
  // The text is 7 bytes long and breaks off right after the opening bracket, which is the position
  // the message has to name. Only that part of the message is compared.
  KeyBindings::parse("{\"A\": [", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("is not JSON (at byte 7"), std::string::npos) << problems[0];
}

TEST(KeyBindings, LoadWritesTheDefaultsOnFirstStartAndReadsThemBack) {
  testing_support::TempDir dir;
  const std::string path = dir.str() + "/keys.json";
  std::vector<std::string> problems;
  KeyBindings::load(path, problems);
  EXPECT_TRUE(problems.empty());
  const std::vector<uint8_t> written = testing_support::readBytes(path);
  EXPECT_EQ(std::string(written.begin(), written.end()), KeyBindings::defaultText());

  // A file that is already there is read as it stands, so L now answers D instead of the defaults
  // being written again.
  dir.write("keys.json", std::string(R"({"D": ["L"]})"));
  EXPECT_EQ(KeyBindings::load(path, problems).find(SDLK_l), (Binding{Key::D}));
  EXPECT_TRUE(problems.empty());

  // The folders above this path do not exist and load does not make them, so the write fails and
  // leaves one problem.
  KeyBindings::load(dir.str() + "/no/such/folder/keys.json", problems);
  EXPECT_EQ(problems, std::vector<std::string>{"cannot be written; the default keys stand"});
}

}  // namespace
