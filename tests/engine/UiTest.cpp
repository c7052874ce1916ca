/*
 * Exercises the UI layer on a headless backend: hit testing, widgets, text input, scrolling, text
 * wrapping, layout groups and the draw list. Tests that need a screen build their own Ui fixture,
 * place boxes on its canvas and drive them through simulated pointer and keys or by direct calls.
 * Results are read from the hit list, from component state or from the renderer's last frame.
 * Layout and drawing are read after a frame has run, so a test that changes the tree steps a frame
 * before it looks at them.
 */
#include "TestLog.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/FixedTextMeasurer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputCaret.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SelectableSprites.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::headless::HeadlessBackend;

namespace {

// A 1000x1000 screen with a canvas at scale 1.
struct Ui {
  // Must stay the first data member: members initialise in declaration order, and e below is a
  // reference taken from this backend. Options() is static, so it can run before the rest of the
  // fixture exists.
  HeadlessBackend backend{Options()};
  static headless::HeadlessOptions Options() {
    headless::HeadlessOptions o;
    o.screen = {1000, 1000};
    return o;
  }
  Engine& e = backend.GetEngine();
  GameObject* canvas;
  // The reference resolution equals the screen size, so box coordinates are also pointer
  // coordinates. The zero-length frame lets the canvas settle before a test adds boxes, without
  // moving the clock.
  Ui() {
    canvas = e.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->SetReferenceResolution({1000, 1000});
    e.RunFrame(0);
  }
  // A rect child at a position (centre) with a size.
  GameObject* Box(GameObject* parent, const char* name, Vec2 centre, Vec2 size) {
    GameObject* o = parent->CreateChild(name);
    // Both anchors sit on the parent's lower left corner, so the size delta is the full size and
    // the position counts from that corner. A box at {500, 500} of size {200, 400} under the
    // canvas covers x 400 to 600 and y 300 to 700. A nested box counts from its parent's corner,
    // not from the screen's.
    o->transform().SetAnchors({0, 0}, {0, 0});
    o->transform().SetSizeDelta(size);
    o->transform().SetAnchoredPosition(centre);
    return o;
  }
  // Names of the objects under p, topmost first. Each call also checks that RaycastTop agrees with
  // the head of the full list, so every hit test below covers both queries.
  std::vector<std::string> HitNames(Vec2 p) {
    std::vector<RaycastHit> hits;
    e.GetEventSystem().RaycastAll(p, hits);
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->Name());
    // The pointer's own query walks from the top and stops at the first hit: the same object.
    EXPECT_EQ(e.GetEventSystem().RaycastTop(p), hits.empty() ? nullptr : hits.front().object);
    return out;
  }
};

// Back covers 300 to 700 on both axes and Front 400 to 600, so (500, 500) lies in both while (350,
// 350) lies in Back alone.
TEST(Ui, RaycastTopmostFirstWithGroupsAndClipping) {
  Ui ui;
  GameObject* back = ui.Box(ui.canvas, "Back", {500, 500}, {400, 400});
  back->AddComponent<Image>();
  GameObject* front = ui.Box(ui.canvas, "Front", {500, 500}, {200, 200});
  front->AddComponent<Image>();
  // {100, 100} inside the 200 wide Front is its centre, screen (500, 500). The label would head
  // the hit list there if it were still a raycast target.
  GameObject* label = ui.Box(front, "Label", {100, 100}, {50, 50});
  label->AddComponent<Text>()->SetRaycastTarget(false);
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(ui.HitNames({350, 350}), (std::vector<std::string>{"Back"}));

  // Sibling order is draw order.
  back->SetAsLastSibling();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Back", "Front"}));

  // A group that does not block lets the pointer through its whole subtree.
  auto* group = back->AddComponent<CanvasGroup>();
  // The group sits on Back, which is now the last sibling and so on top; letting the pointer
  // through leaves Front as the single hit.
  group->blocksRaycasts = false;
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Front"}));

  // Inactive objects and clipped parts take no hits.
  front->SetActive(false);
  EXPECT_TRUE(ui.HitNames({500, 500}).empty());
  front->SetActive(true);
  // The view covers 100 to 200, clear of Back and Front, so these probes meet nothing but the
  // view's own subtree.
  GameObject* view = ui.Box(ui.canvas, "View", {150, 150}, {100, 100});
  view->AddComponent<RectMask2D>();
  // The item is centred at (150, 150) and covers 0 to 300. The point (250, 250) is therefore
  // inside the item but outside the mask, and a miss there can come from clipping alone.
  GameObject* item = ui.Box(view, "Item", {50, 50}, {300, 300});  // larger than its mask
  item->AddComponent<Image>();
  EXPECT_EQ(ui.HitNames({150, 150}), (std::vector<std::string>{"Item"}));
  EXPECT_TRUE(ui.HitNames({250, 250}).empty());

  // Higher sorting order canvases are hit first.
  GameObject* top = ui.e.GetScene().CreateObject("Top");
  auto* topCanvas = top->AddComponent<Canvas>();
  topCanvas->SetReferenceResolution({1000, 1000});
  topCanvas->SetSortingOrder(5);
  // The overlay box is tiny but covers (500, 500). Front is still hit below it, which is why just
  // the head of the list is compared.
  ui.Box(top, "Overlay", {500, 500}, {10, 10})->AddComponent<Image>();
  EXPECT_EQ(ui.HitNames({500, 500}).front(), "Overlay");
}

