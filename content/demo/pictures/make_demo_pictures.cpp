// ruckwerk-demo-pictures OUT: the second step of the demo's content build (docs/content.md), after
// `ruckwerk-content build content/demo/data OUT`. Draws the demo's pictures into OUT/vfs/: the ground
// tiles, the sky, the hills, the builds, the frames of the animated objects, of the hero and of the fighters
// he meets, the rank screens' stand-in for a player's picture, the pictures of the widgets form and of the
// fight HUD; the atlas page of the skeletal dancer into OUT/EFFECT/ (and, for the cover's hero,
// OUT/CodeUse/spine/), the cover's embers into OUT/CodeUse/ and the pages of the demo's bitmap fonts (the
// digits and the damage numbers) into OUT/fonts/. Everything is
// drawn from code, the same on every machine, so the source tree holds no pictures and the golden frame
// of the level stays stable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Image.h"

namespace {

struct Rgba {
  int r, g, b, a = 255;
};

class Canvas {
 public:
  Canvas(int w, int h) {
    image_.width = w;
    image_.height = h;
    image_.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  void set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * width() + x) * 4];
    p[0] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
    p[3] = static_cast<uint8_t>(std::clamp(c.a, 0, 255));
  }
  void fill(int x0, int y0, int w, int h, Rgba c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) set(x, y, c);
  }
  void each(int x0, int y0, int w, int h, const std::function<void(int, int)>& paint) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) paint(x, y);
  }
  void disc(float cx, float cy, float radius, Rgba c) {
    each(0, 0, width(), height(), [&](int x, int y) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= radius * radius) set(x, y, c);
    });
  }
  int alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.rgba[(static_cast<size_t>(y) * width() + x) * 4 + 3];
  }
  bool save(const std::filesystem::path& path) const { return image_.writePng(path.string()); }

 private:
  engine::Image image_;
};

// A fixed pattern of specks: the same for every run, without a random generator.
bool speck(int x, int y, int every) {
  const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
  return hash % static_cast<uint32_t>(every) == 0;
}

void groundTiles(Canvas& c) {
  const Rgba dirt{134, 94, 58}, dark{104, 70, 42}, grass{88, 170, 64}, blade{60, 130, 44};
  // Grass over dirt, with a tuft at the left so that a mirrored tile shows.
  c.each(0, 0, 32, 32, [&](int x, int y) {
    const int edge = 9 + (x % 7 == 0 ? 2 : 0);
    c.set(x, y, y < edge ? (speck(x, y, 5) ? blade : grass) : (speck(x, y, 9) ? dark : dirt));
  });
  c.fill(2, 0, 3, 4, blade);
  // Dirt.
  c.each(32, 0, 32, 32, [&](int x, int y) { c.set(x, y, speck(x, y, 7) ? dark : dirt); });
  // Stone path: bricks in offset rows.
  c.each(64, 0, 32, 32, [&](int x, int y) {
    const int row = y / 8, shift = row % 2 ? 8 : 0;
    const bool joint = y % 8 == 7 || (x - 64 + shift) % 16 == 15;
    c.set(x, y, joint ? Rgba{92, 92, 100} : Rgba{150, 150, 160});
  });
  // Pebbles on dirt, heavier in the top right corner.
  c.each(96, 0, 32, 32, [&](int x, int y) { c.set(x, y, speck(x, y, 9) ? dark : dirt); });
  for (auto [px, py, r] : {std::tuple{118, 6, 4}, {108, 12, 3}, {122, 18, 3}, {102, 26, 2}}) {
    c.disc(static_cast<float>(px), static_cast<float>(py), static_cast<float>(r), {170, 168, 160});
  }
}

void sky(Canvas& c) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const float t = static_cast<float>(y) / static_cast<float>(c.height() - 1);
    c.set(x, y, {static_cast<int>(90 + 120 * t), static_cast<int>(150 + 80 * t), static_cast<int>(230 + 20 * t)});
  });
  c.disc(200, 34, 16, {255, 236, 150});
}

void hills(Canvas& c) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const float fx = static_cast<float>(x) / static_cast<float>(c.width()) * 6.2831853f;
    const float top = 70 + 30 * std::sin(fx) + 14 * std::sin(fx * 3 + 1);
    if (static_cast<float>(y) >= top) c.set(x, y, {70, 120 + (y % 9 == 0 ? 10 : 0), 110});
  });
}

void house(Canvas& c) {
  c.fill(8, 48, 80, 80, {214, 190, 150});                                           // walls
  for (int y = 0; y < 48; ++y) c.fill(48 - y - 4, y, 2 * y + 8, 1, {170, 60, 50});  // roof
  c.fill(20, 88, 20, 40, {110, 70, 40});                                            // door, on the left
  c.fill(56, 68, 20, 20, {120, 180, 220});                                          // window
  c.fill(65, 68, 2, 20, {90, 60, 40});
}

