/*
 * Paints a backdrop picture with cairo from a spec's scene, time, weather and seed.
 * RenderBackdrop() turns hour and weather into one Look of colours and lights, then paints from
 * back to front: sky, sun or moon, clouds, scene, falling weather with haze, darkened edges. The
 * scene pieces, sun and clouds are drawn in a 1920x1080 world that is mapped onto the picture,
 * while sky, weather and edges work in pixels. The random streams all derive from the seed, so the
 * order and number of draws shape the picture: one draw added changes what follows in its stream.
 */
#include "tools/artgen/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/CityMap.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The world that the scenes are drawn in, in units and not pixels; y grows downwards, so a smaller
// y lies higher.
constexpr double kWorldW = 1920, kWorldH = 1080;

// For colour literals only: the result of the parse is used without a check, so the text has to be
// a valid colour.
Rgba Hex(const char* text) { return *ParseHex(text); }

// The colours and lights of one picture.
struct Look {
  Rgba skyTop, skyMid, horizon;
  Rgba sun;
  bool moon = false;
  double sunX = 1400, sunY = 360, sunR = 60;
  Rgba far, mid, near, ground, groundTop;
  Rgba lit;              // lit windows and lamps
  double litChance = 0;  // share of windows lit
  bool stars = false;
  Rgba haze;              // colour laid over everything in haze, fog and dream
  double hazeAmount = 0;  // 0..1
  // Makes the street lamps, the watchtowers and the market's string of lights glow; windows go by
  // litChance instead.
  bool lampsOn = false;
};

// Sets the colours by the hour first and then lets the weather change them, so a weather branch
// works on what the hour has left. An hour other than day, dawn and dusk counts as night, and a
// weather without a branch here leaves the look as it is.
Look MakeLook(const BackdropSpec& spec, Rng& rng) {
  Look k;
  const std::string& t = spec.time;
  if (t == "day") {
    k.skyTop = Hex("#56738C"), k.skyMid = Hex("#93A8B2"), k.horizon = Hex("#D6CCB2");
    k.sun = Hex("#F6EED2"), k.sunY = 250, k.sunR = 46;
    k.far = Hex("#8E97A0"), k.mid = Hex("#5A626C"), k.near = Hex("#2E333A");
    k.ground = Hex("#24282E"), k.groundTop = Hex("#4A4D50");
    // No skyline window is lit by day, but the colour still shows in shacks drawn with their
    // window lit, so it is a dull one.
    k.lit = Hex("#3A4048"), k.litChance = 0;
  } else if (t == "dawn") {
    k.skyTop = Hex("#354066"), k.skyMid = Hex("#8C7C96"), k.horizon = Hex("#E8B08A");
    k.sun = Hex("#FFD6A0"), k.sunY = 660, k.sunR = 64;
    k.far = Hex("#8C7C8C"), k.mid = Hex("#534D60"), k.near = Hex("#2A2834");
    k.ground = Hex("#1E1D24"), k.groundTop = Hex("#4A4048");
    k.lit = Hex("#F2C070"), k.litChance = 0.06;
  } else if (t == "dusk") {
    k.skyTop = Hex("#262B48"), k.skyMid = Hex("#7A5562"), k.horizon = Hex("#DE8A48");
    k.sun = Hex("#FFB45E"), k.sunY = 640, k.sunR = 80;
    k.far = Hex("#7C5A5E"), k.mid = Hex("#44364A"), k.near = Hex("#221E2A");
    k.ground = Hex("#19171E"), k.groundTop = Hex("#3E3036");
    k.lit = Hex("#F4B860"), k.litChance = 0.16, k.lampsOn = true;
  } else {  // night
    k.skyTop = Hex("#090D1A"), k.skyMid = Hex("#161C33"), k.horizon = Hex("#2C3452");
    k.sun = Hex("#E8E6DA"), k.moon = true, k.sunY = 230, k.sunR = 40;
    k.far = Hex("#262D45"), k.mid = Hex("#1A1F32"), k.near = Hex("#0F121C");
    k.ground = Hex("#0B0D14"), k.groundTop = Hex("#1E2230");
    k.lit = Hex("#F2B65C"), k.litChance = 0.22, k.stars = true, k.lampsOn = true;
  }
  // Drawn for all kinds of weather, before the branches, so the main random stream starts the same
  // way; only a dream draws a second position below, nearer the middle.
  k.sunX = rng.Range(1150, 1650);
  const std::string& w = spec.weather;
  if (w == "cloudy") {
    for (Rgba* c : {&k.skyTop, &k.skyMid, &k.horizon}) *c = Mix(*c, Hex("#8A9096"), 0.45);
    // At 0.35 the sun still passes the 0.2 that Water() asks for, so its path of light stays; rain
    // sets 0 and loses both the disc and the path.
    k.sun = WithAlpha(k.sun, 0.35);
  } else if (w == "fog") {
    k.haze = Hex("#C8CACA"), k.hazeAmount = 0.34;
    k.far = Mix(k.far, k.haze, 0.6), k.mid = Mix(k.mid, k.haze, 0.35);
    k.sun = WithAlpha(k.sun, 0.4);
  } else if (w == "haze") {
    k.haze = Hex("#C0A27A"), k.hazeAmount = 0.22;
    for (Rgba* c : {&k.skyTop, &k.skyMid, &k.horizon}) *c = Mix(*c, Hex("#B89A74"), 0.35);
    k.far = Mix(k.far, k.haze, 0.35);
  } else if (w == "rain") {
    for (Rgba* c : {&k.skyTop, &k.skyMid, &k.horizon}) *c = Mix(*c, Hex("#3A4250"), 0.55);
    k.sun = WithAlpha(k.sun, 0);
    k.far = Mix(k.far, k.skyMid, 0.3);
  } else if (w == "snow") {
    for (Rgba* c : {&k.skyTop, &k.skyMid, &k.horizon}) *c = Mix(*c, Hex("#C8CCD2"), 0.45);
    k.groundTop = Hex("#D8DCE0"), k.ground = Mix(k.ground, Hex("#9AA0A8"), 0.5);
  } else if (w == "dream") {
    // A dream keeps its hour (night, dusk or dawn) under a violet cast.
    k.skyTop = Mix(k.skyTop, Hex("#1C1440"), 0.45), k.skyMid = Mix(k.skyMid, Hex("#5A3C86"), 0.4);
    k.horizon = Mix(k.horizon, Hex("#D88AB0"), 0.35);
    k.far = Mix(k.far, Hex("#6A4C8C"), 0.5), k.mid = Mix(k.mid, Hex("#3A2A5A"), 0.5);
    k.near = Mix(k.near, Hex("#1A1430"), 0.5);
    k.sun = Hex("#F4E6FF"), k.moon = true, k.sunR = 150, k.sunY = 380, k.sunX = rng.Range(760, 1160);
    k.stars = true, k.litChance = 0.3, k.lit = Hex("#F6C8F0");
    k.haze = Hex("#9A7ACC"), k.hazeAmount = 0.12;
  }
  return k;
}

// ---- drawing primitives, in world units ----

void Fill(cairo_t* cr, const Rgba& c) {
  SetSource(cr, c);
  // cairo_fill() also empties the path, so a shape has to be built again for a second colour.
  cairo_fill(cr);
}

void Rect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
  cairo_rectangle(cr, x, y, w, h);
  Fill(cr, c);
}

