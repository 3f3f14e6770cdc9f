// Small helpers shared by the framework and the game: random draws, design-space points, the text form
// in which the save store keeps numbers, and the big-endian integer codec that packs several integers
// into one stored value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

namespace kx {

struct Tools {
  // A uniform integer between the smaller and the larger of a and b, both included, from the game's
  // random generator. When b is a - 1 the answer is 0 and nothing is drawn.
  static int Random(int a, int b);

  // The direction from one map point to another in degrees: 0 towards growing depth, 90 towards growing
  // x, so that moving by (sin a, cos a) goes from `from` towards `to`. 0 when the points coincide.
  static float getPointsDegree(engine::Vec2 from, engine::Vec2 to);

  // A design-space point with y downward (origin top left) to engine space (origin bottom left).
  static engine::Vec2 ConvertPointToGL(engine::Vec2 point);

  // Numbers as the save store writes them: plain decimal text ("-" for negatives), floats with six
  // significant digits and the exponent form for very large or small values, bools as "1" or "0".
  // The text never depends on the process locale.
  static std::string toString(int value);
  static std::string toString(unsigned value);
  static std::string toString(uint64_t value);
  static std::string toString(float value);
  static std::string toString(bool value);

  // Reads the number at the start of the text (leading blanks skipped); text that is no number reads as
  // 0. A bool is true exactly when the text reads as the integer 1.
  static int toInt(const std::string& text);
  static unsigned toUnsigned(const std::string& text);
  static uint64_t toUInt64(const std::string& text);
  static float toFloat(const std::string& text);
  static bool toBool(const std::string& text);

  // 32-bit integers as four bytes each, most significant first, whatever the machine's byte order.
  struct IntCode {
    static void encode(std::string& out, int32_t value);
    // Reads one value at pos and advances pos by 4; false (nothing read, pos kept) when fewer than four
    // bytes remain.
    static bool decode(size_t& pos, const std::string& in, int32_t& value);
  };

  // Appends every value in order.
  template <class... Ints>
  static void encode(std::string& out, Ints... values) {
    (IntCode::encode(out, static_cast<int32_t>(values)), ...);
  }

  // Reads one value per output from pos onward. All or nothing: when the bytes left do not hold every
  // output, nothing is read, pos stays and the answer is false, so a loader stops at the last whole group.
  template <class... Ints>
  static bool decode(size_t& pos, const std::string& in, Ints&... outs) {
    if (pos > in.size() || in.size() - pos < 4 * sizeof...(Ints)) return false;
    int32_t value = 0;
    ((IntCode::decode(pos, in, value), outs = static_cast<Ints>(value)), ...);
    return true;
  }
};

}  // namespace kx