void tree(Canvas& c) {
  c.fill(26, 64, 12, 48, {110, 76, 46});
  c.disc(32, 36, 28, {52, 132, 60});
  c.disc(20, 44, 14, {64, 150, 70});
}

void fence(Canvas& c) {
  for (int x : {2, 30, 58}) c.fill(x, 4, 4, 36, {160, 120, 80});
  c.fill(0, 12, 64, 4, {180, 140, 96});
  c.fill(0, 26, 64, 4, {180, 140, 96});
  c.fill(2, 0, 14, 9, {230, 220, 120});  // a sign on the left post
}

// Three frames side by side: a lantern whose flame grows and shrinks.
void lantern(Canvas& c) {
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * 32;
    c.fill(x0 + 14, 0, 4, 8, {60, 60, 60});
    c.fill(x0 + 6, 8, 20, 34, {70, 70, 80});
    c.fill(x0 + 9, 11, 14, 28, {255, 220, 120});
    c.disc(static_cast<float>(x0 + 16), 30.0f, 4.0f + static_cast<float>(f) * 2.0f, {255, 150, 40});
    c.fill(x0 + 4, 42, 24, 6, {60, 60, 60});
  }
}

// Three frames side by side: a slime that squashes and stretches, eye on the right.
void slime(Canvas& c) {
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * 48;
    const float rx = 18.0f + static_cast<float>(f) * 3.0f, ry = 14.0f - static_cast<float>(f) * 2.0f;
    c.each(x0, 0, 48, 32, [&](int x, int y) {
      const float dx = (x + 0.5f - (x0 + 24.0f)) / rx, dy = (y + 0.5f - (32.0f - ry)) / ry;
      if (dx * dx + dy * dy <= 1.0f && y < 32) c.set(x, y, {90, 200, 120});
    });
    c.disc(static_cast<float>(x0 + 31), 32.0f - ry, 3.0f, {20, 40, 20});
  }
}

// Three frames side by side: the hero standing ready, breathing (the upper body sinks a pixel at a
// time), fists up and facing right.
void heroStanding(Canvas& c) {
  const Rgba skin{236, 196, 160}, hair{60, 40, 30}, gi{235, 235, 228}, belt{40, 40, 48}, band{200, 40, 40},
      shadow{190, 190, 184};
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * 40, sink = f == 2 ? 2 : f;
    c.fill(x0 + 12, 44, 6, 20, gi);  // legs, apart
    c.fill(x0 + 23, 44, 6, 20, shadow);
    c.fill(x0 + 10, 61, 8, 3, belt);  // feet
    c.fill(x0 + 23, 61, 8, 3, belt);
    c.fill(x0 + 11, 24 + sink, 19, 21 - sink, gi);  // body
    c.fill(x0 + 11, 40, 19, 3, belt);
    c.fill(x0 + 27, 27 + sink, 8, 5, gi);  // arm held forward, fist up
    c.fill(x0 + 33, 24 + sink, 5, 5, skin);
    c.disc(static_cast<float>(x0 + 21), 15.0f + static_cast<float>(sink), 8.0f, skin);  // head
    c.fill(x0 + 13, 7 + sink, 16, 4, hair);
    c.fill(x0 + 13, 11 + sink, 16, 2, band);
    c.fill(x0 + 8, 11 + sink, 5, 2, band);           // the band's tails behind the head
    c.fill(x0 + 25, 15 + sink, 2, 2, {20, 20, 20});  // eye, on the right
  }
}

// One pose of the hero in a 64 x 64 cell with its ground point at the middle of the bottom edge, facing
// right: the upper body leant forward by `lean` pixels, the front fist `reach` pixels ahead of the
// shoulder (negative: drawn back), the legs `stride` apart and, for a kick, the front leg raised level.
// A lying pose draws him flat on the ground, head to the left; `grey` draws him fallen.
struct HeroPose {
  int lean = 0, reach = 6, stride = 6, crouch = 0;
  bool kick = false, lying = false, grey = false, armsWide = false, hurt = false;
};

