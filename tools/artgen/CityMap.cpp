/*
 * Draws a 1920x1080 survey sheet of a ruined city with cairo and returns it as pixels.
 * RenderCityMap scales the context to the requested size, seeds one Rng and calls the helpers from
 * the ground upwards, so later layers cover earlier ones. The helpers share the district centres,
 * and the river line is computed once, first to keep buildings off the water and then to paint it.
 * Because one Rng runs through the helpers in turn, an added, removed or reordered random draw
 * changes the details that follow it.
 */
#include "tools/artgen/CityMap.h"

#include <cmath>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// Named, not anonymous: the sheet's constants stay apart from the backdrops' in a unity build.
namespace citymap {

constexpr double kMapPi = 3.14159265358979323846;

struct MapPoint {
  double x, y;
};

// District centres on the 1920x1080 sheet (the map screen's place buttons stand on them).
constexpr MapPoint kHome{560, 600}, kStreet{760, 470}, kFarm{330, 330}, kDock{430, 905}, kEast{990, 360},
    kTemple{1120, 575}, kZaiMin{700, 770}, kPrison{1190, 200}, kBombed{1010, 830}, kBarracks{1310, 330},
    kHill{1290, 770}, kStation{200, 620};

const Rgba kPaper{0.180, 0.196, 0.212, 1}, kPaperLight{0.235, 0.251, 0.263, 1}, kInk{0.62, 0.60, 0.55, 1},
    kRoad{0.42, 0.41, 0.38, 1}, kWater{0.145, 0.235, 0.298, 1}, kGreen{0.22, 0.30, 0.21, 1}, kRust{0.48, 0.27, 0.20, 1};

void MapFillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
  cairo_rectangle(cr, x, y, w, h);
  SetSource(cr, c);
  cairo_fill(cr);
}

double MapDistance(MapPoint a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

// The river: from the top edge past the east quarter down to the coast.
std::vector<MapPoint> MapRiver() {
  std::vector<MapPoint> pts;
  // The 41 points lie at most about 40 units apart. The line starts above the sheet at (860, -20)
  // and ends near (1234, 980), below the shore there (about y 848), so the river always runs out
  // into the sea.
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    pts.push_back({860 + 120 * std::sin(t * 2.6 * kMapPi) + 260 * t, -20 + t * 1000});
  }
  return pts;
}

// Strokes one open polyline. Width, round caps and joins, and the colour stay set on the context
// afterwards, and a dash pattern set by the caller applies here too.
void MapStroke(cairo_t* cr, const std::vector<MapPoint>& pts, double width, const Rgba& c) {
  // Drops any path left over, which would otherwise be stroked along with this line.
  cairo_new_path(cr);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].x, pts[i].y);
    else
      cairo_line_to(cr, pts[i].x, pts[i].y);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, c);
  cairo_stroke(cr);
}

// Tests the river's points, not the segments between them. That is enough while the margin (70 in
// MapBlocks) is well above the gap between points.
bool MapNearRiver(const std::vector<MapPoint>& river, double x, double y, double margin) {
  for (const MapPoint& p : river)
    if (std::hypot(p.x - x, p.y - y) < margin) return true;
  return false;
}

