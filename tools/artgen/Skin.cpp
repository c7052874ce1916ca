/*
 * Draws the interface's skin sprites with Cairo in the colours of a palette. One table, built on
 * first use, pairs each sprite's name, size and slicing border with the function that draws it,
 * and listing, lookup and rendering all go through it. Rendering resolves the palette, finds the
 * entry by name and runs its function on a scaled canvas, so the drawing code works in 1x pixels
 * throughout. A new sprite therefore needs only a new table entry.
 */
#include "tools/artgen/Skin.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace {

constexpr double kSkinPi = 3.14159265358979323846;

// Read fills these fields by position, so their order must match its return statement.
struct Colours {
  Rgba ink, inkDeep, inkRaised, slate, slateLight, paper, paperDim, accent, accentLight, gold, good, bad;
};

// Resolves all the colours at once, so a palette lacking one of them makes every piece fail, even
// a piece that does not use it. Alpha is set to 1 here; translucency is chosen by the drawing
// functions.
Colours Read(const Palette& palette) {
  auto get = [&](const char* name) {
    auto c = ParseColour(name, palette);
    if (!c) throw std::runtime_error(std::string("the palette has no colour \"") + name + "\"");
    return WithAlpha(*c, 1);
  };
  return {get("ink"),      get("inkDeep"), get("inkRaised"),   get("slate"), get("slateLight"), get("paper"),
          get("paperDim"), get("accent"),  get("accentLight"), get("gold"),  get("good"),       get("bad")};
}

// Indexed by rarity minus one. These are fixed and do not follow the palette.
const Rgba kRarity[5] = {*ParseHex("#8A9098"), *ParseHex("#6FA060"), *ParseHex("#5A8ACA"), *ParseHex("#9A6AC0"),
                         *ParseHex("#E0A040")};

// A radius of half the shorter side makes the short ends semicircles.
void Pill(cairo_t* cr, double x, double y, double w, double h) { RoundedRect(cr, x, y, w, h, std::min(w, h) / 2); }

// A raised button face: gradient body, dark rim, a soft light over its upper half and a darker
// lip below. Nothing in it has a vertical edge inside the slicing border, so it stretches clean.
void ButtonFace(cairo_t* cr, double w, double h, const Rgba& base, double press) {
  // A press of 0 gives a lip of 5 and a top of 0; a press of 1 gives 2 and 3. The face height, h -
  // 5 - lip - top, is h - 10 both times, so a pressed button moves down by 3 pixels without
  // changing size.
  const double lip = 5 - press * 3, top = press * 3;
  RoundedRect(cr, 1, 1 + top, w - 2, h - 2 - top, 12);
  SetSource(cr, Darken(base, 0.45));
  cairo_fill(cr);
  RoundedRect(cr, 2.5, 2.5 + top, w - 5, h - 5 - lip - top, 10.5);
  cairo_save(cr);
  // The clip holds the gloss rectangle below inside the rounded face. The preserving form keeps
  // the path, which the gradient fill still needs; the restore at the end lifts the clip.
  cairo_clip_preserve(cr);
  SetVerticalGradient(cr, 2 + top, Lighten(base, 0.2), h - lip, Darken(base, 0.1));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  // Fades out at 45% of the height. Past its last stop a Cairo gradient repeats that stop, here
  // fully transparent, so the lower part is left as it was.
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 2 + top, 0, 2 + top + h * 0.45);
  const Rgba g = Lighten(base, 0.5);
  cairo_pattern_add_color_stop_rgba(gloss, 0, g.r, g.g, g.b, 0.3);
  cairo_pattern_add_color_stop_rgba(gloss, 1, g.r, g.g, g.b, 0);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
}