void heroPose(Canvas& c, int x0, int y0, const HeroPose& p) {
  const auto tone = [&](Rgba colour) {
    if (!p.grey) return colour;
    const int v = (colour.r + colour.g + colour.b) / 3;
    return Rgba{v * 3 / 4, v * 3 / 4, v * 3 / 4 + 10};
  };
  const Rgba skin = tone({236, 196, 160}), hair = tone({60, 40, 30}), gi = tone({235, 235, 228}),
             belt = tone({40, 40, 48}), band = tone({200, 40, 40}), shade = tone({190, 190, 184});
  if (p.lying) {
    const int ground = y0 + 63;
    c.fill(x0 + 14, ground - 12, 26, 11, gi);  // body
    c.fill(x0 + 30, ground - 12, 3, 11, belt);
    c.fill(x0 + 40, ground - 9, 20, 7, shade);  // legs
    c.fill(x0 + 58, ground - 10, 4, 9, belt);
    c.disc(static_cast<float>(x0 + 8), static_cast<float>(ground - 7), 7.0f, skin);  // head
    c.fill(x0 + 1, ground - 14, 5, 12, hair);
    c.fill(x0 + 6, ground - 14, 2, 12, band);
    c.fill(x0 + 16, ground - 16, 14, 4, gi);  // an arm across
    return;
  }
  const int cx = x0 + 32, top = y0 + p.crouch, hip = y0 + 44;
  // Legs: the back one at -stride, the front one at +stride (or raised in a kick).
  c.fill(cx - p.stride - 3, hip, 6, 64 - 44, shade);
  c.fill(cx - p.stride - 5, y0 + 61, 8, 3, belt);
  if (p.kick) {
    c.fill(cx + 2, hip - 6, 26, 6, gi);
    c.fill(cx + 26, hip - 8, 5, 9, belt);
  } else {
    c.fill(cx + p.stride - 3, hip, 6, 64 - 44, gi);
    c.fill(cx + p.stride - 3, y0 + 61, 8, 3, belt);
  }
  const int bx = cx - 10 + p.lean;  // body
  c.fill(bx, top + 24, 19, hip + 1 - (top + 24), gi);
  c.fill(bx, hip - 4, 19, 3, belt);
  // Arms from the shoulder at (bx + 16, top + 28).
  const int sx = bx + 16, sy = top + 28;
  if (p.armsWide) {
    c.fill(bx - 16, sy - 1, 16, 5, gi);
    c.fill(bx - 20, sy - 2, 5, 6, skin);
    c.fill(sx, sy - 1, 18, 5, gi);
    c.fill(sx + 18, sy - 2, 5, 6, skin);
  } else if (p.reach >= 0) {
    c.fill(sx, sy, p.reach + 2, 5, gi);
    c.fill(sx + p.reach + 2, sy - 1, 5, 6, skin);
  } else {
    c.fill(sx + p.reach, sy + 2, -p.reach + 1, 5, gi);
    c.fill(sx + p.reach - 4, sy + 1, 5, 6, skin);
  }
  const float hx = static_cast<float>(bx + 10 + (p.hurt ? -4 : 0)), hy = static_cast<float>(top + 15);
  c.disc(hx, hy, 8.0f, skin);  // head
  c.fill(static_cast<int>(hx) - 8, top + 7, 16, 4, hair);
  c.fill(static_cast<int>(hx) - 8, top + 11, 16, 2, band);
  c.fill(static_cast<int>(hx) - 13, top + 11 + (p.hurt ? -3 : 0), 5, 2, band);  // the band's tails
  c.fill(static_cast<int>(hx) + 4, top + 15, 2, p.hurt ? 1 : 2, {20, 20, 20});  // eye, on the right
}

// The hero's sheet: row 0 the three standing frames 40 pixels apart; rows 1 and 2 the other poses in
// 64-pixel cells, in the order demo_hero.actor names them: walk (4), run (4), wind-up, jab, cross, kick,
// hurt, knocked down, crouch, jump, the spin's two halves and fallen.
void hero(Canvas& c) {
  heroStanding(c);
  const HeroPose poses[] = {
      {0, 6, 8},
      {0, 4, 3},
      {0, 6, 8},
      {0, 4, 3},  // walk
      {4, 8, 11},
      {5, 6, 4},
      {4, 8, 11},
      {5, 6, 4},                                         // run
      {-2, -8, 7},                                       // wind-up
      {2, 20, 8},                                        // jab
      {4, 24, 10},                                       // cross
      {-2, 2, 4, 0, true},                               // kick
      {-5, -4, 6, 2, false, false, false, false, true},  // hurt
      {0, 0, 0, 0, false, true},                         // knocked down
      {0, 4, 9, 10},                                     // crouch
      {0, 10, 2, 6},                                     // jump
      {0, 0, 6, 0, false, false, false, true},
      {2, 0, 9, 2, true, false, false, true},  // spin
      {0, 0, 0, 0, false, true, true},         // fallen
  };
  int cell = 0;
  for (const HeroPose& pose : poses) {
    heroPose(c, (cell % 10) * 64, 64 + (cell / 10) * 64, pose);
    ++cell;
  }
}

// Row 1 of the slime's sheet, 48-pixel cells: leaning back, the lunge (stretched forward), the hurt face
// and the puddle it leaves.
void slimeMoves(Canvas& c, int y0, int cell, float rx, float ry, float shift, bool hurt, Rgba body) {
  const int x0 = cell * 48;
  c.each(x0, y0, 48, 32, [&](int x, int y) {
    const float dx = (x + 0.5f - (x0 + 24.0f + shift)) / rx, dy = (y + 0.5f - (y0 + 32.0f - ry)) / ry;
    if (dx * dx + dy * dy <= 1.0f) c.set(x, y, body);
  });
  const int ex = static_cast<int>(x0 + 31 + shift), ey = static_cast<int>(y0 + 32 - ry);
  if (hurt) {
    for (int i = -2; i <= 2; ++i) {
      c.set(ex + i, ey + i, {20, 40, 20});
      c.set(ex + i, ey - i, {20, 40, 20});
    }
  } else if (ry > 4.0f) {
    c.disc(static_cast<float>(ex), static_cast<float>(ey), 3.0f, {20, 40, 20});
  }
}

