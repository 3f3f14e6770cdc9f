/*
 * Walks the text once, looking one character ahead to tell a slot or a doubled percent from plain
 * text.
 */
#include "component/common/SafeFormat.h"

namespace kx {

std::string SafeFormat::withInt(const std::string& format, int value) {
  std::string out;
  out.reserve(format.size() + 11);
  bool filled = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    // Tested before the slot, so "%%d" becomes "%d" and uses no number.
    if (c == '%' && next == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && !filled && (next == 'd' || next == 'i')) {
      out += std::to_string(value);
      filled = true;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kx
