// Filling texts that come from content (game data, translations) with a number. Such a text is data:
// it is never handed to printf, where a stray "%s" or "%n" would read or write memory. Only the first
// "%d" or "%i" takes the number and "%%" becomes "%"; every other '%' sequence stays as written.
#pragma once

#include <string>

namespace kx {

struct SafeFormat {
  static std::string withInt(const std::string& format, int value);
};

}  // namespace kx
