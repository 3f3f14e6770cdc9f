// ruckwerk-demo-pictures OUT: the second step of the demo's content build (docs/content.md), after
// `ruckwerk-content build content/demo/data OUT`. Draws the demo's pictures into OUT/vfs/: the ground
// tiles, the sky, the hills, the builds, the frames of the animated objects and of the hero, the rank
// screens' stand-in for a player's picture and the pictures of the widgets form; the atlas page of the
// skeletal dancer into OUT/EFFECT/ (and, for the cover's hero, OUT/CodeUse/spine/), the cover's embers into
// OUT/CodeUse/ and the page of the demo's bitmap font into OUT/fonts/. Everything is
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
void hero(Canvas& c) {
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

// The page of the demo's bitmap font, fonts/demo_digits.fnt: the digits 0 to 9 as seven-segment glyphs,
// each 14 x 20 in a cell of 16 x 24 from the left.
void digits(Canvas& c) {
  // Segments a..g of each digit, bit 0 = a (top), then clockwise, g the middle.
  const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const Rgba ink{255, 230, 140};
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
      {"demo_slime", 144, 32, slime},
      {"demo_hero", 120, 64, hero},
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
  Canvas digitPage(160, 24);
  digits(digitPage);
  if (!digitPage.save(fonts / "demo_digits.png")) {
    std::fprintf(stderr, "ruckwerk-demo-pictures: cannot write %s\n", (fonts / "demo_digits.png").c_str());
    return 1;
  }
  std::printf("drew fonts/demo_digits.png (160 x 24)\n");
  return 0;
}