void slimeSheet(Canvas& c) {
  slime(c);
  const Rgba body{90, 200, 120};
  slimeMoves(c, 32, 0, 16.0f, 15.0f, -5.0f, false, body);         // leaning back
  slimeMoves(c, 32, 1, 23.0f, 10.0f, 4.0f, false, body);          // lunge
  slimeMoves(c, 32, 2, 20.0f, 9.0f, -2.0f, true, body);           // hurt
  slimeMoves(c, 32, 3, 23.0f, 4.0f, 0.0f, false, {70, 160, 96});  // puddle
}

// The brute: a stocky green-grey figure with a club, one row of 48 x 56 cells: stand, step, club raised,
// smash, hurt, down.
void brute(Canvas& c) {
  const Rgba hide{120, 140, 110}, dark{80, 96, 74}, cloth{120, 80, 50}, club{150, 110, 70}, eye{250, 230, 80};
  for (int f = 0; f < 6; ++f) {
    const int x0 = f * 48;
    if (f == 5) {  // down
      c.fill(x0 + 4, 42, 38, 12, hide);
      c.fill(x0 + 18, 42, 10, 12, cloth);
      c.disc(static_cast<float>(x0 + 40), 46.0f, 7.0f, hide);
      c.fill(x0 + 2, 50, 20, 4, club);
      continue;
    }
    const int step = f == 1 ? 4 : 0, lean = f == 3 ? 4 : (f == 4 ? -4 : 0);
    c.fill(x0 + 12 - step, 40, 8, 16, dark);  // legs
    c.fill(x0 + 27 + step, 40, 8, 16, dark);
    c.fill(x0 + 8 + lean, 16, 32, 26, hide);  // body
    c.fill(x0 + 8 + lean, 34, 32, 8, cloth);
    c.disc(static_cast<float>(x0 + 26 + lean), 12.0f, 9.0f, hide);  // head
    c.fill(x0 + 29 + lean, 10, 3, 3, f == 4 ? Rgba{255, 255, 255} : eye);
    if (f == 2) {
      c.fill(x0 + 30, 0, 6, 20, club);  // raised over the head
    } else if (f == 3) {
      c.fill(x0 + 32, 30, 16, 7, club);  // smashed forward
    } else {
      c.fill(x0 + 36 + lean, 20, 6, 22, club);  // held at the side
    }
  }
}

// The Slime King: a large slime with a crown, one row of 96 x 80 cells: three standing frames, the
// lean, the lunge, hurt and the puddle.
void slimeKing(Canvas& c) {
  constexpr int kKingHeight = 80;  // room for the crown above the tallest frame
  const Rgba body{70, 150, 210}, crown{250, 210, 60}, gem{220, 40, 60};
  struct Shape {
    float rx, ry, shift;
    bool hurt;
  };
  const Shape shapes[] = {{36, 28, 0, false}, {39, 26, 0, false}, {42, 24, 0, false}, {32, 30, -8, false},
                          {46, 20, 8, false}, {40, 18, -4, true}, {46, 8, 0, false}};
  for (int f = 0; f < 7; ++f) {
    const int x0 = f * 96;
    const Shape& s = shapes[f];
    c.each(x0, 0, 96, kKingHeight, [&](int x, int y) {
      const float dx = (x + 0.5f - (x0 + 48.0f + s.shift)) / s.rx, dy = (y + 0.5f - (float(kKingHeight) - s.ry)) / s.ry;
      if (dx * dx + dy * dy <= 1.0f) c.set(x, y, f == 6 ? Rgba{56, 120, 170} : body);
    });
    if (f == 6) continue;
    const int top = static_cast<int>(kKingHeight - 2 * s.ry), mid = static_cast<int>(x0 + 48 + s.shift);
    c.fill(mid - 12, top - 8, 24, 8, crown);  // the crown with three points
    for (int k = 0; k < 3; ++k) c.fill(mid - 12 + k * 10, top - 14, 4, 6, crown);
    c.fill(mid - 2, top - 6, 4, 4, gem);
    const int ey = static_cast<int>(kKingHeight - s.ry) - 4;
    if (s.hurt) {
      for (int i = -3; i <= 3; ++i) {
        c.set(mid + 16 + i, ey + i, {10, 30, 50});
        c.set(mid + 16 + i, ey - i, {10, 30, 50});
      }
    } else {
      c.disc(static_cast<float>(mid + 16), static_cast<float>(ey), 4.0f, {10, 30, 50});
    }
  }
}