// Fades from alpha at the centre to nothing at r. The colour's own alpha is not used: the alpha
// parameter alone sets the strength, so a thinned sun colour does not weaken its glow.
void Glow(cairo_t* cr, double x, double y, double r, const Rgba& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

struct Block {
  // Left edge, width and roof. The foot is not kept, so Windows() is given the base line
  // separately.
  double x, w, top;
};

struct SkylineSpec {
  double baseY, hMin, hMax, wMin, wMax;
  double broken = 0.35;  // chance of a ruined top
  double gap = 0.08;     // chance of a rubble gap
  bool windows = false;
  double x0 = -40, x1 = kWorldW + 40;
};

// One layer of buildings as a single silhouette; returns the blocks for windows.
std::vector<Block> Skyline(cairo_t* cr, Rng& rng, const SkylineSpec& s, const Rgba& colour) {
  // Gets one entry per building, with the roof's y; rubble gaps add none, so no windows are
  // painted over them.
  std::vector<Block> blocks;
  cairo_move_to(cr, s.x0, s.baseY + 4);
  double x = s.x0;
  while (x < s.x1) {
    double w = rng.Range(s.wMin, s.wMax);
    if (rng.Chance(s.gap)) {  // a heap of rubble where a block stood
      double hh = rng.Range(10, 40);
      cairo_line_to(cr, x, s.baseY - hh * 0.4);
      cairo_curve_to(cr, x + w * 0.3, s.baseY - hh, x + w * 0.7, s.baseY - hh, x + w, s.baseY - hh * 0.3);
      x += w;
      continue;
    }
    double h = rng.Range(s.hMin, s.hMax);
    double top = s.baseY - h;
    int kind = rng.Int(0, 9);
    // Kinds 0 to 2 are broken with twice the given chance. With broken at 0.35 that is 0.7, and
    // the other three in ten fall through to the stepped shape, which also takes kinds 3 and 4.
    if (kind < 3 && rng.Chance(s.broken * 2)) {  // broken: a jagged top falling to one side
      cairo_line_to(cr, x, top);
      int teeth = rng.Int(3, 6);
      for (int i = 1; i <= teeth; ++i) {
        double px = x + w * i / teeth;
        // The factor i / teeth lets the damage grow from left to right: at h 200 the last tooth
        // can draw a drop of up to 70 units, and the first of five only 14.
        double drop = rng.Range(0, h * 0.35) * (double(i) / teeth);
        cairo_line_to(cr, px - w / teeth * 0.5, top + drop + rng.Range(-8, 8));
        cairo_line_to(cr, px, top + drop * 1.2);
      }
    } else if (kind < 5) {  // stepped
      cairo_line_to(cr, x, top + h * 0.25);
      cairo_line_to(cr, x + w * 0.25, top + h * 0.25);
      cairo_line_to(cr, x + w * 0.25, top);
      cairo_line_to(cr, x + w * 0.75, top);
      cairo_line_to(cr, x + w * 0.75, top + h * 0.12);
      cairo_line_to(cr, x + w, top + h * 0.12);
    } else if (kind < 7) {  // flat with a mast or a water tank
      cairo_line_to(cr, x, top);
      double mx = x + w * rng.Range(0.3, 0.7);
      if (rng.Chance(0.5)) {
        cairo_line_to(cr, mx - 2, top);
        cairo_line_to(cr, mx - 2, top - rng.Range(30, 90));
        cairo_line_to(cr, mx + 2, top - rng.Range(30, 90));
        cairo_line_to(cr, mx + 2, top);
      } else {
        cairo_line_to(cr, mx - 14, top);
        cairo_line_to(cr, mx - 12, top - 18);
        cairo_line_to(cr, mx - 16, top - 20);
        cairo_line_to(cr, mx - 16, top - 40);
        cairo_line_to(cr, mx + 16, top - 40);
        cairo_line_to(cr, mx + 16, top - 20);
        cairo_line_to(cr, mx + 12, top - 18);
        cairo_line_to(cr, mx + 14, top);
      }
      cairo_line_to(cr, x + w, top);
    } else if (kind < 8) {  // a slanted roof, half fallen in
      cairo_line_to(cr, x, top);
      cairo_line_to(cr, x + w * 0.55, top + h * 0.08);
      cairo_line_to(cr, x + w * 0.62, top + h * 0.3);
      cairo_line_to(cr, x + w, top + h * 0.22);
    } else {  // plain block
      cairo_line_to(cr, x, top);
      cairo_line_to(cr, x + w, top);
    }
    blocks.push_back({x, w, top});
    x += w;
    cairo_line_to(cr, x, s.baseY - rng.Range(0, 6));
  }
  cairo_line_to(cr, s.x1, s.baseY + 4);
  cairo_close_path(cr);
  // The layer is filled as one path, because separate anti-aliased fills would show hairline seams
  // between neighbours.
  Fill(cr, colour);
  return blocks;
}

void Windows(cairo_t* cr, Rng& rng, const std::vector<Block>& blocks, double baseY, const Rgba& wall, const Look& look,
             double size) {
  const Rgba dark = Darken(wall, 0.35);
  for (const Block& b : blocks) {
    if (b.w < size * 3) continue;
    // With size 9 the columns are 19.8 apart: a block 60 wide gets int(51 / 19.8) = 2 of them, and
    // a left margin of (60 - 19.8 - 9) / 2 = 15.6, equal to the right one.
    const double gx = size * 2.2, gy = size * 2.6;
    const int cols = int((b.w - size) / gx);
    const double left = b.x + (b.w - (cols - 1) * gx - size) / 2;
    // Rows start two window sizes below the roof and stop short of the last three above the base,
    // so the foot of the wall stays plain.
    for (double y = b.top + size * 2; y < baseY - size * 3; y += gy) {
      for (int c = 0; c < cols; ++c) {
        // One draw decides among three cases. At dusk, r below 0.16 is a lit window, below 0.61 a
        // dark one, and the rest stays plain wall. A lit window takes a second draw for its
        // brightness, so more lit windows shift the stream.
        const double r = rng.Unit();
        if (r < look.litChance)
          Rect(cr, left + c * gx, y, size, size * 1.3, WithAlpha(look.lit, rng.Range(0.6, 0.95)));
        else if (r < look.litChance + 0.45)
          Rect(cr, left + c * gx, y, size, size * 1.3, dark);
      }
    }
  }
}

void Ground(cairo_t* cr, Rng& rng, double y, const Look& look, double bottom) {
  cairo_rectangle(cr, -50, y, kWorldW + 100, bottom - y + 50);
  SetVerticalGradient(cr, y, look.groundTop, y + 160, look.ground);
  cairo_fill(cr);
  // Rubble and stones along the edge.
  cairo_move_to(cr, -50, y + 2);
  for (double x = -50; x < kWorldW + 60;) {
    double w = rng.Range(18, 70);
    double h = rng.Chance(0.3) ? rng.Range(6, 22) : rng.Range(0, 5);
    cairo_line_to(cr, x + w * 0.3, y - h);
    cairo_line_to(cr, x + w * 0.7, y - h * rng.Range(0.4, 1));
    x += w;
    cairo_line_to(cr, x, y + 2);
  }
  cairo_close_path(cr);
  Fill(cr, Mix(look.near, look.groundTop, 0.3));
}

void Lamp(cairo_t* cr, double x, double y, double h, const Look& look, const Rgba& c) {
  Rect(cr, x - 3, y - h, 6, h, c);
  cairo_move_to(cr, x, y - h);
  cairo_curve_to(cr, x + 10, y - h - 22, x + 40, y - h - 22, x + 50, y - h - 8);
  cairo_set_line_width(cr, 5);
  SetSource(cr, c);
  cairo_stroke(cr);
  Rect(cr, x + 40, y - h - 10, 22, 8, c);
  if (look.lampsOn) Glow(cr, x + 51, y - h + 4, 120, look.lit, 0.35);
}

void PowerLine(cairo_t* cr, double x0, double x1, double y, double h, const Rgba& c) {
  for (double x : {x0, x1}) {
    Rect(cr, x - 4, y - h, 8, h, c);
    Rect(cr, x - 26, y - h + 10, 52, 5, c);
  }
  cairo_set_line_width(cr, 1.6);
  SetSource(cr, c);
  for (double dx : {-22.0, 0.0, 22.0}) {
    cairo_move_to(cr, x0 + dx, y - h + 12);
    double mid = (x0 + x1) / 2;
    // The wires end 12 below the pole tops and the control points lie at 70, so the middle hangs
    // at 0.25 * 12 + 0.75 * 70 = 55.5.
    cairo_curve_to(cr, mid - 60, y - h + 70, mid + 60, y - h + 70, x1 + dx, y - h + 12);
    cairo_stroke(cr);
  }
}

// x is the left end and y the road; the body is 180 * s long and 62 * s high. The wheels reach 8 *
// s below y, so the wreck sits slightly in the ground.
void CarWreck(cairo_t* cr, double x, double y, double s, const Rgba& c) {
  cairo_move_to(cr, x, y - 10 * s);
  cairo_line_to(cr, x + 8 * s, y - 34 * s);
  cairo_line_to(cr, x + 44 * s, y - 38 * s);
  cairo_line_to(cr, x + 70 * s, y - 62 * s);
  cairo_line_to(cr, x + 120 * s, y - 60 * s);
  cairo_line_to(cr, x + 146 * s, y - 36 * s);
  cairo_line_to(cr, x + 176 * s, y - 30 * s);
  cairo_line_to(cr, x + 180 * s, y - 8 * s);
  cairo_close_path(cr);
  Fill(cr, c);
  for (double wx : {38.0, 142.0}) {
    cairo_arc(cr, x + wx * s, y - 8 * s, 16 * s, 0, 2 * kPi);
    Fill(cr, Darken(c, 0.3));
  }
}

// h is a guide for the crown, not a limit: discs centred up to 0.85 h high with radii up to 0.24 h
// can reach 1.09 h. Both kinds share the trunk, and a dead one returns after five bare branches.
void Tree(cairo_t* cr, Rng& rng, double x, double y, double h, const Rgba& c, bool dead) {
  Rect(cr, x - h * 0.03, y - h * 0.55, h * 0.06, h * 0.55, c);
  if (dead) {
    cairo_set_line_width(cr, h * 0.025);
    SetSource(cr, c);
    for (int i = 0; i < 5; ++i) {
      double by = y - h * rng.Range(0.35, 0.55);
      double dir = rng.Chance(0.5) ? 1 : -1;
      cairo_move_to(cr, x, by);
      cairo_line_to(cr, x + dir * h * rng.Range(0.15, 0.3), by - h * rng.Range(0.15, 0.4));
      cairo_stroke(cr);
    }
    return;
  }
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, x + rng.Range(-0.22, 0.22) * h, y - h * rng.Range(0.55, 0.85), h * rng.Range(0.14, 0.24), 0, 2 * kPi);
    Fill(cr, c);
  }
}

