// Which keyboard keys send which of the game's keys, as a player sets them in "keys.json" in the data
// folder. Each member of the file is a game key ("A" ... "Z", "0" ... "9", "Enter", "Back", "Left",
// "Right", "Up", "Down"), "Fullscreen" (the window's own key) or "None" (keys that send nothing), with
// the list of keyboard keys, by SDL's key names ("Left", "Escape", "F11", "Keypad Enter"), that send
// it. A keyboard key that no member lists sends the game key it stands for by itself (ownKey). Bad
// members and key names are reported by name and left out; the rest of the file still counts.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class KeyBindings {
 public:
  // What a keyboard key does: send a game key, toggle full screen, or nothing.
  struct Binding {
    Key key = Key::Unknown;
    bool fullscreen = false;
    bool operator==(const Binding&) const = default;
  };

  // The bindings of defaultText().
  KeyBindings();
  // The file as it is written on first start: the defaults, with comments that explain it.
  static const char* defaultText();

  // Reads a keys.json text. Each problem is one line naming the member or key name at fault.
  static KeyBindings parse(const std::string& text, std::vector<std::string>& problems);
  // Reads the file at path; writes defaultText() there first when there is no file yet. A file that
  // cannot be read or written is a problem, and the defaults stand.
  static KeyBindings load(const std::string& path, std::vector<std::string>& problems);

  // What the keyboard key does: its binding in the file, else ownKey.
  Binding find(SDL_Keycode code) const;
  // The game key a keyboard key stands for by itself: letters, digits (keypad digits too), Return and
  // Keypad Enter as Enter, Escape and the Android back key as Back, the arrows; Unknown for the rest.
  static Key ownKey(SDL_Keycode code);

  // "A", "7", "Back": the names the file uses; Unknown for a name that is none of them.
  static Key gameKeyNamed(const std::string& name);
  static std::string nameOf(Key key);

 private:
  struct Empty {};
  explicit KeyBindings(Empty) {}

  std::map<SDL_Keycode, Binding> bindings_;
};

}  // namespace engine
