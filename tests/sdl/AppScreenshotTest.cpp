// `ruincity --screenshot FILE` starts the game offscreen, without a display, and writes the last
// frame as PNG: the game entered on the built assets, or the start-up error screen naming what
// failed when the data folder has no manifest.
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST(AppScreenshotTest, StartsTheGameWithoutADisplay) {
  testsupport::TempDir dir;
  auto file = (dir.path() / "game.png").string();
  ASSERT_EQ(RunGame("--log-level warn --data-dir \"" + std::string(RUINCITY_ASSETS_DIR) + "\" --user-dir \"" +
                    (dir.path() / "u").string() + "\" --frames 30 --screenshot \"" + file + "\""),
            0);
  Png png(file);
  ASSERT_NE(png.s, nullptr) << IMG_GetError();
  EXPECT_EQ(png.s->w, 1280);
  EXPECT_EQ(png.s->h, 720);
}

// The error screen in each language the system culture picks; the pictures stay in
// <build>/screenshots/startup_error_<culture>.png.
TEST(AppScreenshotTest, StartupErrorScreenWithoutADisplay) {
  for (const char* culture : {"zh-CN", "en-US"}) {
    SCOPED_TRACE(culture);
    testsupport::TempDir dir;
    std::filesystem::create_directories(RUINCITY_SCREENSHOT_DIR);
    auto file = std::string(RUINCITY_SCREENSHOT_DIR) + "/startup_error_" + culture + ".png";
    std::filesystem::remove(file);
    std::string content = std::string(RUINCITY_SOURCE_DIR) + "/content";  // no manifest there
    EXPECT_NE(
        RunGame("--log-level off --lang " + std::string(culture) + " --data-dir \"" + content + "\" --user-dir \"" +
                (dir.path() / "u").string() + "\" --frames 30 --screenshot \"" + file + "\""),
        0);
    Png png(file);
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    ASSERT_EQ(png.s->w, 1280);
    ASSERT_EQ(png.s->h, 720);
    auto litIn = [&](int x0, int x1, int y0, int y1) {
      int lit = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lit += png.At(x, y).r > 0.7f ? 1 : 0;
      return lit;
    };
    // The title near the top, the sentence below it, the log file's line, the red Quit button with
    // its label, and the detail in smaller text further down.
    EXPECT_GT(litIn(520, 760, 65, 105), 300);
    EXPECT_GT(litIn(320, 960, 132, 158), 300);
    EXPECT_GT(litIn(470, 810, 222, 244), 100);
    engine::Color button = png.At(570, 295);
    EXPECT_GT(button.r, 0.4f);
    EXPECT_LT(button.g, 0.3f);
    EXPECT_GT(litIn(600, 680, 295, 325), 50);
    EXPECT_GT(litIn(100, 500, 382, 400), 100);
    EXPECT_LT(png.At(5, 5).r, 0.2f);
  }
}

// Without --user-dir a screenshot run (plain or of a script) keeps its files and log in a throw-away
// folder of its own under the temporary folder: nothing lands in the player's data or log folder,
// nor in ./user.
TEST(AppScreenshotTest, AScreenshotRunLeavesThePlayersFoldersAlone) {
  namespace fs = std::filesystem;
  const std::string assets = std::string(RUINCITY_ASSETS_DIR);
  const std::string script = std::string(RUINCITY_SOURCE_DIR) + "/tests/app/data/settings_language_scenario.json";
  const std::string runs[] = {"--frames 5", "--script \"" + script + "\""};
  for (const std::string& run : runs) {
    SCOPED_TRACE(run);
    testsupport::TempDir dir;
    const fs::path home = dir.path() / "home", tmp = dir.path() / "tmp", cwd = dir.path() / "cwd";
    for (const fs::path& p : {home, tmp, cwd}) fs::create_directories(p);
    const std::string shot = (dir.path() / "shot.png").string();
    const std::string env = "cd \"" + cwd.string() + "\" && HOME=\"" + home.string() + "\" XDG_DATA_HOME=\"" +
                            (home / "data").string() + "\" XDG_STATE_HOME=\"" + (home / "state").string() +
                            "\" TMPDIR=\"" + tmp.string() + "\" ";
    const std::string cmd = env + "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \"" + RUINCITY_GAME_BINARY +
                            "\" --log-level warn --data-dir \"" + assets + "\" " + run + " --screenshot \"" + shot +
                            "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(fs::is_regular_file(shot));
    for (const fs::path& p : {home / "data", home / "state", home / ".local"})
      EXPECT_FALSE(fs::exists(p)) << p << ": the player's folders stay untouched";
    EXPECT_TRUE(fs::is_empty(cwd)) << "no ./user either";
    std::vector<fs::path> folders(fs::directory_iterator(tmp), fs::directory_iterator{});
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].filename().string().rfind("ruincity-screenshot-", 0), 0u) << folders[0];
    EXPECT_EQ(fs::status(folders[0]).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ifstream in(folders[0] / "ruincity.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("starts: screenshot run"), std::string::npos) << log;
    EXPECT_NE(log.find("user folder: " + folders[0].string()), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(folders[0] / "prefs.json"));
  }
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