void Tent(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, const Rgba& door) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w * 0.5, y - h);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  Fill(cr, c);
  cairo_move_to(cr, x + w * 0.4, y);
  cairo_line_to(cr, x + w * 0.5, y - h * 0.55);
  cairo_line_to(cr, x + w * 0.6, y);
  cairo_close_path(cr);
  Fill(cr, door);
}

// lit alone decides on the window, without asking lampsOn or litChance. The roof adds 0.45 h and
// overhangs by 8 percent of the width on each side, its ridge a little left of the middle.
void Shack(cairo_t* cr, Rng& rng, double x, double y, double w, double h, const Rgba& c, const Look& look, bool lit) {
  Rect(cr, x, y - h, w, h, c);
  cairo_move_to(cr, x - w * 0.08, y - h);
  cairo_line_to(cr, x + w * 0.45, y - h - h * 0.45);
  cairo_line_to(cr, x + w * 1.08, y - h + rng.Range(-6, 6));
  cairo_close_path(cr);
  Fill(cr, c);
  Rect(cr, x + w * 0.15, y - h * 0.62, w * 0.22, h * 0.62, Darken(c, 0.35));
  const Rgba win = lit ? look.lit : Darken(c, 0.35);
  Rect(cr, x + w * 0.55, y - h * 0.7, w * 0.28, h * 0.3, win);
  if (lit) Glow(cr, x + w * 0.69, y - h * 0.55, w * 0.7, look.lit, 0.18);
}

void Fence(cairo_t* cr, double x0, double x1, double y, double h, const Rgba& c) {
  for (double x = x0; x <= x1; x += 34) Rect(cr, x, y - h, 5, h, c);
  Rect(cr, x0, y - h * 0.8, x1 - x0 + 5, 4, c);
  Rect(cr, x0, y - h * 0.4, x1 - x0 + 5, 4, c);
}

void Watchtower(cairo_t* cr, double x, double y, double h, const Rgba& c, const Look& look) {
  cairo_set_line_width(cr, 6);
  SetSource(cr, c);
  cairo_move_to(cr, x - 34, y);
  cairo_line_to(cr, x - 20, y - h * 0.75);
  cairo_move_to(cr, x + 34, y);
  cairo_line_to(cr, x + 20, y - h * 0.75);
  cairo_move_to(cr, x - 30, y - h * 0.2);
  cairo_line_to(cr, x + 26, y - h * 0.5);
  cairo_move_to(cr, x + 30, y - h * 0.2);
  cairo_line_to(cr, x - 26, y - h * 0.5);
  cairo_stroke(cr);
  Rect(cr, x - 40, y - h * 0.9, 80, h * 0.16, c);
  cairo_move_to(cr, x - 50, y - h * 0.9);
  cairo_line_to(cr, x, y - h);
  cairo_line_to(cr, x + 50, y - h * 0.9);
  cairo_close_path(cr);
  Fill(cr, c);
  if (look.lampsOn) Glow(cr, x, y - h * 0.82, 90, look.lit, 0.3);
}

void BarbedWall(cairo_t* cr, double x0, double x1, double y, double h, const Rgba& c) {
  Rect(cr, x0, y - h, x1 - x0, h, c);
  for (double x = x0; x < x1; x += 180) Rect(cr, x, y - h - 14, 10, h + 14, Lighten(c, 0.05));
  cairo_set_line_width(cr, 2);
  SetSource(cr, c);
  for (double x = x0; x < x1; x += 24) {
    // Each ring is stroked by itself, since cairo_arc() would otherwise join it to the previous
    // one with a straight line.
    cairo_arc(cr, x + 12, y - h - 18, 11, 0, 2 * kPi);
    cairo_stroke(cr);
  }
}

void Pagoda(cairo_t* cr, double x, double y, double h, const Rgba& c) {
  const int tiers = 5;
  double w = h * 0.5, ty = y;
  for (int i = 0; i < tiers; ++i) {
    // A tier takes 1.3 * th, and five of them with th = h / 6.5 add up to h exactly. For h 560, th
    // is 86.2 and the step 112; the spire then adds 0.16 h on top.
    double th = h / (tiers + 1.5);
    Rect(cr, x - w * 0.32, ty - th, w * 0.64, th, c);
    cairo_move_to(cr, x - w * 0.62, ty - th + 6);
    cairo_curve_to(cr, x - w * 0.4, ty - th - 4, x - w * 0.3, ty - th - th * 0.35, x, ty - th - th * 0.4);
    cairo_curve_to(cr, x + w * 0.3, ty - th - th * 0.35, x + w * 0.4, ty - th - 4, x + w * 0.62, ty - th + 6);
    cairo_close_path(cr);
    Fill(cr, c);
    ty -= th + th * 0.3;
    w *= 0.82;
  }
  Rect(cr, x - 3, ty - h * 0.16, 6, h * 0.16, c);
}

