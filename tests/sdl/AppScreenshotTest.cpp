// `ruincity --screenshot FILE` draws the sample screen offscreen, without a display, and the PNG
// shows it: background, the orange button, and text in the title area.
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(RUINCITY_GAME_BINARY)
namespace {

struct Png {
  SDL_Surface* s = nullptr;
  explicit Png(const std::string& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() { SDL_FreeSurface(s); }
  // Pixel with y from the top.
  engine::Color At(int x, int y) const {
    auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
};

int RunGame(const std::string& args) {
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \"") + RUINCITY_GAME_BINARY + "\" " + args;
  return std::system(cmd.c_str());
}

TEST(AppScreenshotTest, SampleScreenWithoutADisplay) {
  testsupport::TempDir dir;
  auto file = (dir.path() / "sample.png").string();
  std::string content = std::string(RUINCITY_SOURCE_DIR) + "/content";
  ASSERT_EQ(RunGame("--log-level warn --data-dir \"" + content + "\" --user-dir \"" + (dir.path() / "u").string() +
                "\" --screenshot \"" + file + "\""),
            0);
  Png png(file);
  ASSERT_NE(png.s, nullptr) << IMG_GetError();
  ASSERT_EQ(png.s->w, 1280);
  ASSERT_EQ(png.s->h, 720);
  // Background #1E2129 in the corner, the button #D9822B left of its label.
  EXPECT_TRUE(sdltest::Near(png.At(5, 5), engine::Color::FromHex("#1E2129"))) << png.At(5, 5);
  EXPECT_TRUE(sdltest::Near(png.At(360, 379), engine::Color::FromHex("#D9822B"))) << png.At(360, 379);
  // The title row (centred, near the panel's top) is not blank: bright glyph pixels.
  int lit = 0;
  for (int y = 160; y < 210; ++y)
    for (int x = 420; x < 860; ++x) lit += png.At(x, y).r > 0.7f ? 1 : 0;
  EXPECT_GT(lit, 300);
}

TEST(AppScreenshotTest, UnwritablePathFails) {
  testsupport::TempDir dir;
  sdltest::WriteFile(dir.path() / "file", "x");
  std::string content = std::string(RUINCITY_SOURCE_DIR) + "/content";
  EXPECT_NE(RunGame("--log-level off --data-dir \"" + content + "\" --user-dir \"" + (dir.path() / "u").string() +
                "\" --screenshot \"" + (dir.path() / "file" / "x.png").string() + "\""),
            0);
}

}  // namespace
#endif