// Walks the sheet in 74-unit cells and puts one to three buildings in each cell that is free of
// river, farm, hill and sea, then lays the main roads over them.
void MapBlocks(cairo_t* cr, Rng& rng, const std::vector<MapPoint>& river) {
  // A street grid, slightly irregular, over the city part of the sheet.
  const double cell = 74;
  for (double y = 60; y < 900; y += cell) {
    for (double x = 90; x < 1760; x += cell) {
      const double cx = x + cell / 2, cy = y + cell / 2;
      // Tested before any random draw, so a skipped cell uses up no random numbers; changing these
      // limits alters the buildings in all the cells after it.
      if (MapNearRiver(river, cx, cy, 70)) continue;
      // The last test follows the slope of the shore in MapCoast but lies slightly seaward of it.
      // Buildings that overlap the water are hidden when the sea is painted later.
      if (MapDistance(kFarm, cx, cy) < 190 || MapDistance(kHill, cx, cy) < 230 || cy > 1000 - 0.1 * cx) continue;
      const bool bombed = MapDistance(kBombed, cx, cy) < 230;
      const int parts = rng.Int(1, 3);
      for (int k = 0; k < parts; ++k) {
        const double w = rng.Range(18, cell - 16), h = rng.Range(18, cell - 16);
        // The offset uses only the room the building leaves, so it stays 8 units inside its cell
        // and streets 16 wide remain. With w = 40 the offset is at most 18 and the right edge at
        // most x + 66 of 74.
        const double bx = x + 8 + rng.Range(0, cell - 16 - w), by = y + 8 + rng.Range(0, cell - 16 - h);
        Rgba c = Mix(kPaperLight, kInk, rng.Range(0.08, 0.22));
        if (bombed && rng.Chance(0.6)) c = Mix(kPaper, kRust, rng.Range(0.2, 0.45));
        MapFillRect(cr, bx, by, w, h, c);
        // Cuts a paper-coloured triangle from the top right corner. The sides are at least 18, so
        // the upper bound (18 * 0.7 = 12.6) stays above the lower bound of 6.
        if (bombed || rng.Chance(0.18)) {  // a broken corner
          cairo_move_to(cr, bx + w, by);
          cairo_line_to(cr, bx + w - rng.Range(6, w * 0.7), by);
          cairo_line_to(cr, bx + w, by + rng.Range(6, h * 0.7));
          cairo_close_path(cr);
          SetSource(cr, kPaper);
          cairo_fill(cr);
        }
      }
    }
  }
  // The main roads.
  const Rgba road = WithAlpha(kRoad, 0.85);
  // The road points repeat some district centres as plain numbers, such as 1190, 200 for kPrison.
  // Moving a centre does not move its road, so change both together.
  MapStroke(cr, {{60, 470}, {560, 470}, {1000, 450}, {1500, 420}, {1860, 400}}, 10, road);
  MapStroke(cr, {{760, 40}, {760, 470}, {720, 770}, {640, 1000}}, 10, road);
  MapStroke(cr, {{1190, 200}, {1120, 575}, {1010, 830}, {980, 1060}}, 8, road);
  MapStroke(cr, {{560, 600}, {760, 470}, {990, 360}, {1310, 330}}, 6, road);
  MapStroke(cr, {{330, 330}, {560, 600}, {700, 770}, {1010, 830}, {1290, 770}}, 6, road);
}

void MapCraters(cairo_t* cr, Rng& rng) {
  for (int i = 0; i < 16; ++i) {
    const double a = rng.Range(0, 2 * kMapPi), d = rng.Range(20, 200);
    // The factor 0.6 flattens the scatter into an ellipse, at most 200 units wide and 120 high on
    // either side of the centre.
    const double x = kBombed.x + std::cos(a) * d, y = kBombed.y + std::sin(a) * d * 0.6, r = rng.Range(7, 20);
    cairo_arc(cr, x, y, r, 0, 2 * kMapPi);
    SetSource(cr, WithAlpha(Darken(kPaper, 0.3), 0.7));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kMapPi);
    cairo_set_line_width(cr, 2);
    SetSource(cr, WithAlpha(kRust, 0.55));
    cairo_stroke(cr);
  }
}

void MapFields(cairo_t* cr, Rng& rng) {
  for (int i = 0; i < 9; ++i) {
    // Three columns by three rows: i = 5 is column 2, row 1, so its plot starts at (390, 280).
    // Plots are 105 by 90 on a 115 by 100 step, which leaves paths 10 wide.
    const double x = kFarm.x - 170 + (i % 3) * 115, y = kFarm.y - 150 + (i / 3) * 100;
    MapFillRect(cr, x, y, 105, 90, Mix(kGreen, kInk, rng.Range(0.0, 0.25)));
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, WithAlpha(kPaper, 0.6));
    for (double fy = y + 10; fy < y + 90; fy += 12) {
      cairo_move_to(cr, x + 4, fy);
      cairo_line_to(cr, x + 101, fy);
    }
    cairo_stroke(cr);
  }
}