void Crane(cairo_t* cr, double x, double y, double h, const Rgba& c) {
  cairo_set_line_width(cr, 5);
  SetSource(cr, c);
  for (double dx : {-16.0, 16.0}) {
    cairo_move_to(cr, x + dx, y);
    cairo_line_to(cr, x + dx * 0.5, y - h);
  }
  // The half width 16 * (1 - t * 0.5) follows the legs as they close in from 16 to 8, so the
  // braces end on them. Each brace rises from the left leg to the right.
  for (double t = 0.1; t < 1; t += 0.12) {
    cairo_move_to(cr, x - 16 * (1 - t * 0.5), y - h * t);
    cairo_line_to(cr, x + 16 * (1 - (t + 0.12) * 0.5), y - h * (t + 0.12));
  }
  cairo_stroke(cr);
  Rect(cr, x - 90, y - h - 10, 360, 12, c);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x + 220, y - h);
  cairo_line_to(cr, x + 220, y - h * 0.45);
  cairo_stroke(cr);
  Rect(cr, x + 210, y - h * 0.45, 20, 16, c);
}

void Water(cairo_t* cr, Rng& rng, double y, double bottom, const Look& look) {
  const Rgba top = Mix(look.horizon, look.skyMid, 0.4), deep = Mix(look.skyTop, look.ground, 0.6);
  cairo_rectangle(cr, -50, y, kWorldW + 100, bottom - y + 50);
  SetVerticalGradient(cr, y, Darken(top, 0.25), y + 260, deep);
  cairo_fill(cr);
  // Glints of the sky on the ripples.
  for (int i = 0; i < 90; ++i) {
    // The power of 1.6 gathers the glints near the waterline: a draw of 0.5 lands at 0.33 of the
    // depth. The width then grows with the distance, from a factor of 0.6 at the line to 1.6 at
    // 300 below.
    double gy = y + 6 + std::pow(rng.Unit(), 1.6) * (bottom - y);
    double gw = rng.Range(20, 140) * (0.6 + (gy - y) / 300);
    double gx = rng.Range(-40, kWorldW);
    if (std::fabs(gx - look.sunX) < 160 && look.sun.a > 0.2 && !look.moon) gw *= 1.6;
    Rect(cr, gx, gy, gw, 2.2, WithAlpha(Lighten(top, 0.3), rng.Range(0.12, 0.35)));
  }
  // The path of light under the sun or moon: 14 strips about 16 units apart that narrow to 0.35 of
  // their width and fade from alpha 0.35 to 0.09. A disc with an alpha of 0.2 or less has none.
  if (look.sun.a > 0.2) {
    for (int i = 0; i < 14; ++i) {
      double gy = y + 8 + i * 16 + rng.Range(0, 8);
      double gw = look.sunR * rng.Range(1.2, 2.4) * (1 - i / 20.0);
      Rect(cr, look.sunX - gw / 2, gy, gw, 3, WithAlpha(look.sun, 0.35 - i * 0.02));
    }
  }
}

// The skyline again, upside down below the waterline, faint.
void Reflection(cairo_t* cr, std::uint64_t seed, double waterY, const SkylineSpec& s, const Rgba& c, double bottom) {
  cairo_save(cr);
  cairo_rectangle(cr, -50, waterY, kWorldW + 100, bottom - waterY + 50);
  cairo_clip(cr);
  // Together the two calls map y to 2 * waterY - y: with the water at 780, a roof at 480 appears
  // at 1080.
  cairo_translate(cr, 0, 2 * waterY);
  cairo_scale(cr, 1, -1);
  // Drawn into a group first and laid down at 0.32 as one layer. The seed has to be the one the
  // skyline was drawn with, or the outline will not match.
  cairo_push_group(cr);
  Rng rng(seed);
  Skyline(cr, rng, s, c);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.32);
  cairo_restore(cr);
}

void Hills(cairo_t* cr, Rng& rng, double y, double amp, const Rgba& c) {
  cairo_move_to(cr, -60, y + amp * 2 + 400);
  cairo_line_to(cr, -60, y);
  double x = -60, py = y;
  while (x < kWorldW + 60) {
    double w = rng.Range(220, 520);
    double ny = y - rng.Range(0, amp);
    // The control points share the height of the end next to them, so the slope is level at each
    // join and the hills run on without a corner.
    cairo_curve_to(cr, x + w * 0.4, py, x + w * 0.6, ny, x + w, ny);
    x += w;
    py = ny;
  }
  cairo_line_to(cr, kWorldW + 60, y + amp * 2 + 400);
  cairo_close_path(cr);
  Fill(cr, c);
}

void CoolingTower(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w * 0.3, y - h * 0.5, x - w * 0.28, y - h * 0.8, x - w * 0.36, y - h);
  cairo_line_to(cr, x + w * 0.36, y - h);
  cairo_curve_to(cr, x + w * 0.28, y - h * 0.8, x + w * 0.3, y - h * 0.5, x + w / 2, y);
  cairo_close_path(cr);
  Fill(cr, c);
}

void Smoke(cairo_t* cr, Rng& rng, double x, double y, double size, const Rgba& c, double alpha) {
  double px = x, py = y, r = size * 0.3;
  // Seven puffs, each 0.45 of the size higher and 1.18 times as wide as the last. The drift
  // averages 0.1 of the size to the right, so the column leans.
  for (int i = 0; i < 7; ++i) {
    Glow(cr, px, py, r * 2.2, c, alpha);
    px += rng.Range(-0.2, 0.6) * size * 0.5;
    py -= size * 0.45;
    r *= 1.18;
  }
}

void Clouds(cairo_t* cr, Rng& rng, const Look& look, int count, double yMax) {
  const Rgba c = Mix(look.horizon, Rgba{1, 1, 1, 1}, 0.25);
  for (int i = 0; i < count; ++i) {
    double cx = rng.Range(-100, kWorldW + 100), cy = rng.Range(60, yMax);
    double w = rng.Range(180, 420);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squeezes the round glow to 0.28 of its height, which makes a flat cloud; the glow is drawn
    // at 0, 0 because the move to its place comes first.
    cairo_scale(cr, 1, 0.28);
    Glow(cr, 0, 0, w, c, rng.Range(0.12, 0.28));
    cairo_restore(cr);
  }
}

// ---- scenes ----

struct World {
  cairo_t* cr;
  Rng& rng;
  const Look& look;
  // Base for the separate streams of the skylines, hills and windows; a piece redrawn from the
  // same derived seed comes out the same, as the reflection needs.
  std::uint64_t seed;
  double groundY = 830;
  double bottom = kWorldH;  // bottom of the view in world units
};

// The skylines behind most scenes.
void CityBehind(World& w, double baseY, double scale = 1, bool windows = true) {
  // Each layer has a stream of its own, so the far and the middle buildings do not depend on how
  // much has been drawn from the main one.
  Rng far(w.seed ^ 0xF00Dull), mid(w.seed ^ 0xBEEFull);
  SkylineSpec fs{baseY, 120 * scale, 380 * scale, 40, 120};
  fs.broken = 0.45;
  Skyline(w.cr, far, fs, w.look.far);
  SkylineSpec ms{baseY + 10, 90 * scale, 300 * scale, 60, 170};
  auto blocks = Skyline(w.cr, mid, ms, w.look.mid);
  if (windows) {
    // Lit windows take extra draws, so with this stream apart a change of hour alters the lights
    // and not the buildings.
    Rng win(w.seed ^ 0x51DEull);
    Windows(w.cr, win, blocks, baseY + 10, w.look.mid, w.look, 9);
  }
}

