// Sine and cosine for particles, four angles (radians) at a time: a quarter-turn reduction and short
// polynomials, off by less than 1e-6. Written out here, so particles come out the same with every maths
// library, and in vector form (GCC / Clang vector extensions), since a crowd of spinning or circling
// particles needs a pair per particle per frame. A block with an angle beyond a million quarter turns
// (only a broken file gets there) falls back to the library.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::particle_math {

using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

inline Floats load(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store(float* p, Floats v) {
  std::memcpy(p, &v, sizeof v);
}

inline Floats select(Ints mask, Floats yes, Floats no) {
  return reinterpret_cast<Floats>((mask & reinterpret_cast<Ints>(yes)) | (~mask & reinterpret_cast<Ints>(no)));
}

// Written as comparisons the compiler turns into single min / max instructions.
inline Floats min(Floats a, Floats b) {
  return a < b ? a : b;
}

inline Floats max(Floats a, Floats b) {
  return a > b ? a : b;
}

inline Floats clamp01(Floats v) {
  return min(max(v, Floats{}), Floats{} + 1.0f);
}

void librarySinCos(Floats radians, Floats& s, Floats& c);

inline __attribute__((always_inline)) void sinCos(Floats radians, Floats& s, Floats& c) {
  const Floats quarters = radians * 0.636619772f;
  const Floats magnitude = select(quarters < 0.0f, -quarters, quarters);
  if (!(magnitude[0] < 1.0e6f && magnitude[1] < 1.0e6f && magnitude[2] < 1.0e6f && magnitude[3] < 1.0e6f)) {
    return librarySinCos(radians, s, c);
  }
  // Rounded to the nearest quarter turn by truncation, which vectorises where floor does not.
  const Floats half = select(quarters < 0.0f, Floats{} - 0.5f, Floats{} + 0.5f);
  const Ints nearest = __builtin_convertvector(quarters + half, Ints);
  const Floats r = (quarters - __builtin_convertvector(nearest, Floats)) * 1.57079633f;  // within +-pi/4
  const Floats r2 = r * r;
  const Floats sr = r * (1.0f + r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040))));
  const Floats cr = 1.0f + r2 * (-0.5f + r2 * (1.0f / 24 + r2 * (-1.0f / 720 + r2 * (1.0f / 40320))));
  // Quarter turns 0..3: (s, c) = (sr, cr), (cr, -sr), (-sr, -cr), (-cr, sr).
  const Ints odd = (nearest & 1) != 0;
  const Floats sv = select(odd, cr, sr), cv = select(odd, sr, cr);
  s = select((nearest & 2) != 0, -sv, sv);
  c = select(((nearest + 1) & 2) != 0, -cv, cv);
}

inline void sinCos(float radians, float& s, float& c) {
  Floats sines, cosines;
  sinCos(Floats{radians, 0.0f, 0.0f, 0.0f}, sines, cosines);
  s = sines[0];
  c = cosines[0];
}

}  // namespace engine::particle_math
