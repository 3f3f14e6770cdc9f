// How the editor's transform code of a picture part shows it: mirrored or not (the mirror is applied
// inside the turn), turned clockwise, with width and height swapped, and the code that shows the same
// part mirrored about the vertical axis. Animation parts and map builds share the table; codes outside
// 0..7 draw as code 0 and mirror to themselves.
#pragma once

namespace kx {

struct TransformCode {
  bool mirrored;
  float rotation;
  bool swapped;
  int mirror;
};

inline const TransformCode& transformCode(int code) {
  static constexpr TransformCode kCodes[9] = {
      {false, 0, false, 4},  {false, 270, true, 6}, {false, 180, false, 5}, {false, 90, true, 7}, {true, 0, false, 0},
      {true, 180, false, 2}, {true, 90, true, 1},   {true, 270, true, 3},   {false, 0, false, 8},
  };
  return kCodes[code >= 0 && code < 8 ? code : 8];
}

}  // namespace kx
