#pragma once
// Layout checks for a screen on display: its interactive elements do not overlap, and its texts
// stay in their boxes. Each failure names the screen (kind) and the element's path.
#include "engine/GameObject.h"
#include "engine/RectMask2D.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace uitest {

inline void Walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
  if (!o.ActiveInHierarchy()) return;
  visit(o);
  for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), visit);
}

// Interactive elements meant to lie under others, by kind and element name: each is a catcher
// that closes the screen when the player taps beside the dialog, drawn behind the whole dialog.
inline const std::set<std::pair<std::string, std::string>> kCatchersBehind = {
    {"AwardPanel", "Mask"},  // the dimmed screen around the award box: a tap beside the box closes it
};

// Two interactive elements (enabled selectables on active objects) of one screen overlap by more
// than a pixel, neither containing the other's object.
inline void CheckNoOverlap(const std::string& kind, engine::GameObject& root) {
  std::vector<engine::GameObject*> elements;
  Walk(root, [&](engine::GameObject& o) {
    auto* s = o.GetComponent<engine::Selectable>();
    if (s && s->Enabled() && !kCatchersBehind.count({kind, o.Name()})) elements.push_back(&o);
  });
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      engine::GameObject& a = *elements[i];
      engine::GameObject& b = *elements[j];
      if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
      engine::Rect both = engine::Rect::Intersect(a.transform().WorldBounds(), b.transform().WorldBounds());
      if (both.width > 1 && both.height > 1)
        ADD_FAILURE() << kind << ": '" << a.Path() << "' and '" << b.Path() << "' overlap by " << both.width << "x"
                      << both.height;
    }
}

// Every drawn text lies inside its own box: the lines as laid out, placed by the alignment, and
// cut by a mask above (RectMask2D), where there is one.
inline void CheckTextsInTheirBoxes(const std::string& kind, engine::GameObject& root) {
  Walk(root, [&](engine::GameObject& o) {
    auto* text = o.GetComponent<engine::Text>();
    if (!text || !text->Enabled() || text->GetText().empty()) return;
    engine::Rect local = o.transform().GetRect();
    if (local.width <= 0 || local.height <= 0) {
      ADD_FAILURE() << kind << ": '" << o.Path() << "' draws \"" << text->GetText() << "\" in an empty box";
      return;
    }
    const engine::TextLayoutResult& lines = text->Layout();
    // The text's share of the box along each axis, from the left and from the bottom.
    const int a = int(text->Alignment());
    const float fx = float(a % 3) * 0.5f, fy = 1 - float(a / 3) * 0.5f;
    const float w = lines.width / local.width, h = lines.height / local.height;
    // The lines' block, less the space a line keeps above and below its letters (what the line
    // height has over the font size): the letters themselves must stay in the box.
    const float gap = std::max(0.f, lines.lineHeight - float(text->FontSize())) / local.height;
    const float u0 = fx * (1 - w), v0 = fy * (1 - h) + gap / 2;
    engine::Vec2 c[4];
    o.transform().GetWorldCorners(c);
    auto at = [&](float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; };
    engine::Vec2 p0 = at(u0, v0), p1 = at(u0 + w, v0 + h - gap);
    engine::Rect drawn{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    for (engine::GameObject* up = &o; up; up = up->Parent())
      if (up->GetComponent<engine::RectMask2D>()) drawn = engine::Rect::Intersect(drawn, up->transform().WorldBounds());
    engine::Rect box = o.transform().WorldBounds();
    const float e = 0.5f;
    if (drawn.xMin() < box.xMin() - e || drawn.xMax() > box.xMax() + e || drawn.yMin() < box.yMin() - e ||
        drawn.yMax() > box.yMax() + e)
      ADD_FAILURE() << kind << ": '" << o.Path() << "' draws \"" << text->GetText() << "\" " << lines.width << "x"
                    << lines.height << " in a box of " << local.width << "x" << local.height;
  });
}

}  // namespace uitest
