// The keyboard side of edit boxes: which text field has the focus, and the bridge to the platform's text
// input (SDL's text-input events on the desktop). The platform installs hooks that start and stop text
// input, and forwards typed text and editing keys here; the focused field receives them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class TextField;

class TextInput {
 public:
  struct Hooks {
    std::function<void(const Rect& area)> start;  // area: the field in design units, for the candidate window
    std::function<void()> stop;
  };

  static TextInput& shared();

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // A field takes the focus from whichever had it; blur only drops it from that field.
  void focus(TextField* field, const Rect& area);
  void blur(TextField* field);
  TextField* focused() const;
  bool isActive() const { return focused() != nullptr; }

  // From the platform. Nothing happens without a focused field.
  void insertText(const std::string& utf8);
  void deleteBackward();
  void deleteForward();
  void moveCaret(int characters);
  // The return key: the field's return callback runs and the focus goes.
  void submit();

  void reset();

 private:
  WeakRef<TextField> field_;
  Hooks hooks_;
};

}  // namespace engine::ui