TEST(Ui, ButtonListenersRunInOrderAndCanBeRemoved) {
  // Declared before the fixture, so it is destroyed after it and captures whatever the engine logs
  // in between.
  enginetest::LogCapture logs;
  Ui ui;
  GameObject* o = ui.Box(ui.canvas, "Btn", {500, 500}, {100, 100});
  o->AddComponent<Image>();
  auto* btn = o->AddComponent<Button>();
  std::vector<int> calls;
  btn->onClick.AddListener([&] { calls.push_back(1); });
  btn->onClick.AddListener([&] { throw std::runtime_error("listener failed"); });
  auto id3 = btn->onClick.AddListener([&] { calls.push_back(3); });

  ASSERT_TRUE(ui.backend.ClickPath("Canvas/Btn"));
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // the throwing one is logged, the rest still run
  EXPECT_TRUE(logs.Contains("listener failed"));
  ui.backend.StepFrame();  // and the next frame runs

  // Listener 1 runs again, the throwing one is still registered and still contained, and 3 is
  // gone: {1, 3} becomes {1, 3, 1}.
  btn->onClick.RemoveListener(id3);
  btn->Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1}));

  btn->interactable = false;
  EXPECT_FALSE(btn->Click());
  btn->interactable = true;
  // The button's own flag is back on here, so it is the group on the same object that refuses this
  // click. With the direct Click() refused above, the count stays at three.
  o->AddComponent<CanvasGroup>()->interactable = false;
  ui.backend.ClickAt({500, 500});
  EXPECT_EQ(calls.size(), 3u);

  btn->onClick.RemoveAllListeners();
  o->GetComponent<CanvasGroup>()->interactable = true;
  // Click() reports that the button accepted the click, not that somebody listened: it returns
  // true with no listeners left, and the count does not move.
  EXPECT_TRUE(btn->Click());
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Ui, PressReleasedElsewhereOrDraggedIsNoClick) {
  Ui ui;
  GameObject* o = ui.Box(ui.canvas, "Btn", {500, 500}, {100, 100});
  o->AddComponent<Image>();
  int clicks = 0, enters = 0, exits = 0;
  auto* btn = o->AddComponent<Button>();
  btn->onClick.AddListener([&] { ++clicks; });
  btn->onPointerEnter.AddListener([&] { ++enters; });
  btn->onPointerExit.AddListener([&] { ++exits; });
  // The button covers 450 to 550, so the press lands on it and the release at (900, 900) is well
  // outside. The pointer enters once and leaves once, yet no click is raised.
  ui.backend.Drag({500, 500}, {900, 900});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  // A press and release inside the box but off its centre still counts, so the earlier drag has
  // not left the button stuck.
  ui.backend.ClickAt({520, 480});
  EXPECT_EQ(clicks, 1);
}