// Paints from the outside in: a dark rim, the gradient body over it, then a thin slate line, and
// on request an accent bracket in each corner.
void Panel(cairo_t* cr, double w, double h, const Colours& c, bool brackets) {
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 10);
  SetSource(cr, Darken(c.ink, 0.55));
  cairo_fill(cr);
  RoundedRect(cr, 2, 2, w - 4, h - 4, 8.5);
  SetVerticalGradient(cr, 2, Lighten(c.ink, 0.04), h - 2, Darken(c.ink, 0.1));
  cairo_fill(cr);
  RoundedRect(cr, 5.5, 5.5, w - 11, h - 11, 6);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, WithAlpha(c.slate, 0.9));
  cairo_stroke(cr);
  if (!brackets) return;
  SetSource(cr, c.accent);
  // Arm length, thickness and inset of the brackets. They end 8 + 16 = 24 pixels from the edge,
  // within the 28 pixel border of the bracketed panel, so slicing does not stretch them.
  const double l = 16, t = 3, i = 8;
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of corner selects the right side and bit 1 the bottom. There the sizes turn negative
    // and the arms grow inwards: at width 96 the right arm starts at 88 and runs back to 72.
    const double x = corner % 2 ? w - i : i, y = corner / 2 ? h - i : i;
    const double sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
    cairo_rectangle(cr, x, y, sx * l, sy * t);
    cairo_rectangle(cr, x, y, sx * t, sy * l);
  }
  // One fill for all eight rectangles. The two arms of a bracket wind the same way, so the square
  // where they overlap is filled and not cut out.
  cairo_fill(cr);
}

// r is the reach along each axis, not the length of the stroke; the round caps add half the width
// beyond it. The line settings stay on the context afterwards.
void Cross(cairo_t* cr, double cx, double cy, double r, double width, const Rgba& c) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, c);
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  cairo_stroke(cr);
}

using DrawFn = std::function<void(cairo_t*, const SkinPiece&, const Colours&)>;

// The function is handed its own piece when it runs, so it takes the size from the table and does
// not repeat it.
struct Entry {
  SkinPiece piece;
  DrawFn draw;
};

