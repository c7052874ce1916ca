// Offscreen drawing: every image kind, clipping, meshes, text and its cache, placeholders and the
// screenshot file, checked by pixel.
#include "SdlTestSupport.h"

#include "engine/Image.h"
#include "engine/MeshGraphic.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using engine::Color;
using sdltest::Near;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class SdlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A white 8x8 sprite, and a 16x16 one with a red 4-pixel border around a white centre.
    sdltest::WritePng(dir.path() / "ui" / "white.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    sdltest::WritePng(dir.path() / "ui" / "frame.png", 16, 16, [](int x, int y) {
      bool edge = x < 4 || y < 4 || x >= 12 || y >= 12;
      return edge ? 0xFF0000FFu : 0xFFFFFFFFu;
    });
    s = std::make_unique<sdltest::OffscreenScene>(dir.path());
    ASSERT_TRUE(s->backend->Ok()) << s->backend->Error();
  }
  engine::Image* AddImage(const std::string& name, float x, float y, float w, float h, Color c,
                          const std::string& sprite = {}, engine::GameObject* parent = nullptr) {
    auto* img = s->Rect(name, x, y, w, h, parent)->AddComponent<engine::Image>();
    img->SetColor(c);
    if (!sprite.empty()) img->SetSpritePath(sprite);
    return img;
  }
  void Draw() { s->backend->Frame(1.f / 60.f); }

  testsupport::TempDir dir;
  std::unique_ptr<sdltest::OffscreenScene> s;
};

TEST_F(SdlRenderTest, PlainQuadsTintAndAlphaBlend) {
  AddImage("Red", 10, 10, 40, 40, kRed);
  AddImage("Blue", 60, 10, 40, 40, {0, 0, 1, 1});
  // Sprite tinted green at half alpha over the blue quad.
  AddImage("Green", 60, 10, 40, 40, {0, 1, 0, 0.5f}, "ui/white");
  Draw();
  EXPECT_TRUE(Near(s->Pixel(30, 30), kRed)) << s->Pixel(30, 30);
  EXPECT_TRUE(Near(s->Pixel(80, 30), {0, 0.5f, 0.5f, 1}, 4.f / 255.f)) << s->Pixel(80, 30);
  EXPECT_TRUE(Near(s->Pixel(5, 5), kBlack));
  // Edges: inside the last pixel column, outside the next.
  EXPECT_TRUE(Near(s->Pixel(49, 30), kRed));
  EXPECT_TRUE(Near(s->Pixel(51, 30), kBlack));
}

TEST_F(SdlRenderTest, SlicedKeepsBordersUnscaled) {
  auto sprite =
      std::make_shared<engine::Sprite>(*s->backend->GetEngine().GetResources().Load<engine::Sprite>("ui/frame"));
  sprite->border = {4, 4, 4, 4};
  auto* img = AddImage("Frame", 20, 20, 100, 60, kWhite);
  img->SetSprite(sprite);
  img->type = engine::ImageType::Sliced;
  Draw();
  EXPECT_TRUE(Near(s->Pixel(22, 50), kRed)) << "left border";
  EXPECT_TRUE(Near(s->Pixel(117, 50), kRed)) << "right border";
  EXPECT_TRUE(Near(s->Pixel(70, 22), kRed)) << "bottom border";
  // A stretched (unsliced) sprite would be red 25 px into the rectangle; sliced it is 4 px.
  EXPECT_TRUE(Near(s->Pixel(30, 50), kWhite)) << s->Pixel(30, 50);
  EXPECT_TRUE(Near(s->Pixel(70, 30), kWhite)) << s->Pixel(70, 30);
}