TEST(Ui, ToggleGroupSliderAndInputField) {
  Ui ui;
  auto* group = ui.canvas->AddComponent<ToggleGroup>();
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    // The toggles stand at x 100, 200 and 300. They share one name, so the test keeps pointers to
    // them instead of looking them up by path.
    GameObject* o = ui.Box(ui.canvas, "T", {100.f + 100 * i, 100}, {50, 50});
    o->AddComponent<Image>();
    t[i] = o->AddComponent<Toggle>();
    t[i]->SetGroup(group);
  }
  t[0]->SetIsOn(true);
  // Turning one member on turns the previous one off through the group; the test does not touch
  // t[0] itself.
  t[2]->Click();
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[2]->IsOn());
  t[2]->Click();  // the group keeps one on
  EXPECT_TRUE(t[2]->IsOn());

  GameObject* so = ui.Box(ui.canvas, "Slider", {500, 500}, {200, 20});
  so->AddComponent<Image>();
  auto* slider = so->AddComponent<Slider>();
  GameObject* fill = so->CreateChild("Fill");
  slider->fillRect = &fill->transform();
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The slider covers x 400 to 600, so 450 is 50 of 200, a value of 0.25. The fill shows the value
  // through its right anchor, which takes the same fraction.
  ui.backend.ClickAt({450, 500});  // a quarter along
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill->transform().AnchorMax().x, 0.25f, 1e-4f);
  // Out of range values are clamped to the end, here 1. NaN compares false with everything and can
  // slip through a plain clamp, so its fallback to 0 is checked separately.
  slider->SetValue(7);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  slider->SetValue(NAN);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  // One notification for each real change: the click to 0.25, the clamped 1 and the 0 from NaN.
  EXPECT_EQ(seen.size(), 3u);

  GameObject* fo = ui.Box(ui.canvas, "Name", {500, 800}, {300, 50});
  fo->AddComponent<Image>();
  auto* field = fo->AddComponent<InputField>();
  field->characterLimit = 4;
  // Returning 0 drops the character. The validator sees one code point at a time, not one byte of
  // UTF-8.
  field->onValidateInput = [](const std::string&, size_t, char32_t c) { return c == '!' ? 0 : c; };
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  ASSERT_TRUE(ui.backend.ClickPath("Canvas/Name"));
  EXPECT_TRUE(field->IsFocused());
  // The limit counts characters, not bytes. The '!' is dropped without using up a place, 废, 城, a
  // and b fill all four though they take 8 bytes in UTF-8, and 人 is the fifth and is refused.
  ui.backend.TypeText("废!城ab人");
  EXPECT_EQ(field->GetText(), "废城ab");
  ui.backend.PressKey(Key::Backspace);
  EXPECT_EQ(field->GetText(), "废城a");
  // Return ends the edit: the focus goes and onEndEdit receives the text as it stands after the
  // backspace.
  ui.backend.PressKey(Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, "废城a");
}