// Built once and not changed afterwards, so references into it stay valid. Lookups stop at the
// first match, so a sprite name must be unique: a second entry with the same name would not be
// drawn.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    auto add = [&](std::string sprite, int w, int h, SliceBorder b, DrawFn fn) {
      e.push_back({{std::move(sprite), w, h, b}, std::move(fn)});
    };
    add("Skin/panel", 96, 96, {28, 28, 28, 28},
        [](cairo_t* cr, const SkinPiece& p, const Colours& c) { Panel(cr, p.width, p.height, c, true); });
    add("Skin/panel_plain", 64, 64, {20, 20, 20, 20},
        [](cairo_t* cr, const SkinPiece& p, const Colours& c) { Panel(cr, p.width, p.height, c, false); });
    add("Skin/titlebar", 64, 72, {24, 14, 24, 14}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      const double w = p.width, h = p.height;
      RoundedRect(cr, 0, 0, w, h, 8);
      SetVerticalGradient(cr, 0, Lighten(c.ink, 0.1), h, Darken(c.ink, 0.05));
      cairo_fill(cr);
      // The accent line covers the rows from h - 5 to h - 2 and the darker one the last 2, so they
      // meet without a gap.
      cairo_rectangle(cr, 0, h - 5, w, 3);
      SetSource(cr, c.accent);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, h - 2, w, 2);
      SetSource(cr, Darken(c.accent, 0.5));
      cairo_fill(cr);
      cairo_rectangle(cr, 8, 2, w - 16, 1.5);
      SetSource(cr, WithAlpha(c.paper, 0.12));
      cairo_fill(cr);
    });
    // A light above 0 brightens the base colour and one below 0 darkens it by the same measure;
    // press goes to ButtonFace.
    struct State {
      const char* suffix;
      double light, press;
      bool disabled;
    };
    const State states[] = {
        {"", 0, 0, false}, {"_hover", 0.14, 0, false}, {"_pressed", -0.12, 1, false}, {"_disabled", 0, 0, true}};
    for (const char* kind : {"button", "button2"}) {
      for (const State& s : states) {
        const bool primary = std::string(kind) == "button";
        // The captures are copies because the function runs long after these loops and the states
        // array are gone.
        add(std::string("Skin/") + kind + s.suffix, 64, 64, {22, 24, 22, 22},
            [primary, s](cairo_t* cr, const SkinPiece& p, const Colours& c) {
              Rgba base = primary ? c.accent : c.slate;
              // Greys the face by mixing slate with ink, then blends in the kind's own colour, so
              // a disabled button keeps a trace of its kind.
              if (s.disabled) base = Mix(Mix(c.slate, c.ink, 0.35), base, 0.15);
              base = s.light >= 0 ? Lighten(base, s.light) : Darken(base, -s.light);
              ButtonFace(cr, p.width, p.height, base, s.press);
            });
      }
    }
    add("Skin/tab_on", 96, 64, {24, 10, 24, 24}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      const double w = p.width, h = p.height;
      // The shape runs 20 pixels past the height, which puts its lower rounded corners off the
      // canvas: the tab is cut straight at the bottom and can join what lies under it.
      RoundedRect(cr, 1, 1, w - 2, h + 20, 12);
      SetVerticalGradient(cr, 0, Lighten(c.inkRaised, 0.12), h, c.inkRaised);
      cairo_fill(cr);
      RoundedRect(cr, 1, 1, w - 2, 8, 4);
      SetSource(cr, c.accent);
      cairo_fill(cr);
    });
    add("Skin/tab_off", 96, 64, {24, 10, 24, 24}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      const double w = p.width, h = p.height;
      // Starts at 8 where the active tab starts at 1, so an inactive tab looks lower. The outline
      // below also runs off the bottom and leaves no line there.
      RoundedRect(cr, 3, 8, w - 6, h + 20, 12);
      SetVerticalGradient(cr, 8, Darken(c.inkRaised, 0.1), h, Darken(c.inkRaised, 0.3));
      cairo_fill(cr);
      RoundedRect(cr, 3.75, 8.75, w - 7.5, h + 20, 11);
      cairo_set_line_width(cr, 1.5);
      SetSource(cr, WithAlpha(c.slate, 0.8));
      cairo_stroke(cr);
    });
    for (bool on : {false, true}) {
      // The outer pill starts at 1 and its cap radius is 46 / 2 = 23, so the cap ends at 24, just
      // where the side border does. Only the straight middle is stretched.
      add(on ? "Skin/toggle_on" : "Skin/toggle_off", 96, 48, {24, 0, 24, 0},
          [on](cairo_t* cr, const SkinPiece& p, const Colours& c) {
            Pill(cr, 1, 1, p.width - 2, p.height - 2);
            SetSource(cr, Darken(c.ink, 0.5));
            cairo_fill(cr);
            // Two pixels further in than the dark pill, which shows around it as a rim.
            Pill(cr, 3, 3, p.width - 6, p.height - 6);
            const Rgba base = on ? c.accent : Darken(c.slate, 0.2);
            SetVerticalGradient(cr, 3, Darken(base, 0.2), p.height - 3, Lighten(base, 0.08));
            cairo_fill(cr);
          });
    }
    add("Skin/toggle_knob", 48, 48, {}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      // The shadow goes first, 2 pixels lower and 1 wider than the knob. Its lowest point is 24 +
      // 2 + 21 = 47, so it still fits the 48 pixel canvas.
      cairo_arc(cr, p.width / 2.0, p.height / 2.0 + 2, p.width / 2.0 - 3, 0, 2 * kSkinPi);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
      cairo_fill(cr);
      cairo_arc(cr, p.width / 2.0, p.height / 2.0, p.width / 2.0 - 4, 0, 2 * kSkinPi);
      SetVerticalGradient(cr, 4, Lighten(c.paper, 0.3), p.height - 4, Darken(c.paper, 0.12));
      cairo_fill(cr);
    });
    add("Skin/slider_track", 64, 24, {12, 0, 12, 0}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      Pill(cr, 1, 3, p.width - 2, p.height - 6);
      SetSource(cr, Darken(c.ink, 0.55));
      cairo_fill(cr);
      Pill(cr, 3, 5, p.width - 6, p.height - 10);
      SetVerticalGradient(cr, 5, Darken(c.inkDeep, 0.3), p.height - 5, c.inkRaised);
      cairo_fill(cr);
    });
    add("Skin/slider_fill", 64, 24, {12, 0, 12, 0}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      // The same rectangle as the inner groove of the slider track, so a fill laid over a track of
      // equal size covers the groove exactly. Change the two together.
      Pill(cr, 3, 5, p.width - 6, p.height - 10);
      SetVerticalGradient(cr, 5, c.accentLight, p.height - 5, Darken(c.accent, 0.15));
      cairo_fill(cr);
    });
    add("Skin/slider_handle", 48, 48, {}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      const double cx = p.width / 2.0, cy = p.height / 2.0, r = p.width / 2.0 - 4;
      cairo_arc(cr, cx, cy + 2, r + 1, 0, 2 * kSkinPi);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
      cairo_fill(cr);
      cairo_arc(cr, cx, cy, r, 0, 2 * kSkinPi);
      SetVerticalGradient(cr, cy - r, Lighten(c.paper, 0.3), cy + r, Darken(c.paper, 0.15));
      cairo_fill(cr);
      // An accent dot at 0.42 of the radius, painted last so that it lies on top of the handle.
      cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * kSkinPi);
      SetSource(cr, c.accent);
      cairo_fill(cr);
    });
    add("Skin/progress_track", 64, 16, {8, 0, 8, 0}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      Pill(cr, 0, 0, p.width, p.height);
      SetSource(cr, Darken(c.ink, 0.5));
      cairo_fill(cr);
      Pill(cr, 2, 2, p.width - 4, p.height - 4);
      SetSource(cr, c.inkDeep);
      cairo_fill(cr);
    });
    add("Skin/progress_fill", 64, 16, {8, 0, 8, 0}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      // Matches the inner channel of the progress track, whose 2 pixel rim stays visible around
      // the fill.
      Pill(cr, 2, 2, p.width - 4, p.height - 4);
      SetVerticalGradient(cr, 2, c.gold, p.height - 2, c.accent);
      cairo_fill(cr);
    });
    for (bool focus : {false, true}) {
      add(focus ? "Skin/input_focus" : "Skin/input", 96, 72, {18, 18, 18, 18},
          [focus](cairo_t* cr, const SkinPiece& p, const Colours& c) {
            RoundedRect(cr, 1, 1, p.width - 2, p.height - 2, 9);
            SetSource(cr, focus ? c.accent : c.slate);
            cairo_fill(cr);
            RoundedRect(cr, 3, 3, p.width - 6, p.height - 6, 7);
            // The shading ends at 18, where the border ends too, so the stretched middle is plain
            // inkDeep and shows no banding.
            SetVerticalGradient(cr, 3, Darken(c.inkDeep, 0.35), 18, c.inkDeep);
            cairo_fill(cr);
          });
    }
    add("Skin/caret", 4, 40, {0, 4, 0, 4}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      cairo_rectangle(cr, 0, 0, p.width, p.height);
      SetSource(cr, c.accentLight);
      cairo_fill(cr);
    });
    add("Skin/scroll_track", 16, 64, {0, 8, 0, 8}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      Pill(cr, 2, 0, p.width - 4, p.height);
      SetSource(cr, WithAlpha(c.inkDeep, 0.8));
      cairo_fill(cr);
    });
    add("Skin/scroll_thumb", 16, 64, {0, 8, 0, 8}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      // One pixel narrower on each side than the scroll track, which stays visible along the
      // thumb.
      Pill(cr, 3, 1, p.width - 6, p.height - 2);
      SetSource(cr, c.slateLight);
      cairo_fill(cr);
    });
    add("Skin/tooltip", 64, 64, {18, 18, 18, 18}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      RoundedRect(cr, 0.5, 0.5, p.width - 1, p.height - 1, 8);
      SetSource(cr, WithAlpha(Darken(c.ink, 0.6), 0.95));
      cairo_fill(cr);
      RoundedRect(cr, 2, 2, p.width - 4, p.height - 4, 6.5);
      SetSource(cr, WithAlpha(c.inkDeep, 0.97));
      cairo_fill(cr);
      // A 1.5 wide stroke centred on 2.75 covers 2 to 3.5, so its outer edge lines up with the
      // body drawn at 2.
      RoundedRect(cr, 2.75, 2.75, p.width - 5.5, p.height - 5.5, 6);
      cairo_set_line_width(cr, 1.5);
      SetSource(cr, WithAlpha(c.accent, 0.7));
      cairo_stroke(cr);
    });
    add("Skin/notice", 96, 64, {24, 16, 16, 16}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      RoundedRect(cr, 0, 0, p.width, p.height, 6);
      // Runs from left to right, so the pattern is made by hand: the gradient helper is vertical
      // only. The background is slightly more opaque at the left, beside the accent stripe.
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.width, 0);
      const Rgba a = Darken(c.inkDeep, 0.1), b = c.inkDeep;
      cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.96);
      cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, 0.9);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // The stripe is 8 pixels wide and lies inside the side border, so it keeps its width when
      // the notice is stretched.
      RoundedRect(cr, 0, 0, 8, p.height, 3);
      SetSource(cr, c.accent);
      cairo_fill(cr);
      cairo_rectangle(cr, 10, p.height - 2, p.width - 10, 1.5);
      SetSource(cr, WithAlpha(c.slate, 0.6));
      cairo_fill(cr);
    });
    add("Skin/badge", 40, 40, {}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      const double r = p.width / 2.0;
      cairo_arc(cr, r, r, r - 1, 0, 2 * kSkinPi);
      SetSource(cr, c.paper);
      cairo_fill(cr);
      // The radius falls from 19 to 16, which leaves a 3 pixel ring of paper around the badge.
      cairo_arc(cr, r, r, r - 4, 0, 2 * kSkinPi);
      SetVerticalGradient(cr, 4, Lighten(c.bad, 0.15), p.height - 4, Darken(c.bad, 0.15));
      cairo_fill(cr);
    });
    for (bool hover : {false, true}) {
      add(hover ? "Skin/close_hover" : "Skin/close", 56, 56, {},
          [hover](cairo_t* cr, const SkinPiece& p, const Colours& c) {
            const double r = p.width / 2.0;
            // The shadow sits 1.5 lower than the button and reaches 28 + 1.5 + 25 = 54.5, inside
            // the 56 pixel canvas.
            cairo_arc(cr, r, r + 1.5, r - 3, 0, 2 * kSkinPi);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
            cairo_fill(cr);
            cairo_arc(cr, r, r, r - 3, 0, 2 * kSkinPi);
            SetSource(cr, Darken(c.ink, 0.4));
            cairo_fill(cr);
            cairo_arc(cr, r, r, r - 5, 0, 2 * kSkinPi);
            const Rgba base = hover ? c.bad : c.slate;
            SetVerticalGradient(cr, 5, Lighten(base, 0.12), p.height - 5, Darken(base, 0.1));
            cairo_fill(cr);
            Cross(cr, r, r, r * 0.3, 4.5, c.paper);
          });
    }
    add("Skin/check", 40, 40, {}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      SetSource(cr, c.paper);
      // The three points are shares of the size: on 40 pixels they fall at (8, 20.8), (16.8, 29.6)
      // and (32, 11.2). The round caps reach 3 pixels further.
      cairo_move_to(cr, p.width * 0.2, p.height * 0.52);
      cairo_line_to(cr, p.width * 0.42, p.height * 0.74);
      cairo_line_to(cr, p.width * 0.8, p.height * 0.28);
      cairo_stroke(cr);
    });
    add("Skin/divider", 32, 4, {8, 0, 8, 0}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, p.width, 0);
      // All three stops share one colour and differ only in alpha, so the line fades towards both
      // ends without a change of tint.
      cairo_pattern_add_color_stop_rgba(g, 0, c.paperDim.r, c.paperDim.g, c.paperDim.b, 0);
      cairo_pattern_add_color_stop_rgba(g, 0.5, c.paperDim.r, c.paperDim.g, c.paperDim.b, 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, c.paperDim.r, c.paperDim.g, c.paperDim.b, 0);
      cairo_rectangle(cr, 0, 1, p.width, 2);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    });
    // Has the same size and border as the rarity frames, so a frame laid over a cell slices and
    // stretches in step with it.
    add("Skin/cell", 96, 96, {24, 24, 24, 24}, [](cairo_t* cr, const SkinPiece& p, const Colours& c) {
      RoundedRect(cr, 0.5, 0.5, p.width - 1, p.height - 1, 10);
      SetSource(cr, Darken(c.ink, 0.5));
      cairo_fill(cr);
      RoundedRect(cr, 2, 2, p.width - 4, p.height - 4, 8.5);
      SetVerticalGradient(cr, 2, Lighten(c.inkRaised, 0.06), p.height - 2, Darken(c.inkRaised, 0.12));
      cairo_fill(cr);
    });
    for (int r = 1; r <= 5; ++r) {
      add("Skin/frame_rarity_" + std::to_string(r), 96, 96, {24, 24, 24, 24},
          [r](cairo_t* cr, const SkinPiece& p, const Colours&) {
            // r runs from 1 to 5, the table from 0 to 4. The palette argument is left unnamed
            // because the colour comes from here.
            const Rgba col = kRarity[r - 1];
            // A stroke 3 wide centred on 1.5 covers 0 to 3 and so reaches the canvas edge without
            // being cut.
            RoundedRect(cr, 1.5, 1.5, p.width - 3, p.height - 3, 10);
            cairo_set_line_width(cr, 3);
            SetSource(cr, col);
            cairo_stroke(cr);
            RoundedRect(cr, 4.5, 4.5, p.width - 9, p.height - 9, 7);
            cairo_set_line_width(cr, 1.5);
            SetSource(cr, WithAlpha(Lighten(col, 0.4), 0.45));
            cairo_stroke(cr);
            // The glow rises from the bottom edge: alpha 0.35 at 96, down to 0 at 96 * 0.45 =
            // 43.2. Above that the inside of the frame stays transparent and shows what is under
            // it.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, p.height, 0, p.height * 0.45);
            cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
            RoundedRect(cr, 3, 3, p.width - 6, p.height - 6, 8);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
          });
    }
    return e;
  }();
  return entries;
}

}  // namespace