// A PNG written by WritePng with a "ruincity.slice" text chunk after its header.
void AddSliceChunk(const std::filesystem::path& file, const std::string& border) {
  std::ifstream in(file, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  std::string body = "tEXtruincity.slice" + std::string(1, '\0') + border;
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  png.insert(33, be(uint32_t(body.size() - 4)) + body + be(~crc));  // after the signature and IHDR
  sdltest::WriteFile(file, png);
}

// A sprite drawn larger than its size on screen uses its @2x file; a sliced one keeps its border
// in 1x units whichever file it draws.
TEST_F(SdlRenderTest, TwiceSizeVariantIsDrawnWhenScaledUp) {
  sdltest::WritePng(dir.path() / "ui" / "tile.png", 8, 8, [](int, int) { return 0xFF0000FFu; });
  sdltest::WritePng(dir.path() / "ui" / "tile@2x.png", 16, 16, [](int, int) { return 0x00FF00FFu; });
  auto frame = [](int size, uint32_t edge) {
    return [size, edge](int x, int y) {
      int b = size / 4;
      return x < b || y < b || x >= size - b || y >= size - b ? edge : 0xFFFFFFFFu;
    };
  };
  sdltest::WritePng(dir.path() / "ui" / "nine.png", 16, 16, frame(16, 0xFF0000FFu));
  sdltest::WritePng(dir.path() / "ui" / "nine@2x.png", 32, 32, frame(32, 0x0000FFFFu));
  AddSliceChunk(dir.path() / "ui" / "nine.png", "4 4 4 4");
  AddSliceChunk(dir.path() / "ui" / "nine@2x.png", "4 4 4 4");

  AddImage("Native", 10, 10, 8, 8, kWhite, "ui/tile");
  AddImage("Large", 30, 10, 16, 16, kWhite, "ui/tile");
  engine::GameObject* zoom = s->Rect("Zoom", 100, 100, 100, 100);
  zoom->transform().SetLocalScale({2, 2, 1});
  auto* nine = AddImage("Nine", 0, 0, 50, 30, kWhite, "ui/nine", zoom);
  nine->type = engine::ImageType::Sliced;
  ASSERT_EQ(nine->GetSprite()->border, (engine::SpriteBorder{4, 4, 4, 4}));
  Draw();
  EXPECT_TRUE(Near(s->Pixel(14, 14), kRed)) << s->Pixel(14, 14);
  EXPECT_TRUE(Near(s->Pixel(38, 18), {0, 1, 0, 1})) << s->Pixel(38, 18);
  // The frame covers 100..200 x 100..160 on screen; its border is 4 units = 8 pixels, blue.
  EXPECT_TRUE(Near(s->Pixel(103, 130), {0, 0, 1, 1})) << s->Pixel(103, 130);
  EXPECT_TRUE(Near(s->Pixel(196, 130), {0, 0, 1, 1})) << s->Pixel(196, 130);
  EXPECT_TRUE(Near(s->Pixel(112, 130), kWhite)) << s->Pixel(112, 130);
  EXPECT_TRUE(Near(s->Pixel(150, 112), kWhite)) << s->Pixel(150, 112);
}

TEST_F(SdlRenderTest, FilledImagesCutTheRightPart) {
  struct Case {
    engine::FillMethod method;
    engine::FillOrigin origin;
    float amount;
    bool clockwise;
    std::vector<std::pair<int, int>> filled, empty;  // offsets from the rectangle's centre
  };
  using FM = engine::FillMethod;
  using FO = engine::FillOrigin;
  const std::vector<Case> cases = {
      {FM::Horizontal, FO::Left, 0.5f, true, {{-15, 0}}, {{15, 0}}},
      {FM::Horizontal, FO::Right, 0.25f, true, {{17, 0}}, {{5, 0}, {-15, 0}}},
      {FM::Vertical, FO::Bottom, 0.5f, true, {{0, -15}}, {{0, 15}}},
      {FM::Vertical, FO::Top, 0.5f, true, {{0, 15}}, {{0, -15}}},
      // A quarter clockwise from the top: the top-right quadrant.
      {FM::Radial360, FO::Top, 0.25f, true, {{10, 10}}, {{-10, 10}, {-10, -10}, {10, -10}}},
      // Three quarters counter-clockwise from the right: all but the bottom-right quadrant.
      {FM::Radial360, FO::Right, 0.75f, false, {{10, 10}, {-10, 10}, {-10, -10}}, {{10, -10}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    float x = 10 + float(i % 4) * 75, y = 10 + float(i / 4) * 75;
    auto* img = AddImage("Fill" + std::to_string(i), x, y, 60, 60, kRed);
    img->type = engine::ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
  }
  Draw();
  for (size_t i = 0; i < cases.size(); ++i) {
    int cx = 40 + int(i % 4) * 75, cy = 40 + int(i / 4) * 75;
    for (auto [dx, dy] : cases[i].filled)
      EXPECT_TRUE(Near(s->Pixel(cx + dx, cy + dy), kRed)) << "case " << i << " at " << dx << "," << dy;
    for (auto [dx, dy] : cases[i].empty)
      EXPECT_TRUE(Near(s->Pixel(cx + dx, cy + dy), kBlack)) << "case " << i << " at " << dx << "," << dy;
  }
}

TEST_F(SdlRenderTest, MaskClipsChildrenAndMeshesDraw) {
  auto* mask = s->Rect("Mask", 10, 10, 30, 30);
  mask->AddComponent<engine::RectMask2D>();
  AddImage("Big", 10, 10, 100, 100, {1, 0, 1, 1}, {}, mask);
  // A green triangle mesh in its own rectangle.
  auto* mesh = s->Rect("Tri", 150, 10, 100, 100)->AddComponent<engine::MeshGraphic>();
  auto& m = mesh->Mesh();
  Color g{0, 1, 0, 1};
  m.vertices = {{{-50, -50}, g, {0, 0}}, {{50, -50}, g, {1, 0}}, {{0, 50}, g, {0.5f, 1}}};
  m.indices = {0, 1, 2};
  mesh->SetVerticesDirty();
  Draw();
  EXPECT_TRUE(Near(s->Pixel(25, 25), {1, 0, 1, 1}));
  EXPECT_TRUE(Near(s->Pixel(60, 25), kBlack)) << "outside the mask";
  EXPECT_TRUE(Near(s->Pixel(25, 60), kBlack)) << "outside the mask";
  // The rect's pivot is its corner, so the mesh's local origin is (150, 10).
  EXPECT_TRUE(Near(s->Pixel(150, 20), g)) << s->Pixel(150, 20);
  EXPECT_TRUE(Near(s->Pixel(150, 75), kBlack)) << "above the apex";
}

TEST_F(SdlRenderTest, MissingSpriteDrawsItsPlaceholderTile) {
  AddImage("Missing", 100, 100, 120, 80, kWhite, "icon/item/nothing_here");
  Draw();
  Color tint = engine::Sprite::Placeholder("icon/item/nothing_here")->tint;
  EXPECT_TRUE(Near(s->Pixel(103, 103), tint)) << s->Pixel(103, 103) << " vs " << tint;
  // The short name is written across the middle: some pixels there are not the tint.
  int ink = 0;
  for (int x = 105; x < 215; ++x)
    for (int y = 130; y < 150; ++y) ink += Near(s->Pixel(x, y), tint, 0.1f) ? 0 : 1;
  EXPECT_GT(ink, 20);
}

TEST_F(SdlRenderTest, TextDrawsAlignedAndIsRenderedOnce) {
  if (!s->backend->Font().Valid()) GTEST_SKIP() << "no Chinese font installed";
  auto* t = s->Rect("Title", 10, 150, 300, 60)->AddComponent<engine::Text>();
  t->SetText("废城 Hello");
  t->SetFontSize(28);
  t->SetAlignment(engine::TextAnchor::MiddleRight);
  t->SetColor(kWhite);
  Draw();
  int lit = 0, minX = 1000, maxX = -1;
  for (int x = 10; x < 310; ++x)
    for (int y = 150; y < 210; ++y)
      if (s->Pixel(x, y).r > 0.5f) {
        ++lit;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  EXPECT_GT(lit, 150) << "the text area is blank";
  EXPECT_GT(minX, 120) << "right-aligned text starts far from the left edge";
  EXPECT_GE(maxX, 300);
  EXPECT_EQ(s->backend->Renderer().LastStats().textRenders, 1);

  // Same text, another colour and alpha: no new rendering.
  t->SetColor({0.2f, 0.9f, 0.2f, 0.5f});
  Draw();
  EXPECT_EQ(s->backend->Renderer().LastStats().textRenders, 0);
  EXPECT_EQ(s->backend->Renderer().LastStats().textCacheHits, 1);
  t->SetText("Changed");
  Draw();
  EXPECT_EQ(s->backend->Renderer().LastStats().textRenders, 1);
}

TEST_F(SdlRenderTest, WrappedTextUsesSeveralLines) {
  if (!s->backend->Font().Valid()) GTEST_SKIP() << "no Chinese font installed";
  auto* t = s->Rect("Body", 10, 10, 120, 200)->AddComponent<engine::Text>();
  t->SetText("一二三四五六七八九十一二三四五六七八九十");
  t->SetFontSize(20);
  t->SetColor(kWhite);
  Draw();
  ASSERT_GE(t->Layout().lines.size(), 3u);
  EXPECT_EQ(s->backend->Renderer().LastStats().textRenders, int(t->Layout().lines.size()));
  // Lit pixels on the first and the third line; nothing right of the wrap width.
  auto rowLit = [&](int y0, int y1, int x0, int x1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (s->Pixel(x, y).r > 0.5f) return true;
    return false;
  };
  float lh = t->Layout().lineHeight;
  EXPECT_TRUE(rowLit(int(210 - lh), 210, 10, 130));
  EXPECT_TRUE(rowLit(int(210 - 3 * lh), int(210 - 2 * lh), 10, 130));
  EXPECT_FALSE(rowLit(10, 210, 135, 300));
}

TEST_F(SdlRenderTest, ScreenshotWritesThePng) {
  AddImage("Red", 0, 0, 160, 240, kRed);
  Draw();
  auto file = dir.path() / "shots" / "frame.png";
  std::string error;
  ASSERT_TRUE(s->backend->SaveScreenshot(file.string(), &error)) << error;
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 240);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<uint8_t*>(rgba->pixels);
  EXPECT_EQ(px[0], 255);            // top-left: red
  EXPECT_EQ(px[(319) * 4 + 0], 0);  // top-right: background
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  // A folder that cannot exist (its parent is a file) fails with a reason.
  sdltest::WriteFile(dir.path() / "blocker", "x");
  error.clear();
  EXPECT_FALSE(s->backend->SaveScreenshot((dir.path() / "blocker" / "x.png").string(), &error));
  EXPECT_FALSE(error.empty());
}

TEST(SdlFontTest, FindsAChineseFontAndMeasuresIt) {
  engine::sdl::FontFile f = engine::sdl::FindUiFont("");
  if (!f.found()) GTEST_SKIP() << "no Chinese font installed";
  engine::sdl::UiFont font;
  ASSERT_TRUE(font.Valid());
  EXPECT_TRUE(font.HasGlyph(U'废'));
  EXPECT_TRUE(font.HasGlyph(U'A'));
  // CJK glyphs are square: one em wide; Latin ones narrower.
  EXPECT_NEAR(font.Advance(U'城', 32), 32.f, 1.f);
  EXPECT_LT(font.Advance(U'i', 32), 16.f);
  EXPECT_GT(font.LineHeight(32), 32.f);
  // A missing file falls back to the default font; a file path is taken as it is.
  EXPECT_EQ(engine::sdl::FindUiFont("/no/such/font.ttf").path, f.path);
  engine::sdl::FontFile byPath = engine::sdl::FindUiFont(f.path + ":" + std::to_string(f.index));
  EXPECT_EQ(byPath.path, f.path);
  EXPECT_EQ(byPath.index, f.index);
  // A face number too large to read is refused, not a crash.
  EXPECT_EQ(engine::sdl::FindUiFont(f.path + ":99999999999999999999").index, f.index);
}

}  // namespace
