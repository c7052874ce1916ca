/*
 * Converts colours between float channels and hex text.
 */
#include "engine/Math.h"

#include <fmt/format.h>

namespace engine {
namespace {
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return {};
  // Alpha stays 1 when only six digits are given.
  float v[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = hexDigit(hex[i * 2]), lo = hexDigit(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) return {};
    // "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
    v[i] = float(hi * 16 + lo) / 255.f;
  }
  return {v[0], v[1], v[2], v[3]};
}

std::string Color::ToHex() const {
  // Rounds, so a channel read by FromHex returns to the same byte even if the product lands just
  // below it.
  auto c = [](float f) { return int(std::lround(Clamp01(f) * 255.f)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c(r), c(g), c(b), c(a));
}

}  // namespace engine
