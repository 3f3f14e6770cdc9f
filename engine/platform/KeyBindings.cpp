/*
 * Translates SDL key codes into game keys, from a JSON text or from built-in defaults. load()
 * reads the file, or writes the default text if there is none, and parse() turns the text into
 * bindings_, adding a line to problems for what it leaves out. find() then looks a code up in
 * bindings_ and falls back to ownKey(). The defaults go through the same parse(), so the text
 * written for the player and the built-in behaviour agree.
 */
#include "engine/platform/KeyBindings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"

namespace engine {

namespace {

// Serves both as the file's first contents and as the source of the default bindings. It must stay
// a valid JSON object: on a parse error parse() returns KeyBindings(), whose defaults are still
// being built from this very text.
constexpr const char* kDefaultText =
    R"(// The keyboard keys of ruckwerk. Each member is one of the game's keys, with the keyboard keys that
// send it, by SDL's key names ("Left", "Escape", "Keypad Enter", "F11", "Space", "Right Shift").
//   A, D, W, S    joystick 0: left, right, up, down (the level view pans with them)
//   J             button 0
//   Y, U, I       buttons 1 and 4, 2 and 5, 3 and 6
//   H             button 7
//   Enter, Back   confirm and back; Back leaves the level view
//   Left, Right, Up, Down, the other letters and 0 to 9: game keys as well
//   Fullscreen    switches between the window and full screen
//   None          keys that send nothing
// A key that no member lists sends the game key of its own name: letters, digits (the developer keys
// 3 to 9 and Z), Return as Enter, Escape as Back, the arrows as Left, Right, Up and Down. A game controller sends the same keys: stick and d-pad A, D, W, S; south button J,
// west Y, north U, east I, shoulders H; Start Enter, Back Back. Delete this file to get the defaults back.
{
  "A": ["A", "Left"],
  "D": ["D", "Right"],
  "W": ["W", "Up"],
  "S": ["S", "Down"],
  "J": ["J"],
  "Y": ["Y"],
  "U": ["U"],
  "I": ["I"],
  "H": ["H"],
  "Enter": ["Return", "Keypad Enter"],
  "Back": ["Escape", "AC Back"],
  "Fullscreen": ["F11"]
}
)";

// Game keys by the names of the file, in the order of the Key enumeration.
struct NamedKey {
  Key key;
  std::string name;
};

const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list;
    // Letters and digits are reached by offset, so Key::A to Key::Z and Key::Num0 to Key::Num9
    // must be consecutive: i = 9 gives 'J' and the key nine after Key::A.
    for (int i = 0; i < 26; ++i) list.push_back({Key(int(Key::A) + i), std::string(1, char('A' + i))});
    for (int i = 0; i < 10; ++i) list.push_back({Key(int(Key::Num0) + i), std::string(1, char('0' + i))});
    list.push_back({Key::Enter, "Enter"});
    list.push_back({Key::Back, "Back"});
    list.push_back({Key::Left, "Left"});
    list.push_back({Key::Right, "Right"});
    list.push_back({Key::Up, "Up"});
    list.push_back({Key::Down, "Down"});
    return list;
  }();
  return keys;
}