// Copies the descriptions out of the table once, in table order. The list lives until the program
// ends, so pointers that FindSkinPiece returns into it stay valid.
const std::vector<SkinPiece>& SkinPieces() {
  static const std::vector<SkinPiece> pieces = [] {
    std::vector<SkinPiece> out;
    for (const Entry& e : Entries()) out.push_back(e.piece);
    return out;
  }();
  return pieces;
}

// Compares the full name exactly, including the "Skin/" prefix, and returns null when nothing
// matches.
const SkinPiece* FindSkinPiece(const std::string& sprite) {
  for (const SkinPiece& p : SkinPieces())
    if (p.sprite == sprite) return &p;
  return nullptr;
}

// Only the name selects the entry. The canvas takes its size from the argument but the drawing
// uses the table's, so pass a piece obtained from SkinPieces or FindSkinPiece to keep the two
// equal. An unknown name throws.
Pixels RenderSkinPiece(const SkinPiece& piece, const Palette& palette, int scale) {
  const Colours colours = Read(palette);
  for (const Entry& e : Entries()) {
    if (e.piece.sprite != piece.sprite) continue;
    Canvas canvas(piece.width * scale, piece.height * scale);
    // Lets the drawing functions keep their 1x coordinates: at scale 2 a 96 pixel panel fills a
    // canvas of 192.
    cairo_scale(canvas.cr(), scale, scale);
    e.draw(canvas.cr(), e.piece, colours);
    return canvas.ToPixels();
  }
  throw std::runtime_error("no skin piece " + piece.sprite);
}

// The same names that Read looks up. A new colour has to be added here, in Read and in Colours.
std::vector<std::string> SkinColours() {
  return {"ink",      "inkDeep", "inkRaised",   "slate", "slateLight", "paper",
          "paperDim", "accent",  "accentLight", "gold",  "good",       "bad"};
}

}  // namespace artgen