void MapHills(cairo_t* cr, Rng& rng) {
  // From the largest ring to the smallest, because each is filled and would hide the smaller ones
  // if it came later. The colour goes from mostly paper outside (5/7) to mostly green in the
  // middle (1/7).
  for (int ring = 5; ring >= 1; --ring) {
    cairo_new_path(cr);
    for (int k = 0; k <= 48; ++k) {
      const double a = k / 48.0 * 2 * kMapPi;
      // Whole multiples of the angle bring the outline back to its starting point after a full
      // turn. Adding the ring number shifts the bulges, so the contours are not plain copies of
      // each other.
      const double wob = 1 + 0.12 * std::sin(a * 3 + ring) + 0.05 * std::sin(a * 7);
      const double x = kHill.x + 40 + std::cos(a) * ring * 44 * wob, y = kHill.y + std::sin(a) * ring * 30 * wob;
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetSource(cr, Mix(kGreen, kPaper, ring / 7.0));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetSource(cr, WithAlpha(kInk, 0.35));
    cairo_stroke(cr);
  }
  // Tents of the refugee camp.
  for (int i = 0; i < 10; ++i) {
    const double x = kHill.x - 60 + rng.Range(-70, 90), y = kHill.y + rng.Range(-50, 50);
    cairo_move_to(cr, x - 9, y + 7);
    cairo_line_to(cr, x, y - 8);
    cairo_line_to(cr, x + 9, y + 7);
    cairo_close_path(cr);
    SetSource(cr, Mix(kInk, kRust, 0.3));
    cairo_fill(cr);
  }
}

void MapRailway(cairo_t* cr) {
  const std::vector<MapPoint> rail = {{-20, 560}, {200, 620},  {420, 690}, {640, 700},
                                      {900, 690}, {1300, 640}, {1940, 600}};
  MapStroke(cr, rail, 8, WithAlpha(kInk, 0.75));
  // The narrower paper line over the ink leaves two rails, each 2 units wide.
  MapStroke(cr, rail, 4, kPaper);
  const double dash[] = {3, 14};
  cairo_set_dash(cr, dash, 2, 0);
  MapStroke(cr, rail, 16, WithAlpha(kInk, 0.55));
  // The dash pattern belongs to the context, so without this reset the crater rims, yard walls and
  // compass drawn later would be dashed as well.
  cairo_set_dash(cr, nullptr, 0, 0);
  // The station hall.
  MapFillRect(cr, kStation.x - 70, kStation.y - 34, 140, 40, Mix(kPaperLight, kInk, 0.3));
}

void MapWalledYard(cairo_t* cr, MapPoint c, double w, double h, const Rgba& wall) {
  cairo_rectangle(cr, c.x - w / 2, c.y - h / 2, w, h);
  SetSource(cr, Mix(kPaper, wall, 0.25));
  // Keeps the path so that the wall is stroked along the same rectangle.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetSource(cr, wall);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {  // corner towers
    // The low bit of i picks left or right, the next one top or bottom. For the prison, i = 2
    // gives the bottom left corner at (1105, 260).
    const double x = c.x + (i % 2 ? w / 2 : -w / 2), y = c.y + (i / 2 ? h / 2 : -h / 2);
    MapFillRect(cr, x - 8, y - 8, 16, 16, wall);
  }
}

void MapTemple(cairo_t* cr) {
  cairo_arc(cr, kTemple.x, kTemple.y, 70, 0, 2 * kMapPi);
  SetSource(cr, Mix(kGreen, kPaper, 0.35));
  cairo_fill(cr);
  MapFillRect(cr, kTemple.x - 34, kTemple.y - 24, 68, 48, Mix(kPaperLight, Rgba{0.6, 0.45, 0.2, 1}, 0.4));
  // Starts exactly at the lower edge of the hall and ends inside the green circle.
  MapFillRect(cr, kTemple.x - 6, kTemple.y + 24, 12, 40, kRoad);
}

void MapCamp(cairo_t* cr, Rng& rng, MapPoint c) {
  for (int i = 0; i < 22; ++i) {
    const double x = c.x + rng.Range(-110, 110), y = c.y + rng.Range(-60, 60);
    MapFillRect(cr, x, y, rng.Range(10, 18), rng.Range(8, 13), Mix(kPaperLight, kRust, rng.Range(0.1, 0.4)));
  }
}

// Runs after MapBlocks, so the water covers buildings and roads that reach into it, and before
// MapRailway, so the track stays visible across the river.
void MapCoast(cairo_t* cr, const std::vector<MapPoint>& river) {
  // The sea along the bottom edge, the coast rising to the east.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 1080);
  for (int i = 0; i <= 48; ++i) {
    const double x = i * 40.0;
    // The shore climbs from y 985 at the left edge to about 803 at the right, with waves of up to
    // 14 units. The 48 steps of 40 end exactly at x 1920.
    cairo_line_to(cr, x, 985 - 0.1 * x + 14 * std::sin(x / 70.0));
  }
  cairo_line_to(cr, 1920, 1080);
  cairo_close_path(cr);
  SetSource(cr, kWater);
  cairo_fill(cr);
  MapStroke(cr, river, 46, kWater);
  // Wider than the river by 3 units on each side: it lightens the water slightly and leaves a
  // faint rim on both banks.
  MapStroke(cr, river, 46 + 6, WithAlpha(Lighten(kWater, 0.2), 0.25));
  // Piers of the dock.
  for (int i = 0; i < 4; ++i) MapFillRect(cr, kDock.x - 90 + i * 52, kDock.y + 28, 14, 70, kRoad);
}