// A button's image follows its state; a caret blinks at the end of the text while its field has
// the focus.
TEST(Ui, WidgetSkinFollowsTheStateAndTheCaretTheFocus) {
  Ui ui;
  GameObject* bo = ui.Box(ui.canvas, "Ok", {200, 200}, {100, 50});
  auto* image = bo->AddComponent<Image>();
  image->SetSpritePath("Skin/button");
  auto* button = bo->AddComponent<Button>();
  auto* skin = bo->AddComponent<SelectableSprites>();
  skin->hover = "Skin/button_hover";
  skin->pressed = "Skin/button_pressed";  // no disabled sprite: the normal one stands in
  // The sprite is compared after a frame has run, so every state change below is followed by one
  // of these. The fixed 1/60 second step also makes the blink timing countable in frames.
  auto frame = [&] { ui.e.RunFrame(1.f / 60); };
  frame();
  EXPECT_EQ(image->SpritePath(), "Skin/button");
  // The handlers are called directly with default event data, so the states follow from the calls
  // and not from a pointer position.
  PointerEventData e;
  button->OnPointerEnter(e);
  frame();
  EXPECT_EQ(image->SpritePath(), "Skin/button_hover");
  // The pointer is still inside at this point, so pressed has to win over hover.
  button->OnPointerDown(e);
  frame();
  EXPECT_EQ(image->SpritePath(), "Skin/button_pressed");
  EXPECT_EQ(skin->Current(), SelectableSprites::State::Pressed);
  button->OnPointerUp(e);
  button->OnPointerExit(e);
  // Pointer up and exit come first, so no hover or press is left and the disabled state is tested
  // by itself. The path must return to the one set on the image before the skin changed it.
  button->interactable = false;
  frame();
  EXPECT_EQ(skin->Current(), SelectableSprites::State::Disabled);
  EXPECT_EQ(image->SpritePath(), "Skin/button");

  GameObject* fo = ui.Box(ui.canvas, "Name", {500, 800}, {300, 50});
  fo->AddComponent<Image>();
  auto* field = fo->AddComponent<InputField>();
  GameObject* to = fo->CreateChild("Text");
  // Stretched over the field with a size delta of -20, the text is 280 wide in the 300 wide field
  // and follows it if the field is resized.
  to->transform().SetAnchors({0, 0}, {1, 1});
  to->transform().SetSizeDelta({-20, 0});
  field->textComponent = to->AddComponent<Text>();
  GameObject* co = to->CreateChild("Caret");
  // Anchored to the middle of the text's left edge, so the caret's anchored x is its distance from
  // where the text area starts.
  co->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  co->transform().SetSizeDelta({4, 30});
  auto* caretImage = co->AddComponent<Image>();
  auto* caret = co->AddComponent<InputCaret>();
  caret->blinkSeconds = 0.5f;
  frame();
  EXPECT_FALSE(caretImage->Enabled()) << "no focus, no caret";
  ASSERT_TRUE(ui.backend.ClickPath("Canvas/Name"));
  ui.backend.TypeText("ab");
  frame();
  EXPECT_TRUE(caretImage->Enabled());
  const float afterTwo = co->transform().AnchoredPosition().x;
  // The extra 2 is half the caret's width of 4: the position is that of its centre, so its left
  // edge touches the end of the text.
  EXPECT_NEAR(afterTwo, field->textComponent->PreferredWidth() + 2, 0.01f);
  ui.backend.TypeText("cd");
  frame();
  EXPECT_GT(co->transform().AnchoredPosition().x, afterTwo);
  // 32 frames of 1/60 second are about 0.53 seconds, just over blinkSeconds, which puts the caret
  // in its off phase.
  for (int i = 0; i < 32; ++i) frame();  // past half a period: blinked off
  EXPECT_FALSE(caretImage->Enabled());
  ui.backend.PressKey(Key::Return);
  // Another 0.53 seconds would bring a caret that still blinks back on. Finding it off after this
  // wait shows that the lost focus hides it, not the blink.
  for (int i = 0; i < 32; ++i) frame();
  EXPECT_FALSE(caretImage->Enabled()) << "the focus went, the caret with it";
}

TEST(Ui, ScrollRectClampsAndNeverGivesNaN) {
  Ui ui;
  GameObject* view = ui.Box(ui.canvas, "View", {500, 500}, {200, 200});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = view->CreateChild("Content");
  // The content spans the view's width and hangs from its top edge with a top left pivot, so a
  // larger height grows downwards.
  content->transform().SetAnchors({0, 1}, {1, 1});
  content->transform().SetPivot({0, 1});
  content->transform().SetSizeDelta({0, 200});  // same height as the view: nothing to scroll
  scroll->content = &content->transform();
  scroll->horizontal = false;
  // Content height minus view height is 0 here, the divisor of a normalized position, so a plain
  // division would give NaN. With no range, setting 0.5 has no effect and y reads 0.
  Vec2 n = scroll->NormalizedPosition();
  EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y));
  scroll->SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);

  // 1000 of content in a 200 high view leaves 800 to scroll. Position 1 is the top and 0 the
  // bottom.
  content->transform().SetSizeDelta({0, 1000});
  ui.e.RunFrame(0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // top
  scroll->SetVerticalNormalizedPosition(0);
  // The view covers y 400 to 600, so at the bottom end the content's lower edge is at 400 too.
  EXPECT_NEAR(content->transform().WorldBounds().yMin(), 400, 1e-3f);  // bottom edges meet
  ui.backend.Drag({500, 300}, {500, 500});                             // pushing up past the bottom end stays clamped
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
  // The pointer moves 200 down, and 200 of the 800 range is 0.25.
  ui.backend.Drag({500, 500}, {500, 300});  // pulling down shows what is above
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 0.02f);
}