// Draws one scene from back to front. The subway, dream, water and hill scenes return from their
// own branch; the others share the city and the ground below. A name without a branch ends up as a
// bare city with ground.
void Scene(World& w, const std::string& scene) {
  cairo_t* cr = w.cr;
  Rng& rng = w.rng;
  const Look& k = w.look;
  const Rgba near = k.near, nearLight = Mix(k.near, k.mid, 0.4);
  double gy = w.groundY;
  if (scene == "subway") {  // a flooded platform under the city
    // An opaque wall over the view hides the sky and the sun that RenderBackdrop() has painted.
    Rect(cr, -50, 0, kWorldW + 100, w.bottom + 50, Hex("#1A1F26"));
    for (double y = 120; y < gy - 40; y += 36) Rect(cr, -50, y, kWorldW + 100, 2, Hex("#232A33"));
    for (double x = 0; x < kWorldW; x += 48) Rect(cr, x, 120, 2, gy - 160, Hex("#20262E"));
    Rect(cr, -50, 0, kWorldW + 100, 110, Hex("#0F1217"));
    for (double x = 120; x < kWorldW; x += 420) {
      Rect(cr, x, 330, 260, 150, Hex("#2E3A44"));
      Rect(cr, x + 12, 342, 236, 126, WithAlpha(Hex("#C89A5A"), rng.Range(0.25, 0.5)));
    }
    for (double x = 330; x < kWorldW; x += 640) Rect(cr, x, 100, 70, gy, Hex("#12161C"));
    for (double x = 80; x < kWorldW; x += 320) {
      Rect(cr, x, 100, 150, 10, Hex("#E8E0C8"));
      Glow(cr, x + 75, 120, 240, Hex("#E8E0C8"), 0.12);
    }
    // The look is const here, so the flooded floor gets its own colours through a copy; the sun's
    // alpha of 0 leaves out the path of light.
    Look dark = k;
    dark.horizon = Hex("#4A5A66"), dark.skyMid = Hex("#2A3640"), dark.skyTop = Hex("#0E1419");
    dark.ground = Hex("#0A0D11"), dark.sun = WithAlpha(dark.sun, 0);
    Water(cr, rng, gy - 120, w.bottom, dark);
    return;
  }
  if (scene == "dream") {
    CityBehind(w, gy - 40, 1.2);
    for (int i = 0; i < 7; ++i) {  // pieces of the city drifting upwards
      double x = rng.Range(80, kWorldW - 200), y = rng.Range(180, gy - 320), s = rng.Range(0.5, 1.2);
      cairo_save(cr);
      // Moving first and turning second lets each piece tilt about its own origin; the restore
      // puts the next one back into world coordinates.
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rng.Range(-0.25, 0.25));
      cairo_move_to(cr, -90 * s, 0);
      cairo_line_to(cr, 90 * s, 0);
      cairo_line_to(cr, 30 * s, 70 * s);
      cairo_line_to(cr, -40 * s, 50 * s);
      cairo_close_path(cr);
      Fill(cr, k.mid);
      Rect(cr, -60 * s, -120 * s, 50 * s, 120 * s, k.mid);
      Rect(cr, 0, -80 * s, 60 * s, 80 * s, nearLight);
      Rect(cr, -45 * s, -100 * s, 14 * s, 18 * s, WithAlpha(k.lit, 0.8));
      cairo_restore(cr);
    }
    Ground(cr, rng, gy, k, w.bottom);
    Tree(cr, rng, 300, gy, 260, near, true);
    Shack(cr, rng, 1380, gy, 200, 140, near, k, true);
    return;
  }
  if (scene == "lake" || scene == "reservoir" || scene == "bridge" || scene == "dock" || scene == "cooling" ||
      scene == "ditch") {
    // With the ground at 830 the water lies at 870 in the ditch, sunk below its banks, and at 780
    // elsewhere.
    const double waterY = scene == "ditch" ? gy + 40 : gy - 50;
    if (scene == "reservoir") {
      Rng hills(w.seed ^ 0x4111ull);
      Hills(cr, hills, waterY - 120, 160, k.far);
      Hills(cr, hills, waterY - 30, 90, k.mid);
    } else if (scene == "cooling") {
      CityBehind(w, waterY, 0.7, false);
      CoolingTower(cr, 560, waterY + 2, 300, 420, nearLight);
      CoolingTower(cr, 900, waterY + 2, 260, 360, nearLight);
      Smoke(cr, rng, 560, waterY - 440, 200, Mix(k.horizon, Rgba{1, 1, 1, 1}, 0.4), 0.22);
      Smoke(cr, rng, 900, waterY - 380, 180, Mix(k.horizon, Rgba{1, 1, 1, 1}, 0.4), 0.2);
    } else {
      CityBehind(w, waterY, scene == "lake" ? 0.55 : 0.9, true);
    }
    Water(cr, rng, waterY, w.bottom, k);
    // These numbers repeat the far layer that CityBehind() draws at scale 0.9, as for the bridge
    // and the dock. With the same seed the reflection then has the same outline, so a change there
    // has to be made here too.
    SkylineSpec fs{waterY, 120 * 0.9, 380 * 0.9, 40, 120};
    fs.broken = 0.45;
    if (scene != "reservoir" && scene != "cooling" && scene != "ditch")
      Reflection(cr, w.seed ^ 0xF00Dull, waterY, fs, k.far, w.bottom);
    if (scene == "bridge") {  // a road bridge broken in the middle
      for (double x : {140.0, 560.0, 1360.0, 1780.0}) Rect(cr, x, waterY - 240, 46, 260, near);
      cairo_move_to(cr, -60, waterY - 250);
      cairo_line_to(cr, 760, waterY - 250);
      cairo_line_to(cr, 800, waterY - 205);
      cairo_line_to(cr, 742, waterY - 214);
      cairo_line_to(cr, 700, waterY - 222);
      cairo_line_to(cr, -60, waterY - 222);
      cairo_close_path(cr);
      Fill(cr, near);
      cairo_move_to(cr, 1980, waterY - 250);
      cairo_line_to(cr, 1150, waterY - 250);
      cairo_line_to(cr, 1090, waterY - 150);
      cairo_line_to(cr, 1120, waterY - 160);
      cairo_line_to(cr, 1180, waterY - 222);
      cairo_line_to(cr, 1980, waterY - 222);
      cairo_close_path(cr);
      Fill(cr, near);
      for (double x = -40; x < 760; x += 60) Rect(cr, x, waterY - 290, 4, 40, near);
      for (double x = 1180; x < 1980; x += 60) Rect(cr, x, waterY - 290, 4, 40, near);
      Rect(cr, -60, waterY - 292, 790, 4, near);
      Rect(cr, 1180, waterY - 292, 800, 4, near);
    } else if (scene == "dock") {
      Crane(cr, 1250, waterY, 420, nearLight);
      Crane(cr, 260, waterY, 330, Mix(k.mid, k.near, 0.5));
      Rect(cr, -60, waterY + 60, 900, 26, near);
      for (double x = -40; x < 840; x += 70) Rect(cr, x, waterY + 60, 12, 120, near);
      cairo_move_to(cr, 1100, waterY + 90);
      cairo_line_to(cr, 1400, waterY + 90);
      cairo_line_to(cr, 1360, waterY + 130);
      cairo_line_to(cr, 1130, waterY + 130);
      cairo_close_path(cr);
      Fill(cr, near);
      Rect(cr, 1200, waterY + 20, 70, 70, near);
      Lamp(cr, 620, waterY + 60, 200, k, near);
    } else if (scene == "reservoir") {  // the dam wall on the right
      cairo_move_to(cr, 1300, waterY + 30);
      cairo_line_to(cr, 1360, waterY - 170);
      cairo_line_to(cr, 1980, waterY - 170);
      cairo_line_to(cr, 1980, w.bottom + 50);
      cairo_line_to(cr, 1300, w.bottom + 50);
      cairo_close_path(cr);
      Fill(cr, nearLight);
      for (double x = 1420; x < 1980; x += 90) Rect(cr, x, waterY - 170, 10, 400, Darken(nearLight, 0.2));
      Rect(cr, 1340, waterY - 196, 640, 26, near);
      for (double x = 1350; x < 1980; x += 40) Rect(cr, x, waterY - 226, 4, 30, near);
      Tree(cr, rng, 160, waterY + 20, 240, near, true);
    } else if (scene == "cooling") {
      Fence(cr, -20, 760, waterY + 120, 90, near);
      Rect(cr, -60, waterY + 120, kWorldW + 120, 400, Mix(near, k.ground, 0.5));
      Rect(cr, 1500, waterY + 20, 420, 100, near);
      Watchtower(cr, 1700, waterY + 20, 200, near, k);
    } else if (scene == "ditch") {  // a concrete channel with a drain pipe
      // Laid over the water. With waterY given as the bottom it ends 50 below that, at 920, and
      // the water shows from there on.
      Ground(cr, rng, gy - 60, k, waterY);
      cairo_move_to(cr, -60, gy - 60);
      cairo_line_to(cr, 260, gy - 60);
      cairo_line_to(cr, 420, waterY + 6);
      cairo_line_to(cr, -60, waterY + 6);
      cairo_close_path(cr);
      Fill(cr, nearLight);
      cairo_move_to(cr, 1980, gy - 60);
      cairo_line_to(cr, 1620, gy - 60);
      cairo_line_to(cr, 1480, waterY + 6);
      cairo_line_to(cr, 1980, waterY + 6);
      cairo_close_path(cr);
      Fill(cr, nearLight);
      // Concrete slabs of the banks, a drain pipe spilling into the channel, rubbish afloat.
      for (int i = 1; i < 4; ++i) {
        // The lines divide the bank's height of 106 into four. Their inner ends move by 160 and
        // 140 as the slopes do, so they stop on the edges.
        const double t = i / 4.0;
        cairo_move_to(cr, -60, gy - 60 + t * (waterY - gy + 66));
        cairo_line_to(cr, 260 + t * 160, gy - 60 + t * (waterY - gy + 66));
        cairo_move_to(cr, 1980, gy - 60 + t * (waterY - gy + 66));
        cairo_line_to(cr, 1620 - t * 140, gy - 60 + t * (waterY - gy + 66));
      }
      cairo_set_line_width(cr, 2);
      SetSource(cr, Darken(nearLight, 0.25));
      cairo_stroke(cr);
      cairo_arc(cr, 1720, gy - 10, 56, 0, 2 * kPi);
      Fill(cr, near);
      cairo_arc(cr, 1720, gy - 10, 40, 0, 2 * kPi);
      Fill(cr, Hex("#0A0C10"));
      cairo_move_to(cr, 1690, gy + 6);
      cairo_curve_to(cr, 1680, gy + 30, 1670, waterY - 10, 1660, waterY + 4);
      cairo_line_to(cr, 1700, waterY + 4);
      cairo_curve_to(cr, 1705, waterY - 20, 1740, gy + 30, 1750, gy + 6);
      cairo_close_path(cr);
      Fill(cr, WithAlpha(Mix(k.horizon, k.ground, 0.5), 0.55));
      for (int i = 0; i < 14; ++i) {
        // w is the width of a piece here and hides the World of the same name inside the loop; the
        // x range starts the pieces between the feet of the banks at 420 and 1480.
        const double x = rng.Range(420, 1460), y = waterY + rng.Range(18, 200), w = rng.Range(14, 44);
        RoundedRect(cr, x, y, w, w * rng.Range(0.25, 0.5), 4);
        Fill(cr, WithAlpha(near, rng.Range(0.5, 0.85)));
      }
      CarWreck(cr, 80, gy - 60, 0.9, near);
      Tree(cr, rng, 1500, gy - 60, 260, near, true);
    } else {  // lake: reeds in front
      for (int i = 0; i < 90; ++i) {
        // Odd reeds are moved 1260 to the right, which makes two clumps, -40 to 640 and 1220 to
        // 1900, with open water between them.
        double x = rng.Range(-40, 640) + (i % 2 ? 1260 : 0), h = rng.Range(60, 200);
        cairo_move_to(cr, x, w.bottom + 10);
        cairo_curve_to(cr, x + 4, w.bottom - h * 0.5, x + rng.Range(-20, 20), w.bottom - h * 0.8,
                       x + rng.Range(-30, 30), w.bottom - h);
        cairo_set_line_width(cr, rng.Range(2, 5));
        SetSource(cr, near);
        cairo_stroke(cr);
      }
    }
    return;
  }
  if (scene == "hill") {  // a camp on the hills, the city far behind
    CityBehind(w, gy - 140, 0.7, true);
    Rng hills(w.seed ^ 0x4111ull);
    Hills(cr, hills, gy - 100, 120, Mix(k.mid, k.near, 0.3));
    Hills(cr, hills, gy - 10, 60, near);
    for (int i = 0; i < 6; ++i) {
      double x = 980 + i * 130 + rng.Range(-20, 20), y = gy - 30 + rng.Range(-10, 10);
      Tent(cr, x, y, rng.Range(110, 150), rng.Range(80, 110), Mix(near, k.mid, 0.25), Darken(near, 0.4));
    }
    Glow(cr, 1300, gy - 40, 180, k.lit.a > 0 ? Hex("#F4A050") : k.lit, 0.3);
    Tree(cr, rng, 260, gy - 20, 320, near, false);
    Tree(cr, rng, 420, gy - 10, 240, near, false);
    return;
  }

  // City scenes on solid ground.
  CityBehind(w, gy - 30, scene == "farm" ? 0.6 : 1.0, true);
  Rng nearRng(w.seed ^ 0xCAFEull);
  if (scene == "street" || scene == "market" || scene == "bombed" || scene == "home") {
    // The houses near home stay at 160 or lower, so that the shack, 220 high with a roof up to
    // 319, stands out above them.
    SkylineSpec ns{gy, 60, scene == "home" ? 160.0 : 240.0, 120, 260};
    ns.broken = scene == "bombed" ? 0.9 : 0.4;
    ns.gap = scene == "bombed" ? 0.25 : 0.1;
    auto blocks = Skyline(cr, nearRng, ns, Mix(k.near, k.mid, 0.25));
    Rng win(w.seed ^ 0x7777ull);
    Windows(cr, win, blocks, gy, Mix(k.near, k.mid, 0.25), k, 14);
  }
  Ground(cr, rng, gy, k, w.bottom);
  if (scene == "street") {
    Rect(cr, -60, gy + 60, kWorldW + 120, 10, WithAlpha(k.groundTop, 0.6));
    for (double x = 40; x < kWorldW; x += 200) Rect(cr, x, gy + 120, 90, 8, WithAlpha(k.groundTop, 0.5));
    PowerLine(cr, 300, 1100, gy, 360, near);
    Lamp(cr, 1500, gy, 300, k, near);
    Lamp(cr, 560, gy, 300, k, near);
    CarWreck(cr, 700, gy + 40, 1.2, near);
    CarWreck(cr, 1620, gy + 70, 1.0, near);
  } else if (scene == "home") {
    Shack(cr, rng, 1180, gy, 340, 220, near, k, k.litChance > 0 || true);
    Fence(cr, 900, 1160, gy, 70, near);
    Fence(cr, 1540, 1800, gy, 70, near);
    cairo_set_line_width(cr, 2);
    SetSource(cr, near);
    cairo_move_to(cr, 1560, gy - 150);
    // The line sags by 0.75 * 30 = 22.5 in the middle, to 127.5 above the ground, so the washing,
    // hung from 130, meets it.
    cairo_curve_to(cr, 1620, gy - 120, 1700, gy - 120, 1760, gy - 150);
    cairo_stroke(cr);
    Rect(cr, 1556, gy - 160, 6, 160, near);
    Rect(cr, 1758, gy - 160, 6, 160, near);
    for (double x : {1600.0, 1650.0, 1700.0}) Rect(cr, x, gy - 130, 30, 40, Mix(k.mid, k.far, 0.4));
    Tree(cr, rng, 520, gy, 340, near, false);
    Lamp(cr, 300, gy, 260, k, near);
  } else if (scene == "farm") {
    for (int i = 0; i < 7; ++i) {
      double y = gy + 30 + i * 36;
      Rect(cr, -60, y, kWorldW + 120, 16, WithAlpha(Hex("#5E7A46"), 0.55 - i * 0.04));
    }
    cairo_move_to(cr, 1260, gy);
    cairo_line_to(cr, 1260, gy - 180);
    cairo_line_to(cr, 1400, gy - 280);
    cairo_line_to(cr, 1540, gy - 180);
    cairo_line_to(cr, 1540, gy);
    cairo_close_path(cr);
    Fill(cr, near);
    Rect(cr, 1360, gy - 120, 80, 120, Darken(near, 0.4));
    Fence(cr, 200, 1100, gy, 60, near);
    // A scarecrow.
    Rect(cr, 760, gy - 240, 8, 240, near);
    Rect(cr, 700, gy - 200, 130, 8, near);
    cairo_arc(cr, 764, gy - 250, 22, 0, 2 * kPi);
    Fill(cr, near);
    Tree(cr, rng, 1760, gy, 300, near, false);
  } else if (scene == "market") {
    for (int i = 0; i < 4; ++i) {
      double x = 180 + i * 430, wdt = 300;
      Rect(cr, x, gy - 150, 8, 150, near);
      Rect(cr, x + wdt - 8, gy - 150, 8, 150, near);
      // Six strips of 340 / 6 = 56.7 in two colours form the awning, which hangs over the 300 wide
      // stall by 20 at each side.
      for (int s = 0; s < 6; ++s)
        Rect(cr, x - 20 + s * (wdt + 40) / 6, gy - 190, (wdt + 40) / 6, 44,
             s % 2 ? Mix(Hex("#8A3E32"), k.near, 0.35) : Mix(Hex("#C8A870"), k.near, 0.4));
      Rect(cr, x + 10, gy - 70, wdt - 20, 70, near);
    }
    cairo_set_line_width(cr, 2);
    SetSource(cr, near);
    cairo_move_to(cr, -20, gy - 330);
    cairo_curve_to(cr, 600, gy - 240, 1300, gy - 240, 1940, gy - 330);
    cairo_stroke(cr);
    for (double t = 0.03; t < 1; t += 0.045) {
      // The sine stands in for the curve of the wire: its control points lie 90 lower, so the
      // middle hangs by 0.75 * 90 = 67.5, and 68 keeps the bulbs on it.
      double x = -20 + t * 1960, y = gy - 330 + std::sin(t * kPi) * 68;
      cairo_arc(cr, x, y + 8, 8, 0, 2 * kPi);
      Fill(cr, WithAlpha(k.litChance > 0 ? k.lit : Hex("#C8553D"), 0.9));
      if (k.lampsOn) Glow(cr, x, y + 8, 40, k.lit, 0.3);
    }
  } else if (scene == "temple") {
    Pagoda(cr, 960, gy - 60, 560, Mix(k.near, k.mid, 0.3));
    for (int i = 0; i < 6; ++i) Rect(cr, 720 + i * 20, gy - 60 + i * 10, 480 - i * 40, 10, near);
    Rect(cr, 500, gy - 260, 16, 200, near);
    Rect(cr, 1404, gy - 260, 16, 200, near);
    Rect(cr, 480, gy - 270, 56, 16, near);
    Rect(cr, 1384, gy - 270, 56, 16, near);
    Tree(cr, rng, 260, gy, 380, near, false);
    Tree(cr, rng, 1680, gy, 420, near, false);
  } else if (scene == "camp") {
    for (int i = 0; i < 9; ++i) {
      // Tents are about 210 apart and up to 220 wide, so they can overlap; the two shades by turns
      // keep their outlines apart.
      double x = 60 + i * 210 + rng.Range(-30, 30), wdt = rng.Range(150, 220);
      Tent(cr, x, gy + rng.Range(10, 40), wdt, rng.Range(100, 150), i % 2 ? near : Mix(near, k.mid, 0.3),
           Darken(near, 0.5));
    }
    Glow(cr, 980, gy + 20, 160, Hex("#F4A050"), 0.35);
    Smoke(cr, rng, 980, gy - 40, 90, k.far, 0.18);
    Rect(cr, 420, gy - 280, 6, 280, near);
    Rect(cr, 426, gy - 280, 80, 46, Mix(Hex("#8A3E32"), k.near, 0.4));
  } else if (scene == "prison") {
    BarbedWall(cr, -60, kWorldW + 60, gy, 230, Mix(k.near, k.mid, 0.3));
    Watchtower(cr, 360, gy - 200, 300, near, k);
    Watchtower(cr, 1560, gy - 200, 300, near, k);
    for (double x = 800; x < 1120; x += 26) Rect(cr, x, gy - 200, 8, 200, near);
    Rect(cr, 780, gy - 214, 360, 16, near);
  } else if (scene == "bombed") {
    for (int i = 0; i < 4; ++i) {
      double x = rng.Range(100, kWorldW - 100);
      cairo_save(cr);
      cairo_translate(cr, x, gy + 80 + i * 30);
      cairo_scale(cr, 1, 0.22);
      cairo_arc(cr, 0, 0, rng.Range(120, 220), 0, 2 * kPi);
      // Restored before the fill: cairo keeps the path already transformed, so the crater stays an
      // ellipse while the fill runs in the normal space.
      cairo_restore(cr);
      Fill(cr, Darken(k.ground, 0.3));
    }
    for (int i = 0; i < 3; ++i) {
      double x = rng.Range(200, kWorldW - 200);
      Glow(cr, x, gy - 20, 160, Hex("#F08A40"), 0.35);
      Smoke(cr, rng, x, gy - 80, 170, Mix(k.far, Hex("#2A2A2A"), 0.4), 0.3);
    }
    Tree(cr, rng, 1500, gy, 300, near, true);
    CarWreck(cr, 300, gy + 50, 1.1, near);
  } else if (scene == "barracks") {
    BarbedWall(cr, 700, kWorldW + 60, gy, 140, Mix(k.near, k.mid, 0.3));
    for (int i = 0; i < 4; ++i) {
      double x = 120 + i * 150;
      Rect(cr, x, gy - 90, 130, 90, near);
      cairo_move_to(cr, x - 10, gy - 90);
      cairo_curve_to(cr, x + 20, gy - 140, x + 110, gy - 140, x + 140, gy - 90);
      cairo_close_path(cr);
      Fill(cr, near);
    }
    Watchtower(cr, 1300, gy - 140, 320, near, k);
    Rect(cr, 1700, gy - 420, 6, 280, near);
    Rect(cr, 1706, gy - 420, 110, 64, Mix(Hex("#5A6A3E"), k.near, 0.4));
    CarWreck(cr, 900, gy + 60, 1.3, near);
  } else if (scene == "station") {
    Rect(cr, -60, gy - 300, kWorldW + 120, 26, near);
    for (double x = 60; x < kWorldW; x += 300) Rect(cr, x, gy - 280, 14, 280, near);
    cairo_move_to(cr, -60, gy - 300);
    for (double x = -60; x < kWorldW + 60; x += 120) {
      cairo_line_to(cr, x + 60, gy - 340);
      cairo_line_to(cr, x + 120, gy - 300);
    }
    cairo_close_path(cr);
    Fill(cr, near);
    RoundedRect(cr, 300, gy - 190, 900, 170, 24);
    Fill(cr, Mix(near, k.mid, 0.35));
    for (double x = 340; x < 1160; x += 110) Rect(cr, x, gy - 160, 70, 50, Darken(Mix(near, k.mid, 0.35), 0.4));
    for (double x : {380.0, 520.0, 980.0, 1120.0}) {
      cairo_arc(cr, x, gy - 16, 20, 0, 2 * kPi);
      Fill(cr, near);
    }
    Rect(cr, -60, gy + 6, kWorldW + 120, 6, WithAlpha(k.groundTop, 0.7));
    Rect(cr, -60, gy + 40, kWorldW + 120, 6, WithAlpha(k.groundTop, 0.7));
    for (double x = -40; x < kWorldW; x += 60) Rect(cr, x, gy + 4, 20, 46, WithAlpha(near, 0.8));
    Lamp(cr, 1500, gy - 20, 220, k, near);
  }
}

