// The window path (window, renderer, present, resize, screenshot after present) on SDL's dummy
// video driver, so it runs without a display.
#include "SdlTestSupport.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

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