// The dancer's atlas page (see EFFECT/demo_dancer.atlas): torso, head, a limb stored turned 90 degrees
// counter-clockwise, and the skirt its mesh stretches, two pixels apart so that filtering at one region's
// edge never picks up its neighbour.
void dancer(Canvas& c) {
  const Rgba tunic{120, 70, 170}, trim{240, 200, 90}, skin{240, 196, 160}, hair{70, 40, 30}, boot{60, 40, 60};
  // Torso, 24 x 40 at (0, 0): shoulders rounded off, a belt at the bottom.
  c.each(0, 0, 24, 40, [&](int x, int y) {
    const bool corner = y < 4 && (x < 4 - y || x > 19 + y);
    if (!corner) c.set(x, y, y >= 34 ? trim : tunic);
  });
  c.fill(10, 0, 4, 3, skin);  // the neck
  // Head, 28 x 28 at (26, 0), facing right.
  c.each(26, 0, 28, 28, [&](int x, int y) {
    const float dx = x + 0.5f - 40, dy = y + 0.5f - 14;
    if (dx * dx + dy * dy <= 12.5f * 12.5f) c.set(x, y, y < 10 && dx < 6 ? hair : skin);
  });
  c.disc(46, 14, 2, {30, 30, 60});
  // Limb, upright 10 x 30 (sleeve above, hand or boot below), stored turned at (56, 0) as 30 x 10.
  for (int ox = 0; ox < 10; ++ox) {
    for (int oy = 0; oy < 30; ++oy) {
      const bool edge = ox == 0 || ox == 9;
      c.set(56 + oy, 9 - ox, oy >= 24 ? (edge ? boot : skin) : (edge ? Rgba{90, 50, 130} : tunic));
    }
  }
  // Skirt, 48 x 24 at (56, 14): widening downward, with stripes.
  c.each(56, 14, 48, 24, [&](int x, int y) {
    const int row = y - 14, half = 16 + row / 3;
    if (std::abs(x - 80) < half) c.set(x, y, ((x - 56) / 6) % 2 ? Rgba{230, 120, 170} : Rgba{250, 160, 200});
  });
}

// The picture a rank row shows until the player's own picture has arrived: a grey head and shoulders.
void unknownPlayer(Canvas& c) {
  c.fill(0, 0, 64, 64, {86, 92, 104});
  c.disc(32, 24, 13, {196, 200, 208});
  c.each(0, 40, 64, 24, [&](int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 64;
    if (dx * dx / (26.0f * 26.0f) + dy * dy / (24.0f * 24.0f) <= 1) c.set(x, y, {196, 200, 208});
  });
}

// The widgets form: a bar, the track it runs in, a slider's thumb, a ring for the radial bar and the
// frame of a text field (drawn as a nine-slice picture).
void bar(Canvas& c) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const int edge = std::min({x, y, c.width() - 1 - x, c.height() - 1 - y});
    if (edge < 1) return;
    const int shade = 40 * (c.height() / 2 - std::abs(y - c.height() / 2)) / c.height();
    c.set(x, y, {70 + shade, 200 + shade, 90 + shade});
  });
}

void track(Canvas& c) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const int edge = std::min({x, y, c.width() - 1 - x, c.height() - 1 - y});
    c.set(x, y, edge < 2 ? Rgba{150, 150, 170} : Rgba{40, 40, 56});
  });
}

// The menu screens' panels, cards, rows, buttons, tabs and badges: a rounded box with a lighter rim.
void roundedBox(Canvas& c, Rgba fill, Rgba rim, int radius) {
  const int w = c.width(), h = c.height();
  c.each(0, 0, w, h, [&](int x, int y) {
    const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
    const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
    const int out = dx * dx + dy * dy;
    if (out > radius * radius) return;
    const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
    const bool onRim = edge < 2 || out > (radius - 2) * (radius - 2);
    c.set(x, y, onRim ? rim : fill);
  });
}
void uiPanel(Canvas& c) {
  roundedBox(c, {28, 36, 56, 235}, {120, 140, 180}, 12);
}
void uiCard(Canvas& c) {
  roundedBox(c, {36, 48, 72, 235}, {110, 130, 170}, 10);
}
void uiRow(Canvas& c) {
  roundedBox(c, {44, 74, 112}, {90, 130, 180}, 8);
}
void uiButton(Canvas& c) {
  roundedBox(c, {58, 110, 165}, {150, 190, 235}, 10);
}
void uiTab(Canvas& c) {
  roundedBox(c, {70, 60, 40}, {230, 190, 90}, 8);
}
void uiBadge(Canvas& c) {
  c.disc(8, 8, 7.5f, {224, 64, 64});
}

void thumb(Canvas& c) {
  c.fill(2, 0, c.width() - 4, c.height(), {235, 235, 245});
  c.fill(4, 2, c.width() - 8, c.height() - 4, {200, 205, 220});
}

void ring(Canvas& c) {
  const float centre = c.width() / 2.0f;
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
    if (d <= centre - 1 && d >= centre - 12) c.set(x, y, {250, 160, 60});
  });
}