TEST(Ui, TextMeasuresChineseAndWraps) {
  FixedTextMeasurer m;
  TextLayoutResult r;
  // A wrap width of 0 means no wrapping. Each Chinese glyph is as wide as the font size, so four
  // at size 20 give 80, and one line is 1.2 times the size, 24.
  LayoutText(m, "废城人生", 20, 0, 1, r);
  EXPECT_FLOAT_EQ(r.width, 80);
  EXPECT_FLOAT_EQ(r.height, 24);
  // Two glyphs take 40 of the 45 and a third would need 60. There are no spaces, so the break
  // falls between glyphs.
  LayoutText(m, "废城人生", 20, 45, 1, r);  // two wide glyphs per line
  ASSERT_EQ(r.lines.size(), 2u);
  // Line bounds are byte offsets into the UTF-8 text, not glyph counts: the second line runs from
  // byte 6 to byte 12.
  EXPECT_EQ(std::string_view("废城人生").substr(r.lines[1].begin, r.lines[1].end - r.lines[1].begin), "人生");
  // "hello big" is 9 characters or 45 px and fits in 50, while adding " world" makes 75. The space
  // at the break belongs to neither the compared line nor its width.
  LayoutText(m, "hello big world", 10, 50, 1, r);  // words: 5 px per letter
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(std::string_view("hello big world").substr(r.lines[0].begin, r.lines[0].end - r.lines[0].begin),
            "hello big");
  // A newline breaks even with wrapping off, and the width is that of the widest line: two letters
  // of 5 px.
  LayoutText(m, "a\nbb", 10, 0, 1, r);
  EXPECT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.width, 10);

  Ui ui;
  GameObject* o = ui.Box(ui.canvas, "T", {500, 500}, {45, 10});
  auto* text = o->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("废城人生");
  // The preferred width ignores the box and measures one line. The preferred height wraps at the
  // box's width of 45, giving two lines of 24, and at an explicit 200 the text fits on one.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 48);
  EXPECT_FLOAT_EQ(text->PreferredHeightForWidth(200), 24);
}

TEST(Ui, VerticalHorizontalAndGridLayouts) {
  Ui ui;
  GameObject* col = ui.Box(ui.canvas, "Col", {500, 500}, {200, 400});
  auto* v = col->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the edges checked below show.
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  v->childControlWidth = true;
  v->childForceExpandWidth = true;
  for (float h : {30.f, 50.f}) {
    GameObject* c = col->CreateChild("row");
    // The width of 10 is there to be overwritten, since the group controls widths; the heights are
    // not controlled and must survive.
    c->transform().SetSizeDelta({10, h});
  }
  // An inactive child must add neither height nor spacing, which the preferred size below would
  // reveal.
  GameObject* hidden = col->CreateChild("hidden");
  hidden->SetActive(false);
  ui.e.RunFrame(0);
  // Column top is at y = 700; rows go down from the top padding.
  Rect r0 = col->Child(0)->transform().WorldBounds(), r1 = col->Child(1)->transform().WorldBounds();
  // 700 less the top padding of 20 is 680. The second row starts at 680 - 30 - 5 = 645, and the
  // width is 200 less 10 on each side.
  EXPECT_FLOAT_EQ(r0.yMax(), 680);
  EXPECT_FLOAT_EQ(r0.height, 30);
  EXPECT_FLOAT_EQ(r1.yMax(), 645);
  EXPECT_FLOAT_EQ(r0.xMin(), 410);
  EXPECT_FLOAT_EQ(r0.width, 180);
  EXPECT_FLOAT_EQ(v->PreferredSize(Axis::Vertical), 20 + 30 + 5 + 50);

  GameObject* row = ui.Box(ui.canvas, "Row", {500, 100}, {300, 50});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->childAlignment = TextAnchor::MiddleRight;
  h->spacing = 10;
  for (int i = 0; i < 2; ++i) row->CreateChild("cell")->transform().SetSizeDelta({40, 20});
  ui.e.RunFrame(0);
  // The row covers x 350 to 650 and y 75 to 125. Aligned right, the last cell ends at 650 and the
  // pair takes 40 + 10 + 40 = 90. Centred on y 100, a 20 high cell starts at 90.
  EXPECT_FLOAT_EQ(row->Child(1)->transform().WorldBounds().xMax(), 650);
  EXPECT_FLOAT_EQ(row->Child(0)->transform().WorldBounds().xMin(), 650 - 90);
  EXPECT_FLOAT_EQ(row->Child(0)->transform().WorldBounds().yMin(), 90);

  GameObject* grid = ui.Box(ui.canvas, "Grid", {500, 500}, {230, 500});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  for (int i = 0; i < 5; ++i) grid->CreateChild("item");
  // The content sizes itself to the rows.
  auto* fit = grid->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  ui.e.RunFrame(0);
  int cols = 0, rows = 0;
  // Two columns need 100 + 10 + 100 = 210 of the 230, three would need 320. Five items in two
  // columns make three rows, the last one half full.
  g->GridShape(5, cols, rows);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(rows, 3);
  // The fitter replaces the original height of 500 with that of three rows and two gaps, 170.
  EXPECT_FLOAT_EQ(grid->transform().Height(), 3 * 50 + 2 * 10);
  Rect c3 = grid->Child(3)->transform().WorldBounds();  // row 1, column 1
  Rect top = grid->transform().WorldBounds();
  // Measured from the grid's own edges, because the fitter has changed its height. Index 3 in two
  // columns is one cell and one gap in on both axes: 100 + 10 across and 50 + 10 down.
  EXPECT_FLOAT_EQ(c3.xMin() - top.xMin(), 110);
  EXPECT_FLOAT_EQ(top.yMax() - c3.yMax(), 60);

  // Adding a child re-lays out on the next frame.
  grid->CreateChild("item");
  // Seven items make four rows, so the height must grow from 170 to 230. A sixth alone would just
  // fill the third row and change nothing.
  grid->CreateChild("item");
  ui.e.RunFrame(0);
  EXPECT_FLOAT_EQ(grid->transform().Height(), 4 * 50 + 3 * 10);
}

