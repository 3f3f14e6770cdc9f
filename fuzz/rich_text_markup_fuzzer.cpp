// fuzz: -max_len=8192
// Feeds arbitrary bytes to the rich-text markup parser: well formed or not, it must return elements
// (broken markup comes back as one plain run holding the input) without reading out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/RichTextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  const auto elements = engine::RichTextMarkup::parse(markup, engine::RichTextStyle(), {"aniplayer"});
  size_t textBytes = 0;
  for (const auto& element : elements) {
    textBytes += element.text.size();
    if (!(element.style.size > 0)) std::abort();
  }
  if (textBytes > size * 4 + 16) std::abort();
  return 0;
}
