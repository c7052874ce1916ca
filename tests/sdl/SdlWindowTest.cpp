// The window path (window, renderer, present, resize, screenshot after present) on SDL's dummy
// video driver, so it runs without a display.
#include "SdlTestSupport.h"

#include "engine/Image.h"
#include "engine/sdl/AppIcon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(SdlWindowTest, WindowDrawsPresentsAndCapturesAfterPresent) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir;
  engine::sdl::SdlOptions o;
  o.width = 400;
  o.height = 300;
  o.audio = false;
  o.dataDir = dir.path().string();
  o.userDir = (dir.path() / "user").string();
  engine::sdl::SdlBackend b(o);
  ASSERT_TRUE(b.Ok()) << b.Error();
  EXPECT_EQ(b.GetEngine().ScreenSize(), (engine::Vec2{400, 300}));
  b.Renderer().SetClearColor({0, 0, 0, 1});
  auto* root = b.GetEngine().GetScene().CreateObject("Canvas");
  root->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 300});
  auto* o2 = b.GetEngine().GetScene().CreateObject("Red", root);
  o2->transform().SetAnchors({0, 0}, {0.5f, 1});
  o2->transform().SetSizeDelta({0, 0});
  o2->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  EXPECT_EQ(b.Run(3), 3);
  auto file = (dir.path() / "window.png").string();
  std::string error;
  ASSERT_TRUE(b.SaveScreenshot(file, &error)) << error;
  EXPECT_TRUE(sdltest::Near(b.PixelAt(50, 150), {1, 0, 0, 1})) << b.PixelAt(50, 150);
  EXPECT_TRUE(sdltest::Near(b.PixelAt(350, 150), {0, 0, 0, 1})) << b.PixelAt(350, 150);

  // A resize reaches the engine, and the canvas refits (the image still covers the left half).
  ASSERT_NE(b.Window(), nullptr);
  SDL_SetWindowSize(b.Window(), 600, 300);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_PushEvent(&e);
  b.Frame(1.f / 60.f);
  ASSERT_EQ(b.GetEngine().ScreenSize(), (engine::Vec2{600, 300}));
  ASSERT_TRUE(b.SaveScreenshot(file, &error)) << error;
  EXPECT_TRUE(sdltest::Near(b.PixelAt(280, 150), {1, 0, 0, 1})) << b.PixelAt(280, 150);
  EXPECT_TRUE(sdltest::Near(b.PixelAt(320, 150), {0, 0, 0, 1})) << b.PixelAt(320, 150);
}

}  // namespace

namespace {

// The window carries the class the desktop entry names as StartupWMClass (so the desktop matches
// the running game to its entry) and the application icon.
TEST(SdlWindowTest, TheWindowClassIsTheDesktopEntrysStartupWMClass) {
#if defined(RUINCITY_DESKTOP_FILE)
  std::ifstream desktop(RUINCITY_DESKTOP_FILE);
  ASSERT_TRUE(desktop) << RUINCITY_DESKTOP_FILE;
  std::string line, startupClass, icon;
  while (std::getline(desktop, line)) {
    if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
    if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
  }
  EXPECT_EQ(startupClass, engine::sdl::SdlBackend::WindowClass());
  EXPECT_EQ(icon, engine::sdl::SdlBackend::WindowClass());
#endif
  // SDL takes the class from the environment as its video starts; the backend sets it unless the
  // user has.
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "chosen.by.the.user", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testsupport::TempDir dir;
  engine::sdl::SdlOptions o;
  o.audio = false;
  o.dataDir = dir.path().string();
  o.userDir = (dir.path() / "user").string();
  {
    engine::sdl::SdlBackend b(o);
    ASSERT_TRUE(b.Ok()) << b.Error();
    ASSERT_NE(b.Window(), nullptr);
  }
  EXPECT_STREQ(getenv("SDL_VIDEO_X11_WMCLASS"), engine::sdl::SdlBackend::WindowClass());
  EXPECT_STREQ(getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "chosen.by.the.user");
  unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
}

TEST(SdlWindowTest, TheIconIsDrawnAtTheAskedSizeWithAClearBorder) {
  for (int size : {48, 128}) {
    SDL_Surface* icon = engine::sdl::DrawAppIcon(size);
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
    auto alpha = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << "the corner stays clear";
    EXPECT_EQ(alpha(size / 2, size / 2), 255) << "the picture is opaque";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(icon);
  }
  EXPECT_EQ(engine::sdl::DrawAppIcon(8), nullptr);
}

}  // namespace