TEST(Ui, DrawListFollowsTreeOrderWithAlphaAndPlaceholders) {
  Ui ui;
  GameObject* a = ui.Box(ui.canvas, "A", {100, 100}, {50, 50});
  // A sprite that cannot be found is still drawn, as a placeholder that keeps the requested path
  // in its record.
  a->AddComponent<Image>()->SetSpritePath("icon/none/99");
  GameObject* b = ui.Box(ui.canvas, "B", {100, 100}, {50, 50});
  b->AddComponent<Text>()->SetText("确定");
  b->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* gone = ui.Box(ui.canvas, "Faded", {100, 100}, {50, 50});
  gone->AddComponent<Image>();
  // Fully faded, so it leaves no record at all: two of the three boxes are drawn.
  gone->AddComponent<CanvasGroup>()->alpha = 0;
  ui.backend.StepFrame();
  auto& recs = ui.backend.Renderer().LastFrame();
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].ObjectPath(), "Canvas/A");
  EXPECT_EQ(recs[0].sprite, "icon/none/99");
  EXPECT_TRUE(a->GetComponent<Image>()->GetSprite()->placeholder);
  EXPECT_EQ(recs[1].text, "确定");
  EXPECT_FLOAT_EQ(recs[1].color.a, 0.5f);
}

// The walk skips objects that have nothing to draw or to apply; what they gain later (after a
// component of another kind) is drawn and applied.
TEST(Ui, GraphicsAndGroupsAddedLaterAreDrawn) {
  Ui ui;
  GameObject* holder = ui.Box(ui.canvas, "Holder", {100, 100}, {50, 50});
  GameObject* late = ui.Box(holder, "Late", {25, 25}, {20, 20});
  // Layout elements draw nothing, yet they give both objects a component before the graphic and
  // the group arrive. A walk that decided once what to skip would miss the later ones.
  holder->AddComponent<LayoutElement>();
  late->AddComponent<LayoutElement>();
  ui.backend.StepFrame();
  EXPECT_TRUE(ui.backend.Renderer().LastFrame().empty());
  EXPECT_EQ(ui.HitNames({100, 100}), std::vector<std::string>{});

  late->AddComponent<Image>();
  // The group is on the parent, so the child's recorded alpha shows that the walk now applies it
  // on the way down.
  holder->AddComponent<CanvasGroup>()->alpha = 0.25f;
  ui.backend.StepFrame();
  ASSERT_EQ(ui.backend.Renderer().LastFrame().size(), 1u);
  EXPECT_EQ(ui.backend.Renderer().LastFrame()[0].ObjectPath(), "Canvas/Holder/Late");
  EXPECT_FLOAT_EQ(ui.backend.Renderer().LastFrame()[0].color.a, 0.25f);
  EXPECT_EQ(ui.HitNames({100, 100}), std::vector<std::string>{"Late"});

  late->transform().SetAnchoredPosition({60, 60});  // beyond its holder: [125, 145] on both axes
  EXPECT_EQ(ui.HitNames({135, 135}), std::vector<std::string>{"Late"});
  // The holder covers 75 to 125, so (135, 135) is outside it. The mask takes effect on the very
  // next query, with no frame in between.
  holder->AddComponent<RectMask2D>();
  EXPECT_EQ(ui.HitNames({135, 135}), std::vector<std::string>{}) << "clipped by the mask added last";
}