std::string inQuotes(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

KeyBindings::KeyBindings() {
  // The text is parsed once, on first use, and each default object copies the resulting map.
  static const std::map<SDL_Keycode, Binding> defaults = [] {
    std::vector<std::string> none;
    return parse(kDefaultText, none).bindings_;
  }();
  bindings_ = defaults;
}

const char* KeyBindings::defaultText() {
  return kDefaultText;
}

// The comparison is exact, so "a" or "enter" gives Key::Unknown.
Key KeyBindings::gameKeyNamed(const std::string& name) {
  for (const NamedKey& entry : namedKeys()) {
    if (entry.name == name) return entry.key;
  }
  return Key::Unknown;
}

std::string KeyBindings::nameOf(Key key) {
  for (const NamedKey& entry : namedKeys()) {
    if (entry.key == key) return entry.name;
  }
  return "None";
}

KeyBindings KeyBindings::parse(const std::string& text, std::vector<std::string>& problems) {
  // Starts without bindings instead of from the defaults. A key the text omits therefore falls to
  // ownKey(): once "Left" is taken out of the list of "A", the left arrow sends Key::Left.
  KeyBindings result{Empty{}};
  rapidjson::Document document;
  document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    problems.push_back(document.HasParseError()
                           ? "is not JSON (at byte " + std::to_string(document.GetErrorOffset()) + ": " +
                                 rapidjson::GetParseError_En(document.GetParseError()) + "); the default keys stand"
                           : "needs an object of game keys; the default keys stand");
    return KeyBindings();
  }
  // Remembers which member claimed a key code first, to settle and report keys listed twice.
  std::map<SDL_Keycode, std::string> owners;
  for (const auto& member : document.GetObject()) {
    const std::string name(member.name.GetString(), member.name.GetStringLength());
    Binding binding;
    if (name == "Fullscreen") {
      // "None" passes both branches and keeps the empty Binding. It is still stored below, and
      // that entry stops find() from falling back to ownKey().
      binding.fullscreen = true;
    } else if (name != "None") {
      binding.key = gameKeyNamed(name);
      if (binding.key == Key::Unknown) {
        problems.push_back(inQuotes(name) +
                           " is not a game key (A to Z, 0 to 9, Enter, Back, Left, Right, Up, Down, Fullscreen or "
                           "None); left out");
        continue;
      }
    }
    if (!member.value.IsArray()) {
      problems.push_back(inQuotes(name) + " needs a list of key names, as in [\"Left\"]; left out");
      continue;
    }
    for (const auto& item : member.value.GetArray()) {
      const std::string keyName = item.IsString() ? std::string(item.GetString(), item.GetStringLength()) : "";
      const SDL_Keycode code = keyName.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(keyName.c_str());
      if (code == SDLK_UNKNOWN) {
        problems.push_back((item.IsString() ? inQuotes(keyName) : std::string("a value that is not a string")) +
                           " under " + inQuotes(name) + " is not a key name; left out");
        continue;
      }
      // The first member to list a key keeps it. With "J": ["K"] followed by "H": ["K"], K sends J
      // and a problem is reported; a repeat under the same member is skipped silently.
      if (auto taken = owners.find(code); taken != owners.end()) {
        if (taken->second != name) {
          problems.push_back(inQuotes(keyName) + " is listed under both " + inQuotes(taken->second) + " and " +
                             inQuotes(name) + "; " + inQuotes(taken->second) + " keeps it");
        }
        continue;
      }
      owners.emplace(code, name);
      result.bindings_[code] = binding;
    }
  }
  return result;
}

KeyBindings KeyBindings::load(const std::string& path, std::vector<std::string>& problems) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << kDefaultText;
    // If opening failed, the stream is already in a failed state and the write does nothing, so
    // one test covers both steps.
    if (!file) problems.push_back("cannot be written; the default keys stand");
    return KeyBindings();
  }
  const std::optional<Bytes> bytes = Assets::readFileAt(path);
  if (!bytes) {
    problems.push_back("cannot be read; the default keys stand");
    return KeyBindings();
  }
  return parse(std::string(bytes->begin(), bytes->end()), problems);
}

KeyBindings::Binding KeyBindings::find(SDL_Keycode code) const {
  // An entry wins even if it holds Key::Unknown, as keys under "None" do.
  if (auto it = bindings_.find(code); it != bindings_.end()) return it->second;
  return {ownKey(code), false};
}

Key KeyBindings::ownKey(SDL_Keycode code) {
  // SDL letter codes are the lowercase characters: SDLK_d is 3 after SDLK_a and gives Key::D.
  if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
  // SDL numbers the keypad 1 to 9 with 0 after the 9, so this range leaves out SDLK_KP_0 and the
  // switch handles it.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key(int(Key::Num1) + (code - SDLK_KP_1));
  switch (code) {
    case SDLK_KP_0:
      return Key::Num0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

}  // namespace engine