void field(Canvas& c) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const int edge = std::min({x, y, c.width() - 1 - x, c.height() - 1 - y});
    c.set(x, y, edge < 2 ? Rgba{200, 200, 220} : Rgba{24, 28, 40, 230});
  });
}

// The fight HUD's bars: hit points red, skill points blue, the burst gauge gold, each with a lighter
// band along its middle.
void gauge(Canvas& c, Rgba ink) {
  c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
    const int edge = std::min({x, y, c.width() - 1 - x, c.height() - 1 - y});
    if (edge < 1) {
      c.set(x, y, {20, 20, 28});
      return;
    }
    const int shade = 60 * (c.height() / 2 - std::abs(y - c.height() / 2)) / c.height();
    c.set(x, y, {ink.r + shade, ink.g + shade, ink.b + shade});
  });
}
void hpGauge(Canvas& c) {
  gauge(c, {200, 40, 40});
}
void spGauge(Canvas& c) {
  gauge(c, {50, 110, 220});
}
void burstGauge(Canvas& c) {
  gauge(c, {220, 160, 20});
}

// A ring of the given width around a disc, centred in the square (x, y, size).
void roundButton(Canvas& c, int x, int y, int size, Rgba fillInk, Rgba rimInk, int rimWidth) {
  const float r = size / 2.0f;
  c.each(x, y, size, size, [&](int px, int py) {
    const float d = std::hypot(px + 0.5f - (x + r), py + 0.5f - (y + r));
    if (d <= r - rimWidth)
      c.set(px, py, fillInk);
    else if (d <= r)
      c.set(px, py, rimInk);
  });
}

// A five-pointed star in the square (x, y, size).
void star(Canvas& c, int x, int y, int size, Rgba ink) {
  const float cx = x + size / 2.0f, cy = y + size / 2.0f, outer = size / 2.0f, inner = outer * 0.45f;
  c.each(x, y, size, size, [&](int px, int py) {
    const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
    const float angle = std::atan2(dx, -dy);  // 0 straight up, clockwise
    const float step = 3.14159265f * 2.0f / 5.0f;
    float a = std::fmod(angle + 3.14159265f * 2.0f, step) / step;  // 0..1 within a point
    a = std::fabs(a - 0.5f) * 2.0f;                                // 1 at the tips, 0 between
    if (std::hypot(dx, dy) <= inner + (outer - inner) * a) c.set(px, py, ink);
  });
}

// The fight HUD's pictures on one page (ANIMATION/demo_hud.actor names them by action): the joystick's
// base and thumb, the attack and jump buttons, a skill button's ring and the cover over a skill that
// cannot be used, the pause button, the burst button, a star, the gift of the reward offer, and a check
// box empty and ticked.
void hudPage(Canvas& c) {
  roundButton(c, 0, 0, 120, {255, 255, 255, 50}, {255, 255, 255, 140}, 4);                   // base
  roundButton(c, 120, 0, 56, {230, 230, 240, 190}, {120, 120, 140, 220}, 3);                 // thumb
  roundButton(c, 184, 0, 80, {200, 60, 50, 210}, {255, 220, 200, 230}, 4);                   // attack
  c.fill(208, 30, 32, 20, {255, 235, 220, 230});                                             // its fist
  roundButton(c, 120, 56, 64, {60, 150, 220, 210}, {220, 240, 255, 230}, 4);                 // jump
  for (int i = 0; i < 16; ++i) c.fill(152 - i, 70 + i, 2 * i + 1, 1, {255, 255, 255, 230});  // its arrow
  roundButton(c, 264, 0, 56, {40, 40, 60, 200}, {250, 210, 110, 230}, 3);                    // skill ring
  roundButton(c, 264, 56, 56, {0, 0, 0, 150}, {0, 0, 0, 150}, 0);                            // cover
  roundButton(c, 184, 80, 40, {40, 40, 60, 200}, {255, 255, 255, 220}, 2);                   // pause
  c.fill(196, 90, 5, 20, {255, 255, 255});
  c.fill(207, 90, 5, 20, {255, 255, 255});
  roundButton(c, 320, 0, 64, {240, 170, 20, 230}, {255, 250, 200, 240}, 4);  // burst
  star(c, 336, 12, 32, {255, 250, 220});
  star(c, 224, 80, 40, {255, 210, 60});    // star
  c.fill(328, 72, 40, 32, {200, 50, 60});  // gift
  c.fill(345, 72, 6, 32, {255, 220, 90});
  c.fill(328, 84, 40, 6, {255, 220, 90});
  c.fill(264, 112, 16, 16, {230, 230, 240});  // box
  c.fill(266, 114, 12, 12, {40, 40, 56});
  c.fill(280, 112, 16, 16, {230, 230, 240});  // ticked
  c.fill(282, 114, 12, 12, {60, 170, 80});
}

