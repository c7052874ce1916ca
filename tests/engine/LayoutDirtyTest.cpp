// A change lays out only the subtree of its nearest layout ancestors, and that gives what laying
// out the whole scene gives.
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

template <class Group>
struct Counted : Group {
  int runs = 0;
  void ApplyLayout(Axis axis) override {
    ++runs;
    Group::ApplyLayout(axis);
  }
};
using CountedVertical = Counted<VerticalLayoutGroup>;
using CountedHorizontal = Counted<HorizontalLayoutGroup>;

// Panels side by side on a canvas; each a column of rows, each row a label and an icon.
struct Panels {
  Engine e;
  GameObject* canvas;
  std::vector<CountedVertical*> columns;
  std::vector<CountedHorizontal*> rows;
  std::vector<Text*> labels;
  explicit Panels(int panels) {
    e.SetScreenSize({1200, 800});
    canvas = e.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->SetReferenceResolution({1200, 800});
    for (int p = 0; p < panels; ++p) {
      GameObject* panel = canvas->CreateChild("Panel" + std::to_string(p));
      panel->transform().SetSizeDelta({250, 700});
      panel->transform().SetAnchoredPosition({float(p) * 260 - 400, 0});
      auto* v = panel->AddComponent<CountedVertical>();
      v->childControlWidth = v->childControlHeight = true;
      v->spacing = 3;
      columns.push_back(v);
      for (int r = 0; r < 4; ++r) {
        GameObject* row = panel->CreateChild("Row" + std::to_string(r));
        auto* h = row->AddComponent<CountedHorizontal>();
        h->childControlWidth = h->childControlHeight = true;
        h->spacing = 2;
        rows.push_back(h);
        GameObject* label = row->CreateChild("Label");
        labels.push_back(label->AddComponent<Text>());
        labels.back()->SetText("行 " + std::to_string(r));
        row->CreateChild("Icon")->transform().SetSizeDelta({20, 20});
      }
    }
    e.RunFrame(0);
  }
  void ResetCounts() {
    for (auto* c : columns) c->runs = 0;
    for (auto* r : rows) r->runs = 0;
  }
  // Every rectangle of the scene, in tree order.
  std::vector<float> Rects() const {
    std::vector<float> out;
    std::vector<const GameObject*> stack{canvas};
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      Rect r = o->transform().WorldBounds();
      out.insert(out.end(), {r.x, r.y, r.width, r.height});
      for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
    return out;
  }
};

TEST(LayoutDirty, ALabelChangeLaysOutOnlyItsOwnPanel) {
  Panels ui(3);
  ui.ResetCounts();
  ui.e.RunFrame(0);
  for (auto* c : ui.columns) EXPECT_EQ(c->runs, 0) << "nothing changed, nothing is laid out";

  ui.labels[5]->SetText("第二块面板的一行长长的字");  // panel 1, row 1
  ui.e.RunFrame(0);
  EXPECT_EQ(ui.columns[0]->runs, 0);
  EXPECT_EQ(ui.columns[1]->runs, 2);  // both axes
  EXPECT_EQ(ui.columns[2]->runs, 0);
  for (size_t r = 0; r < ui.rows.size(); ++r) EXPECT_EQ(ui.rows[r]->runs, r / 4 == 1 ? 2 : 0) << "row " << r;

  // A screen change still lays out everything.
  ui.ResetCounts();
  ui.e.SetScreenSize({1000, 800});
  ui.e.RunFrame(0);
  for (auto* c : ui.columns) EXPECT_EQ(c->runs, 2);
}

// Changes of every kind, each followed by a frame: the rectangles are those a full layout of the
// scene gives.
TEST(LayoutDirty, PartialPassesMatchAFullLayout) {
  Panels ui(3);
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 300; ++step) {
    GameObject* row = &ui.rows[next(uint32_t(ui.rows.size()))]->gameObject();
    switch (next(6)) {
      case 0: ui.labels[next(uint32_t(ui.labels.size()))]->SetText(std::string(next(12) + 1, 'x')); break;
      case 1: row->SetActive(!row->ActiveSelf()); break;
      case 2: row->SetSiblingIndex(int(next(4))); break;
      case 3: row->Child(1)->transform().SetSizeDelta({float(next(40)), float(next(40))}); break;
      case 4: row->SetParent(&ui.columns[next(uint32_t(ui.columns.size()))]->gameObject(), false); break;
      case 5: ui.labels[next(uint32_t(ui.labels.size()))]->SetFontSize(int(next(30)) + 8); break;
    }
    ui.e.RunFrame(0);
    const std::vector<float> partial = ui.Rects();
    ui.e.GetScene().MarkLayoutDirty();
    ui.e.GetScene().RunLayout();
    ASSERT_EQ(ui.Rects(), partial) << "after step " << step;
  }
}

}  // namespace