// A nested canvas follows its parent's tree until it sorts on its own: then it is drawn and hit
// by its sorting order among the root canvases (above an overlay canvas), never refitted to the
// screen, and a fading group above it still fades it.
TEST(Ui, NestedCanvasWithItsOwnOrderLiftsItsSubtree) {
  Ui ui;
  ui.canvas->GetComponent<Canvas>()->SetSortingOrder(10);
  GameObject* button = ui.Box(ui.canvas, "Button", {500, 500}, {100, 100});
  button->AddComponent<Image>();
  GameObject* label = ui.Box(button, "Label", {50, 50}, {40, 40});
  auto* caption = label->AddComponent<Text>();
  caption->SetText("背包");
  // Keeps the label out of the hit lists, so the lifted subtree appears there as Button alone.
  caption->SetRaycastTarget(false);
  GameObject* after = ui.Box(ui.canvas, "After", {100, 100}, {50, 50});
  after->AddComponent<Image>();

  GameObject* overlay = ui.e.GetScene().CreateObject("Overlay");
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  overlayCanvas->SetReferenceResolution({1000, 1000});
  overlayCanvas->SetSortingOrder(30);
  // Covers the whole screen, so its place relative to Button in the hit list shows directly which
  // canvas is on top.
  GameObject* shade = ui.Box(overlay, "Shade", {500, 500}, {1000, 1000});
  shade->AddComponent<Image>();
  ui.backend.StepFrame();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Shade", "Button"}));

  // Nested without its own order: still part of the parent's walk.
  auto* lifted = button->AddComponent<Canvas>();
  // An order of 40 would beat the overlay's 30, but it has no effect until override sorting is
  // switched on.
  lifted->SetSortingOrder(40);
  ui.backend.StepFrame();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Shade", "Button"}));
  EXPECT_EQ(button->transform().GetRect().width, 100) << "a nested canvas is not fitted to the screen";

  lifted->SetOverrideSorting(true);
  ui.backend.StepFrame();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Button", "Shade"}));
  std::vector<std::string> drawn;
  for (const auto& r : ui.backend.Renderer().LastFrame()) drawn.push_back(r.ObjectPath());
  // Lowest order first: the rest of the root canvas at 10, the overlay at 30, then the lifted
  // button at 40 with its label.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Canvas/After", "Overlay/Shade", "Canvas/Button", "Canvas/Button/Label"}));
  EXPECT_EQ(button->transform().GetRect().width, 100);
  EXPECT_EQ(button->transform().WorldBounds().x, 450);

  // Below the overlay's order it is drawn first, and a fading group above it still applies.
  lifted->SetSortingOrder(5);
  ui.canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  ui.backend.StepFrame();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Shade", "Button"}));
  ASSERT_FALSE(ui.backend.Renderer().LastFrame().empty());
  EXPECT_EQ(ui.backend.Renderer().LastFrame()[0].ObjectPath(), "Canvas/Button");
  EXPECT_FLOAT_EQ(ui.backend.Renderer().LastFrame()[0].color.a, 0.5f);

  // Switched off, the canvas is part of its parent's tree again.
  lifted->SetEnabled(false);
  ui.canvas->GetComponent<CanvasGroup>()->alpha = 1;
  ui.backend.StepFrame();
  EXPECT_EQ(ui.HitNames({500, 500}), (std::vector<std::string>{"Shade", "Button"}));
  drawn.clear();
  for (const auto& r : ui.backend.Renderer().LastFrame()) drawn.push_back(r.ObjectPath());
  // Back in tree order: Button and its label come before After, the later sibling, and override
  // sorting no longer counts although it is still set.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Canvas/Button", "Canvas/Button/Label", "Canvas/After", "Overlay/Shade"}));
}

}  // namespace
