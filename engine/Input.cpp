/*
 * Turns fed pointer, key and joystick events into state that can be read during a frame, and maps
 * keys to names and back. Held flags last until the release, while pressed, released and text data
 * last until EndFrame, which therefore has to run after the frame's readers.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
struct Named {
  std::string_view name;
  Key key;
};
// Order matters to KeyName, which returns the first match: "enter" parses to Key::Return, but that
// key is named "return".
constexpr Named kNames[] = {
    {"escape", Key::Escape}, {"return", Key::Return}, {"enter", Key::Return},  {"backspace", Key::Backspace},
    {"tab", Key::Tab},       {"space", Key::Space},   {"delete", Key::Delete}, {"left", Key::Left},
    {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},     {"home", Key::Home},
    {"end", Key::End},
};
}  // namespace

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (auto& n : kNames)
    if (n.name == lower) return n.key;
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return Key(int(Key::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return Key(int(Key::Num0) + (lower[0] - '0'));
  // A lone "f" was already taken as a letter. For "f12" n goes 1, then 12, giving F1 + 11; "f0"
  // and "f13" fall through to Unknown.
  if (lower.size() >= 2 && lower[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return Key::Unknown;
      n = n * 10 + (lower[i] - '0');
    }
    if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
  }
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  // Static, because the returned view points into this string after the call ends.
  static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  static const std::string digits = "0123456789";
  static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
  for (auto& n : kNames)
    if (n.key == key) return n.name;
  int k = int(key);
  if (k >= int(Key::A) && k <= int(Key::Z)) return std::string_view(letters).substr(size_t(k - int(Key::A)), 1);
  if (k >= int(Key::Num0) && k <= int(Key::Num9)) return std::string_view(digits).substr(size_t(k - int(Key::Num0)), 1);
  if (k >= int(Key::F1) && k <= int(Key::F12)) return fkeys[k - int(Key::F1)];
  return "unknown";
}

void Input::FeedPointerButton(bool down, Vec2 screen) {
  pointer_ = screen;
  // A repeated press while held moves the pointer but keeps pressPos_. A press and release within
  // one frame leave both edge flags set and the held flag off.
  if (down && !pointerHeld_) {
    pointerPressed_ = true;
    pointerHeld_ = true;
    pressPos_ = screen;
  } else if (!down && pointerHeld_) {
    pointerReleased_ = true;
    pointerHeld_ = false;
  }
}

void Input::FeedKey(Key key, bool down) {
  size_t i = Index(key);
  if (down && !keyHeld_[i]) {
    keyDown_[i] = true;
    keyHeld_[i] = true;
  } else if (!down && keyHeld_[i]) {
    keyUp_[i] = true;
    keyHeld_[i] = false;
  }
}

void Input::FeedJoystick(Vec2 v) {
  // NaN is caught first, since std::clamp would pass it through: its comparisons with the bounds
  // are false.
  auto c = [](float f) { return std::isnan(f) ? 0.f : std::clamp(f, -1.f, 1.f); };
  joystick_ = {c(v.x), c(v.y)};
}

void Input::EndFrame() {
  pointerPressed_ = pointerReleased_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  text_.clear();
}

}  // namespace engine