// Works in pixels of the picture, on top of the scene. The numbers of drops and flakes are fixed,
// so a larger picture looks more thinly filled.
void Weather(cairo_t* cr, Rng& rng, const Look& look, const std::string& weather, double width, double height) {
  if (weather == "rain") {
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 420; ++i) {
      double x = rng.Range(-100, width), y = rng.Range(-40, height), l = rng.Range(30, 70);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + l * 0.25, y + l);
      cairo_set_source_rgba(cr, 0.8, 0.85, 0.9, rng.Range(0.12, 0.3));
      cairo_stroke(cr);
    }
  } else if (weather == "snow") {
    for (int i = 0; i < 380; ++i) {
      cairo_arc(cr, rng.Range(0, width), rng.Range(0, height), rng.Range(1.5, 4), 0, 2 * kPi);
      cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.4, 0.85));
      cairo_fill(cr);
    }
  }
  if (look.hazeAmount > 0) {  // haze and fog lie thickest near the ground
    cairo_rectangle(cr, 0, 0, width, height);
    // Fog with 0.34 lies at 0.119 along the top and reaches its full strength at 80 percent of the
    // height.
    SetVerticalGradient(cr, 0, WithAlpha(look.haze, look.hazeAmount * 0.35), height * 0.8,
                        WithAlpha(look.haze, look.hazeAmount));
    cairo_fill(cr);
  }
}

