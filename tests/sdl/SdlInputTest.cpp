// SDL events reach the engine: clicks (mouse and touch), keys, typed text and window focus.
#include "SdlTestSupport.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/sdl/SdlKeys.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-made SDL events through SDL's own queue and checks what the engine makes of them. The
// helpers only queue an event; nothing reaches the input state until Frames or Run lets the
// backend process the queue. Values that last a single frame are gathered by a frame system into
// the fixture's counters and text, while held keys, the held pointer and focus are read from the
// engine afterwards. Positions are given with y down, as SDL does, and come out with y up.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<sdltest::OffscreenScene>(dir.path());
    ASSERT_TRUE(s->backend->Ok()) << s->backend->Error();
    // A 40x40 button at the bottom-left corner (10, 10); in window coordinates (y down) its
    // centre is (30, 210).
    auto* o = s->Rect("Btn", 10, 10, 40, 40);
    o->AddComponent<engine::Image>();
    button = o->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    auto& in = s->backend->GetEngine().GetInput();
    // Presses and typed text belong to one frame, so they are sampled inside each frame; after
    // Frames(3) a test could no longer see what the first of the three reported.
    s->backend->GetEngine().AddFrameSystem("probe", 0, [this, &in](float, float) {
      text += in.TextThisFrame();
      if (in.GetKeyDown(engine::Key::Escape)) ++escapes;
      if (in.GetKeyDown(engine::Key::W)) ++ws;
      if (in.PointerDown()) lastPress = in.PointerPosition();
    });
  }
  // SDL copies the event into its queue, so a local or reused SDL_Event is fine. A result other
  // than 1 means it was filtered out or failed.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Motion and button data are separate members of the SDL_Event union, so just the one matching
  // the type is filled. Any type but motion is treated as a left-button event.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    Push(e);
  }
  // The scancode stays zero, so a key is recognised by its keycode alone.
  void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) s->backend->Frame(1.f / 60.f);
  }

  // Declared before the scene so that it is destroyed after it, as the scene is built on this
  // folder.
  testsupport::TempDir dir;
  std::unique_ptr<sdltest::OffscreenScene> s;
  engine::Button* button = nullptr;
  int clicks = 0, escapes = 0, ws = 0;
  std::string text;
  // Lies outside the window, so it cannot be mistaken for a real press.
  engine::Vec2 lastPress{-1, -1};
};

TEST_F(SdlInputTest, MouseClickInOneFrameStillClicks) {
  Frames(1);
  // All three events wait in the queue for the same frame; reading just the final button state
  // would miss the press. Window y 210 in a height of 240 becomes screen y 30.
  Mouse(SDL_MOUSEMOTION, 30, 210);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 210);
  Mouse(SDL_MOUSEBUTTONUP, 30, 210);
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lastPress, (engine::Vec2{30, 30})) << "window y runs down, screen y up";
  // A click elsewhere misses.
  Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, 200, 100);
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, FirstTouchDrivesThePointer) {
  Frames(1);
  // Touch coordinates are fractions of the window.
  Finger(SDL_FINGERDOWN, 7, 30.f / 320.f, 210.f / 240.f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);  // a second finger is ignored
  Frames(1);
  // Lifting the ignored finger must not release the pointer that finger 7 still holds.
  Finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
  Frames(1);
  EXPECT_TRUE(s->backend->GetEngine().GetInput().PointerHeld());
  Finger(SDL_FINGERUP, 7, 30.f / 320.f, 210.f / 240.f);
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(s->backend->GetEngine().GetInput().PointerHeld());
}

TEST_F(SdlInputTest, KeysTextAndFocus) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_w);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The event holds text in a fixed array; the size argument bounds the copy and keeps the
  // terminator.
  SDL_strlcpy(t.text.text, "你好", sizeof(t.text.text));
  Push(t);
  Frames(1);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(ws, 1);
  EXPECT_EQ(text, "你好");
  // GetKey reports the held state, which lasts until the key-up event, unlike the one-frame
  // GetKeyDown counted above.
  EXPECT_TRUE(s->backend->GetEngine().GetInput().GetKey(engine::Key::Escape));
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(s->backend->GetEngine().GetInput().GetKey(engine::Key::Escape));

  std::vector<bool> heard;
  s->backend->GetEngine().onFocusChanged.AddListener([&](bool f) { heard.push_back(f); });
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(w);
  Frames(1);
  EXPECT_FALSE(s->backend->GetEngine().Focused());
  w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(w);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(SdlInputTest, QuitEventEndsTheLoop) {
  SDL_Event q{};
  q.type = SDL_QUIT;
  // Queued before Run, which keeps this thread until the loop ends.
  Push(q);
  EXPECT_EQ(s->backend->Run(100), 1);
  EXPECT_TRUE(s->backend->GetEngine().QuitRequested());
}

TEST(SdlKeysTest, MapsKeysTheGameReads) {
  using engine::Key;
  // Several SDL keys may share one engine key, as Back does with Escape and keypad Enter with
  // Return; a key without a mapping gives Unknown.
  const std::pair<SDL_Keycode, Key> table[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_a, Key::A},
      {SDLK_d, Key::D},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Num0},
      {SDLK_KP_5, Key::Num5},
      {SDLK_F12, Key::F12},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_CAPSLOCK, Key::Unknown},
  };
  for (auto [sdl, key] : table) EXPECT_EQ(engine::sdl::KeyFromSdlKeycode(sdl), key) << SDL_GetKeyName(sdl);
}

}  // namespace