// The page of a bitmap font of digits (fonts/demo_digits.fnt, and the damage numbers'
// fonts/shanghai001.fnt to 004): the digits 0 to 9 as seven-segment glyphs, each 14 x 20 in a cell of
// 16 x 24 from the left, in the font's ink with a dark rim so that they read over any background.
void digitsIn(Canvas& c, Rgba ink, bool rim) {
  // Segments a..g of each digit, bit 0 = a (top), then clockwise, g the middle.
  const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (rim) {
    Canvas inked(c.width(), c.height());
    digitsIn(inked, ink, false);
    const Rgba dark{30, 20, 20};
    // The rim: every clear pixel next to an inked one.
    c.each(0, 0, c.width(), c.height(), [&](int x, int y) {
      if (inked.alpha(x, y) > 0) {
        c.set(x, y, ink);
        return;
      }
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inked.alpha(x + dx, y + dy) > 0) {
            c.set(x, y, dark);
            return;
          }
    });
    return;
  }
  for (int d = 0; d < 10; ++d) {
    const int x = d * 16 + 1, y = 2, w = 14, h = 20, t = 3;
    const int on = segments[d];
    if (on & 0x01) c.fill(x, y, w, t, ink);
    if (on & 0x02) c.fill(x + w - t, y, t, h / 2, ink);
    if (on & 0x04) c.fill(x + w - t, y + h / 2, t, h / 2, ink);
    if (on & 0x08) c.fill(x, y + h - t, w, t, ink);
    if (on & 0x10) c.fill(x, y + h / 2, t, h / 2, ink);
    if (on & 0x20) c.fill(x, y, t, h / 2, ink);
    if (on & 0x40) c.fill(x, y + h / 2 - 1, w, t, ink);
  }
}

// The tutorial's cut-out: white, opaque in the middle and fading out towards the edge, so the hole it
// punches into the mask (where the alpha passes one half) is a disc with a soft rim drawn around it.
void hole(Canvas& c) {
  c.each(0, 0, 64, 64, [&](int x, int y) {
    const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
    const float fade = std::clamp((32.0f - std::sqrt(dx * dx + dy * dy)) / 8.0f, 0.0f, 1.0f);
    c.set(x, y, {255, 255, 255, static_cast<int>(fade * 255.0f)});
  });
}

// The tutorial's text bubble (a tip), cut in nine by its insets (10, 10, 12, 12): a dark panel with a light rim
// and rounded corners.
void tip(Canvas& c) {
  c.each(0, 0, 32, 32, [&](int x, int y) {
    const float cx = std::clamp(x + 0.5f, 8.0f, 24.0f), cy = std::clamp(y + 0.5f, 8.0f, 24.0f);
    const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    if (d <= 6.0f)
      c.set(x, y, {28, 34, 52, 230});
    else if (d <= 8.0f)
      c.set(x, y, {250, 220, 120});
  });
}

// The stage plaques of the stage list, three of 140 x 150: locked (dark, a padlock), open (green), chosen
// (lit, a golden rim).
void stagePlaques(Canvas& c) {
  const Rgba faces[3] = {{70, 74, 84}, {60, 130, 80}, {90, 170, 100}};
  for (int look = 0; look < 3; ++look) {
    const int x0 = look * 140;
    c.fill(x0 + 6, 6, 128, 138, look == 2 ? Rgba{250, 210, 90} : Rgba{30, 34, 44});
    c.fill(x0 + 10, 10, 120, 130, faces[look]);
    // A little house on each plaque: the village the stage takes place in.
    c.fill(x0 + 45, 60, 50, 40, look == 0 ? Rgba{100, 100, 108} : Rgba{200, 150, 100});
    for (int row = 0; row < 20; ++row) c.fill(x0 + 70 - row - 5, 40 + row, 2 * row + 10, 1, {150, 60, 50});
    if (look == 0) {
      c.fill(x0 + 55, 95, 30, 24, {210, 200, 120});
      c.fill(x0 + 60, 80, 4, 16, {210, 200, 120});
      c.fill(x0 + 76, 80, 4, 16, {210, 200, 120});
      c.fill(x0 + 60, 78, 20, 4, {210, 200, 120});
    }
  }
}

// The tabs of the rank pop-up, two of 120 x 40: a dim one and the chosen one, lit with a golden rim.
void tabs(Canvas& c) {
  for (int look = 0; look < 2; ++look) {
    const int x0 = look * 120;
    c.fill(x0 + 2, 2, 116, 38, look == 1 ? Rgba{250, 210, 90} : Rgba{90, 96, 110});
    c.fill(x0 + 5, 5, 110, 35, look == 1 ? Rgba{70, 110, 170} : Rgba{40, 46, 60});
  }
}