// Paints the picture from edge to edge: below horizonY cairo goes on with the last colour, so no
// strip stays empty under the horizon.
void Sky(cairo_t* cr, Rng& rng, const Look& look, double width, double horizonY) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizonY);
  cairo_pattern_add_color_stop_rgba(p, 0, look.skyTop.r, look.skyTop.g, look.skyTop.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, look.skyMid.r, look.skyMid.g, look.skyMid.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, look.horizon.r, look.horizon.g, look.horizon.b, 1);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  if (look.stars) {
    // Tied to the area of the sky, one star for 9000 pixels: 1920 by 800 gives 170.
    const int count = int(width * horizonY / 9000);
    for (int i = 0; i < count; ++i) {
      // The power gathers the stars towards the top, and 0.85 keeps them clear of the horizon's
      // glow.
      double x = rng.Range(0, width), y = std::pow(rng.Unit(), 1.4) * horizonY * 0.85;
      cairo_rectangle(cr, std::floor(x), std::floor(y), rng.Chance(0.1) ? 2 : 1, 1);
      cairo_set_source_rgba(cr, 1, 1, 0.95, rng.Range(0.25, 0.9));
      cairo_fill(cr);
    }
  }
}

}  // namespace

// The city map has its own renderer, which is not told about portrait. For the other scenes
// portrait means a fixed 1080x1920 picture, whatever size the spec gives.
Pixels RenderBackdrop(const BackdropSpec& spec, bool portrait) {
  if (spec.scene == "citymap") return RenderCityMap(spec);
  const int width = portrait ? 1080 : spec.width;
  const int height = portrait ? 1920 : spec.height;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  Rng rng(spec.seed);
  Look look = MakeLook(spec, rng);
  // The portrait view shows the world from x 420 to 1500, so a sun centred between 560 and 1360
  // keeps 140 units from the sides.
  if (portrait) look.sunX = std::clamp(look.sunX, 560.0, 1360.0);  // inside the middle strip

  // The world is 1920x1080; the view maps it onto the picture.
  const double scale = portrait ? 1.0 : double(width) / kWorldW;
  const double offX = portrait ? -(kWorldW - width) / 2 : 0;
  // In portrait the world fills the lower 1080 rows, with 840 rows added above it. In landscape it
  // is centred by height: 1920x1200 gives scale 1 and an offset of 60.
  const double offY = portrait ? height - kWorldH : (height - kWorldH * scale) / 2;
  const double groundY = spec.scene == "subway" ? 900 : 830;
  // The horizon lies 30 units above the ground line, here in pixels for Sky(). With the ground at
  // 830 that is 800 in a 1920x1080 picture and 840 + 800 = 1640 in portrait.
  const double horizonView = offY + (groundY - 30) * scale;

  Rng skyRng(spec.seed ^ 0x5C1Eull);
  Sky(cr, skyRng, look, width, horizonView);
  cairo_save(cr);
  cairo_translate(cr, offX, offY);
  cairo_scale(cr, scale, scale);
  if (look.sun.a > 0.01) {
    // Portrait has more sky, so the disc goes 260 higher; a night moon at 230 becomes -30 in world
    // units, row 810 of the picture.
    const double sy = portrait ? look.sunY - 260 : look.sunY;
    Glow(cr, look.sunX, sy, look.sunR * 5, look.sun, look.moon ? 0.18 : 0.35);
    // The disc is drawn in a group, so that the clearing of the crescent's second disc cuts only
    // the moon and not the sky behind.
    cairo_push_group(cr);
    cairo_arc(cr, look.sunX, sy, look.sunR, 0, 2 * kPi);
    SetSource(cr, look.sun);
    cairo_fill(cr);
    if (look.moon) {  // a crescent: the disc with a second disc cut away
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      // With a radius of 40 the cutting disc measures 35.2 and sits 16.8 to the right and 8.8 up,
      // which leaves a crescent on the lower left.
      cairo_arc(cr, look.sunX + look.sunR * 0.42, sy - look.sunR * 0.22, look.sunR * 0.88, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  Rng cloudRng(spec.seed ^ 0xC10Dull);
  if (spec.weather == "cloudy" || spec.weather == "rain")
    Clouds(cr, cloudRng, look, 14, 560);
  else if (spec.scene != "subway")
    Clouds(cr, cloudRng, look, 5, 520);

  World world{cr, rng, look, spec.seed};
  world.groundY = groundY;
  // The lower edge of the picture taken back into world units: 1080 in portrait, and (1200 - 60) /
  // 1 = 1140 for 1920x1200, so the ground reaches the edge.
  world.bottom = (height - offY) / scale;
  Scene(world, spec.scene);
  // Back to pixels, which the weather and the darkened edges are measured in.
  cairo_restore(cr);

  Rng weatherRng(spec.seed ^ 0x3EA7ull);
  Weather(cr, weatherRng, look, spec.weather, width, height);
  // Darker edges, so that text and panels stand out.
  cairo_rectangle(cr, 0, 0, width, height);
  SetVerticalGradient(cr, 0, Rgba{0, 0, 0, 0.32}, height * 0.3, Rgba{0, 0, 0, 0});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, height * 0.7, width, height * 0.3);
  SetVerticalGradient(cr, height * 0.7, Rgba{0, 0, 0, 0}, height, Rgba{0, 0, 0, 0.4});
  cairo_fill(cr);
  return canvas.ToPixels();
}

}  // namespace artgen
