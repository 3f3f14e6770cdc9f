// The string read both UI files share. A UI file has no version or length fields, so a byte count that
// cannot be one (negative) means the reader has lost its place: the stream fails and the file is
// refused whole, instead of reading on from the wrong byte.
#pragma once

#include <string_view>

#include "component/editorData/InputStream.h"

namespace kx {

// A StringUTF8 as a view into the stream's bytes; "" once the stream has failed.
inline std::string_view readUIString(InputStream& in) {
  const int count = in.ReadJInt16();
  if (count < 0) {
    in.fail();
    return {};
  }
  const uint8_t* text = in.ReadSpan(uint32_t(count));
  return text ? std::string_view(reinterpret_cast<const char*>(text), size_t(count)) : std::string_view();
}

}  // namespace kx
