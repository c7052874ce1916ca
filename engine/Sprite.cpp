/*
 * Builds tinted placeholder sprites, and reads image sizes and slicing borders straight from file
 * bytes without decoding pixels. The two readers walk the PNG or JPEG structure themselves, check
 * lengths before they move on, and return false when the bytes don't fit. Neither keeps any state.
 */
#include "engine/Sprite.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

std::shared_ptr<Sprite> Sprite::Placeholder(std::string_view path) {
  auto s = std::make_shared<Sprite>();
  s->path = std::string(path);
  s->width = 64;
  s->height = 64;
  s->placeholder = true;
  auto slash = path.rfind('/');
  s->shortName = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // FNV-1a of the path picks a stable, mid-bright tint.
  uint32_t h = 2166136261u;
  // The unsigned char keeps bytes above 127 from being sign-extended, so the tint is the same on
  // each platform.
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  // Maps a byte to 0.35..0.85, so no channel is fully dark or fully bright.
  auto ch = [](uint32_t v) { return 0.35f + float(v & 0xFF) / 255.f * 0.5f; };
  s->tint = {ch(h), ch(h >> 8), ch(h >> 16), 1};
  return s;
}

bool ReadImageSize(std::string_view b, int& width, int& height) {
  auto u8 = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[i])); };
  // IHDR is the first PNG chunk, with width and height as big-endian numbers at bytes 16 and 20;
  // the 24-byte minimum covers both.
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR") {
    width = int((u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19));
    height = int((u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23));
    // A size with its top bit set turns negative as an int and is rejected here.
    return width > 0 && height > 0;
  }
  if (b.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
    size_t i = 2;
    while (i + 9 < b.size()) {
      if (u8(i) != 0xFF) return false;
      uint32_t marker = u8(i + 1);
      uint32_t len = (u8(i + 2) << 8) | u8(i + 3);
      // These are the JPEG frame headers, which store height before width. C4, C8 and CC lie in
      // the same range but are not frame headers.
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        height = int((u8(i + 5) << 8) | u8(i + 6));
        width = int((u8(i + 7) << 8) | u8(i + 8));
        return width > 0 && height > 0;
      }
      // The length counts its own two bytes but not the marker, so a segment of length 16 advances
      // by 18.
      if (len < 2) return false;
      i += 2 + len;
    }
  }
  return false;
}

bool ReadSliceBorder(std::string_view b, SpriteBorder& border) {
  auto u32 = [&](size_t i) {
    return (uint32_t(static_cast<unsigned char>(b[i])) << 24) | (uint32_t(static_cast<unsigned char>(b[i + 1])) << 16) |
           (uint32_t(static_cast<unsigned char>(b[i + 2])) << 8) | uint32_t(static_cast<unsigned char>(b[i + 3]));
  };
  if (b.size() < 8 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return false;
  // The explicit length of 15 keeps the zero byte that separates keyword from text in a tEXt
  // chunk.
  static constexpr std::string_view kKey("ruincity.slice\0", 15);
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t size = u32(at);
    // The 12 bytes are length, type and checksum. Comparing with what remains avoids overflow, and
    // the loop condition keeps the subtraction from going below zero.
    if (size > b.size() - at - 12) return false;
    const std::string_view type = b.substr(at + 4, 4);
    if (type == "IDAT" || type == "IEND") return false;  // the chunk comes before the pixels
    const std::string_view data = b.substr(at + 8, size);
    if (type == "tEXt" && data.substr(0, kKey.size()) == kKey) {
      const std::string text(data.substr(kKey.size()));
      float v[4];
      char extra = 0;
      // The trailing %c catches extra text: "8 8 8 8" gives 4, while "8 8 8 8 x" gives 5 and is
      // refused.
      if (std::sscanf(text.c_str(), "%f %f %f %f %c", &v[0], &v[1], &v[2], &v[3], &extra) != 4) return false;
      for (float x : v)
        if (!(x >= 0 && x <= 4096)) return false;
      // Assigned only after all four numbers pass, so a false result leaves border untouched.
      border = {v[0], v[1], v[2], v[3]};
      return true;
    }
    at += 12 + size;
  }
  return false;
}

}  // namespace engine
