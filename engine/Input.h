#pragma once
// Input state of the current frame. Backends feed it before the frame runs; the engine clears
// the per-frame edges after it. The pointer is the mouse or the first touch. Screen points have
// their origin at the bottom-left corner.
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class Key : uint16_t {
  Unknown = 0,
  Escape,  // also the phone's back key
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// "escape", "return"/"enter", "backspace", "a", "5", "f1", ...; Unknown for anything else.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
 public:
  bool PointerDown() const { return pointerPressed_; }  // went down this frame
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerReleased_; }  // went up this frame
  Vec2 PointerPosition() const { return pointer_; }
  Vec2 PointerPressPosition() const { return pressPos_; }

  bool GetKeyDown(Key k) const { return keyDown_[Index(k)]; }
  bool GetKey(Key k) const { return keyHeld_[Index(k)]; }
  bool GetKeyUp(Key k) const { return keyUp_[Index(k)]; }
  // UTF-8 text typed this frame.
  const std::string& TextThisFrame() const { return text_; }
  // On-screen joystick, each axis in [-1, 1].
  Vec2 Joystick() const { return joystick_; }

  // Backend feed.
  void FeedPointerMove(Vec2 screen) { pointer_ = screen; }
  void FeedPointerButton(bool down, Vec2 screen);
  void FeedKey(Key key, bool down);
  void FeedText(std::string_view utf8) { text_.append(utf8); }
  void FeedJoystick(Vec2 value);
  // Clears the edges of this frame (held keys and the pointer stay).
  void EndFrame();

 private:
  static size_t Index(Key k) { return size_t(k) < size_t(Key::Count) ? size_t(k) : 0; }
  Vec2 pointer_{}, pressPos_{}, joystick_{};
  bool pointerPressed_ = false, pointerHeld_ = false, pointerReleased_ = false;
  std::array<bool, size_t(Key::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
  std::string text_;
};

}  // namespace engine