void MapSheet(cairo_t* cr, Rng& rng) {
  MapFillRect(cr, 0, 0, 1920, 1080, kPaper);
  // Stains and wear of an old sheet.
  for (int i = 0; i < 60; ++i) {
    const double x = rng.Range(0, 1920), y = rng.Range(0, 1080), r = rng.Range(30, 160);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const Rgba c = rng.Chance(0.5) ? kPaperLight : Darken(kPaper, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.35);
    // Fades to zero at the radius of the arc filled below, so a stain has no visible edge.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kMapPi);
    cairo_fill(cr);
    // Drops only our own reference; the context keeps one for as long as the pattern is its
    // source.
    cairo_pattern_destroy(p);
  }
  // The survey grid.
  cairo_set_line_width(cr, 1);
  SetSource(cr, WithAlpha(kInk, 0.10));
  for (double x = 0; x <= 1920; x += 120) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 1080);
  }
  for (double y = 0; y <= 1080; y += 120) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1920, y);
  }
  // One stroke for the whole grid keeps the translucent lines from showing darker where they
  // cross.
  cairo_stroke(cr);
}

void MapCompass(cairo_t* cr, double x, double y) {
  cairo_set_line_width(cr, 2);
  SetSource(cr, WithAlpha(kInk, 0.7));
  cairo_arc(cr, x, y, 46, 0, 2 * kMapPi);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    // Subtracting a quarter turn makes k = 0 point up, since y grows downwards: its tip is at (x,
    // y - 60). That needle alone gets the red colour, marking north.
    const double a = k * kMapPi / 2 - kMapPi / 2;
    cairo_move_to(cr, x + std::cos(a) * 60, y + std::sin(a) * 60);
    cairo_line_to(cr, x + std::cos(a + kMapPi / 2) * 10, y + std::sin(a + kMapPi / 2) * 10);
    cairo_line_to(cr, x + std::cos(a - kMapPi / 2) * 10, y + std::sin(a - kMapPi / 2) * 10);
    cairo_close_path(cr);
    SetSource(cr, k == 0 ? Rgba{0.80, 0.42, 0.30, 0.95} : WithAlpha(kInk, 0.8));
    cairo_fill(cr);
  }
}

}  // namespace citymap

// Uses only the size and seed of the spec; scene, time and weather have no effect here.
Pixels RenderCityMap(const BackdropSpec& spec) {
  using namespace citymap;
  Canvas canvas(spec.width, spec.height);
  cairo_t* cr = canvas.cr();
  // From here on everything is in sheet units. At 960x540 both factors are 0.5; a size that is not
  // 16:9 stretches the map.
  cairo_scale(cr, spec.width / 1920.0, spec.height / 1080.0);
  Rng rng(spec.seed);
  MapSheet(cr, rng);
  const std::vector<MapPoint> river = MapRiver();
  MapFields(cr, rng);
  MapHills(cr, rng);
  MapBlocks(cr, rng, river);
  MapCoast(cr, river);
  MapRailway(cr);
  MapCraters(cr, rng);
  MapTemple(cr);
  MapWalledYard(cr, kPrison, 170, 120, Mix(kInk, kPaper, 0.2));
  MapWalledYard(cr, kBarracks, 200, 130, Mix(Rgba{0.45, 0.50, 0.36, 1}, kInk, 0.3));
  MapCamp(cr, rng, kZaiMin);
  MapFillRect(cr, kHome.x - 26, kHome.y - 18, 52, 36, Mix(kPaperLight, Rgba{0.85, 0.6, 0.35, 1}, 0.35));
  MapFillRect(cr, kStreet.x - 120, kStreet.y - 14, 240, 28, WithAlpha(kRoad, 0.9));
  MapFillRect(cr, kEast.x - 80, kEast.y - 50, 160, 100, WithAlpha(Mix(kPaperLight, kInk, 0.25), 0.9));
  MapCompass(cr, 1230, 985);
  // A dark frame so that the panels over the edges stand out.
  cairo_rectangle(cr, 0, 0, 1920, 1080);
  // Clear up to 420 units from the centre, then darker. A corner is about 1101 away, so it gets
  // (1101 - 420) / 730 * 0.55, roughly 0.51 black.
  cairo_pattern_t* v = cairo_pattern_create_radial(960, 540, 420, 960, 540, 1150);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
  return canvas.ToPixels();
}

}  // namespace artgen