// An ember of the cover's fire: a soft round dot, white in the middle.
void ember(Canvas& c) {
  c.each(0, 0, 16, 16, [&](int x, int y) {
    const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f) / 8.0f;
    if (d < 1.0f) c.set(x, y, {255, 255, 255, static_cast<int>((1.0f - d) * (1.0f - d) * 255.0f)});
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc != 2 || first == "--help" || first == "-h") {
    std::fprintf(argc == 2 ? stdout : stderr,
                 "usage: ruckwerk-demo-pictures OUT\n"
                 "Draws the demo content's pictures into OUT/vfs/ (the second step of the demo's content build,\n"
                 "after ruckwerk-content build content/demo/data OUT). The same pictures on every machine.\n");
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path out = std::filesystem::path(first) / "vfs";
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "ruckwerk-demo-pictures: cannot make %s: %s\n", out.c_str(), error.message().c_str());
    return 1;
  }
  struct Picture {
    const char* name;
    int width, height;
    void (*draw)(Canvas&);
  };
  const Picture pictures[] = {
      {"demo_tiles", 128, 32, groundTiles},
      {"demo_sky", 256, 128, sky},
      {"demo_hills", 512, 160, hills},
      {"demo_house", 96, 128, house},
      {"demo_tree", 64, 112, tree},
      {"demo_fence", 64, 40, fence},
      {"demo_lantern", 96, 48, lantern},
      {"demo_slime", 192, 64, slimeSheet},
      {"demo_hero", 640, 192, hero},
      {"demo_brute", 288, 56, brute},
      {"demo_slime_king", 672, 80, slimeKing},
      {"demo_bar", 160, 16, bar},
      {"demo_track", 160, 16, track},
      {"demo_thumb", 16, 28, thumb},
      {"demo_ring", 80, 80, ring},
      {"demo_field", 24, 24, field},
      {"weizhitouxiang", 64, 64, unknownPlayer},
      {"demo_hole", 64, 64, hole},
      {"demo_tip", 32, 32, tip},
      {"demo_stage", 420, 150, stagePlaques},
      {"demo_tab", 240, 40, tabs},
      {"demo_hp", 240, 16, hpGauge},
      {"demo_sp", 200, 12, spGauge},
      {"demo_burst", 160, 10, burstGauge},
      {"demo_hud", 384, 128, hudPage},
      {"demo_ui_panel", 400, 300, uiPanel},
      {"demo_ui_panel_large", 560, 400, uiPanel},
      {"demo_ui_card", 260, 280, uiCard},
      {"demo_ui_row", 400, 54, uiRow},
      {"demo_ui_button", 160, 52, uiButton},
      {"demo_ui_tab", 180, 48, uiTab},
      {"demo_ui_badge", 16, 16, uiBadge},
  };
  for (const Picture& picture : pictures) {
    Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    const std::filesystem::path file = out / (std::string(picture.name) + ".png");
    if (!canvas.save(file)) {
      std::fprintf(stderr, "ruckwerk-demo-pictures: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("drew vfs/%s.png (%d x %d)\n", picture.name, picture.width, picture.height);
  }
  const std::filesystem::path effects = std::filesystem::path(argv[1]) / "EFFECT";
  std::filesystem::create_directories(effects);
  Canvas page(128, 64);
  dancer(page);
  const std::filesystem::path pageFile = effects / "demo_dancer.png";
  if (!page.save(pageFile)) {
    std::fprintf(stderr, "ruckwerk-demo-pictures: cannot write %s\n", pageFile.c_str());
    return 1;
  }
  std::printf("drew EFFECT/demo_dancer.png (128 x 64)\n");
  // The cover's skeletal hero shares the dancer's page; its fire has embers of its own.
  const std::filesystem::path cover = std::filesystem::path(argv[1]) / "CodeUse";
  std::filesystem::create_directories(cover / "spine");
  Canvas emberPicture(16, 16);
  ember(emberPicture);
  if (!page.save(cover / "spine" / "ninjia.png") || !emberPicture.save(cover / "fire.png")) {
    std::fprintf(stderr, "ruckwerk-demo-pictures: cannot write the cover's pictures into %s\n", cover.c_str());
    return 1;
  }
  std::printf("drew CodeUse/spine/ninjia.png (128 x 64) and CodeUse/fire.png (16 x 16)\n");
  const std::filesystem::path fonts = std::filesystem::path(argv[1]) / "fonts";
  std::filesystem::create_directories(fonts);
  // The damage numbers: the hero's blows white and amber (critical), the others' red and violet.
  const struct {
    const char* name;
    Rgba ink;
    bool rim;
  } fontPages[] = {
      {"demo_digits", {255, 230, 140}, false}, {"shanghai001", {255, 255, 255}, true},
      {"shanghai002", {255, 170, 40}, true},   {"shanghai003", {255, 80, 70}, true},
      {"shanghai004", {220, 90, 255}, true},
  };
  for (const auto& font : fontPages) {
    Canvas digitPage(160, 24);
    digitsIn(digitPage, font.ink, font.rim);
    const std::filesystem::path file = fonts / (std::string(font.name) + ".png");
    if (!digitPage.save(file)) {
      std::fprintf(stderr, "ruckwerk-demo-pictures: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("drew fonts/%s.png (160 x 24)\n", font.name);
  }
  return 0;
}
