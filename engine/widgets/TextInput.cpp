// Focus handling and forwarding of platform text to the focused field.
#include "engine/widgets/TextInput.h"

#include "engine/widgets/TextField.h"

namespace engine::ui {

// Keeps at most one field focused and hands it the platform's text and editing keys. The reference
// is weak, so having the focus does not keep a field alive.
TextInput& TextInput::shared() {
  static TextInput input;
  return input;
}

TextField* TextInput::focused() const {
  return field_.get();
}

void TextInput::focus(TextField* field, const Rect& area) {
  TextField* previous = focused();
  if (previous == field) return;
  // Recorded before either field is told, so focused() already gives the new one during both
  // focusChanged() calls. The stop hook does not run when the focus passes between fields.
  field_ = WeakRef<TextField>(field);
  if (previous != nullptr) previous->focusChanged(false);
  if (hooks_.start) hooks_.start(area);
  field->focusChanged(true);
}

void TextInput::blur(TextField* field) {
  if (field == nullptr || focused() != field) return;
  field_.reset();
  if (hooks_.stop) hooks_.stop();
  field->focusChanged(false);
}

void TextInput::insertText(const std::string& utf8) {
  if (TextField* field = focused()) field->insertText(utf8);
}

void TextInput::deleteBackward() {
  if (TextField* field = focused()) field->deleteBackward();
}

void TextInput::deleteForward() {
  if (TextField* field = focused()) field->deleteForward();
}

void TextInput::moveCaret(int characters) {
  if (TextField* field = focused()) field->moveCaret(characters);
}

void TextInput::submit() {
  // A strong reference keeps the field alive while its callback runs. The blur comes first, so
  // onReturn can give the focus to another field.
  const RefPtr<TextField> field(focused());
  if (!field) return;
  blur(field.get());
  if (field->onReturn) field->onReturn(field->text());
}

void TextInput::reset() {
  field_.reset();
  hooks_ = Hooks();
}

}  // namespace engine::ui
