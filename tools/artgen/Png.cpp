/*
 * Writes RGBA pixels as a PNG through zlib, and can first cut a picture's colours down to palette
 * size. The encoder counts distinct colours to choose between palette, RGB and RGBA rows, then
 * filters the rows, deflates them and wraps the result in chunks. Colour reduction is a separate
 * step to run before encoding: it leaves at most 255 visible colours, so that with one transparent
 * entry the palette limit of 256 holds.
 */
#include "tools/artgen/Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <stdexcept>

namespace artgen {

namespace {

// PNG integers are big-endian, so the high byte goes first: 258 is written as 0, 0, 1, 2.
void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(char(v >> 24));
  out.push_back(char(v >> 16));
  out.push_back(char(v >> 8));
  out.push_back(char(v));
}

// The length counts only the data, while the CRC covers the type and the data, which is why those
// two are joined before the checksum. The type must have at least four characters.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, std::uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Picks the neighbour (a left, b above, c upper left) closest to a + b - c. With 10, 20 and 12 the
// estimate is 18, the distances are 8, 2 and 6, and b wins. Ties go to a, then b; decoders use the
// same order, so changing it corrupts the picture.
std::uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

// Filters one row with each of the five filters and keeps the one with the smallest sum of
// absolute values (the usual heuristic); palette rows stay unfiltered.
void FilterRows(const std::vector<std::uint8_t>& raw, std::size_t rowBytes, int rows, int bpp, bool palette,
                std::string& out) {
  // Stands in for the row above the first one, which PNG filters treat as zeros.
  std::vector<std::uint8_t> zero(rowBytes, 0);
  std::array<std::vector<std::uint8_t>, 5> cand;
  for (auto& c : cand) c.resize(rowBytes);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* cur = &raw[std::size_t(y) * rowBytes];
    const std::uint8_t* prev = y > 0 ? &raw[std::size_t(y - 1) * rowBytes] : zero.data();
    if (palette) {
      out.push_back(0);
      out.append(reinterpret_cast<const char*>(cur), rowBytes);
      continue;
    }
    std::uint64_t best = ~0ull;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
      std::uint64_t sum = 0;
      for (std::size_t i = 0; i < rowBytes; ++i) {
        // Steps back a whole pixel, not one byte, so each channel is predicted from the same
        // channel. Left of the first pixel the neighbours count as 0.
        int a = i >= std::size_t(bpp) ? cur[i - bpp] : 0;
        int b = prev[i];
        int c = i >= std::size_t(bpp) ? prev[i - bpp] : 0;
        std::uint8_t v = cur[i];
        switch (f) {
          case 1: v = std::uint8_t(v - a); break;
          case 2: v = std::uint8_t(v - b); break;
          case 3: v = std::uint8_t(v - ((a + b) >> 1)); break;
          case 4: v = std::uint8_t(v - Paeth(a, b, c)); break;
          default: break;
        }
        cand[f][i] = v;
        // Residuals wrap modulo 256 and are weighed as signed bytes: 250 means -6 and adds 6.
        sum += v < 128 ? v : 256 - v;
      }
      // The strict comparison gives a tie to the lower filter number, which keeps the output
      // repeatable.
      if (sum < best) {
        best = sum;
        bestFilter = f;
      }
    }
    out.push_back(char(bestFilter));
    out.append(reinterpret_cast<const char*>(cand[bestFilter].data()), rowBytes);
  }
}

std::string Deflate(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib init");
  // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can take the
  // whole input. The string is cut to the real length afterwards.
  std::string out(deflateBound(&z, uLong(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Tested after deflateEnd, so the stream is released before the exception leaves.
  if (rc != Z_STREAM_END) throw std::runtime_error("zlib deflate");
  return out;
}

}  // namespace

Pixels ReduceColours(const Pixels& image) {
  struct Colour {
    std::uint32_t key;
    std::uint8_t c[4];
    std::uint64_t count;
  };
  const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
  auto keyOf = [](const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  };
  // The histogram: every visible pixel's colour, sorted, then counted.
  std::vector<std::uint32_t> keys;
  keys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    if (p[3] != 0) keys.push_back(keyOf(p));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<Colour> colours;
  // Equal keys lie next to each other after the sort, so each run from i to j becomes one colour
  // with its pixel count: keys 5, 5, 9 give counts 2 and 1.
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    const std::uint32_t k = keys[i];
    colours.push_back({k,
                       {std::uint8_t(k >> 24), std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k)},
                       std::uint64_t(j - i)});
    i = j;
  }
  // Transparent pixels were left out of the count and need one palette entry of their own, hence
  // 255 and not 256.
  if (colours.size() <= 255) return image;
  // Boxes are ranges of `colours`; the one to split next is the one with the widest spread
  // (alpha counts double: soft edges show banding first) weighted by its pixels.
  struct Box {
    std::size_t begin, end;
    int channel = 0;
    double score = 0;
  };
  auto measure = [&](Box& b) {
    int best = -1;
    std::uint64_t pixels = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) pixels += colours[i].count;
    for (int ch = 0; ch < 4; ++ch) {
      int lo = 255, hi = 0;
      for (std::size_t i = b.begin; i < b.end; ++i) {
        lo = std::min<int>(lo, colours[i].c[ch]);
        hi = std::max<int>(hi, colours[i].c[ch]);
      }
      const int range = (hi - lo) * (ch == 3 ? 2 : 1);
      if (range > best) best = range, b.channel = ch;
    }
    // A box of one colour cannot be split and scores 0. The square root keeps large flat areas
    // from taking all the splits: a spread of 40 over 100 pixels scores 400, a spread of 10 over
    // 10,000 pixels scores 1000.
    b.score = b.end - b.begin < 2 ? 0 : double(best) * std::sqrt(double(pixels));
  };
  std::vector<Box> boxes{{0, colours.size()}};
  measure(boxes[0]);
  while (boxes.size() < 255) {
    std::size_t pick = boxes.size();
    double bestScore = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b)
      if (boxes[b].score > bestScore) bestScore = boxes[b].score, pick = b;
    if (pick == boxes.size()) break;
    // A copy, because boxes[pick] is overwritten below while the old end is still needed.
    const Box box = boxes[pick];
    const int ch = box.channel;
    // Reorders only this box's range, so the other boxes stay valid. Breaking ties by key gives
    // one fixed order, which std::sort does not promise for equal elements.
    std::sort(
        colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
        [ch](const Colour& a, const Colour& b) { return a.c[ch] != b.c[ch] ? a.c[ch] < b.c[ch] : a.key < b.key; });
    std::uint64_t total = 0, half = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    // Finds the weighted median. Counts 1, 1, 6, 2 total 10: the running sum reaches half at the
    // third colour, so mid becomes 3 and the halves hold three colours and one. The clamp keeps
    // both halves non-empty even when the last colour outweighs the rest.
    std::size_t mid = box.begin;
    while (mid < box.end - 1 && (half += colours[mid].count) * 2 < total) ++mid;
    mid = std::clamp(mid + 1, box.begin + 1, box.end - 1);
    boxes[pick] = {box.begin, mid};
    measure(boxes[pick]);
    boxes.push_back({mid, box.end});
    measure(boxes.back());
  }
  // Each colour becomes its box's weighted mean; lookups by binary search over the keys.
  std::vector<std::pair<std::uint32_t, std::array<std::uint8_t, 4>>> mapped;
  mapped.reserve(colours.size());
  for (const Box& b : boxes) {
    double sum[4] = {0, 0, 0, 0};
    double n = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      for (int c = 0; c < 4; ++c) sum[c] += double(colours[i].c[c]) * double(colours[i].count);
      n += double(colours[i].count);
    }
    std::array<std::uint8_t, 4> mean;
    for (int c = 0; c < 4; ++c) mean[c] = std::uint8_t(std::clamp(std::lround(sum[c] / n), 0L, 255L));
    for (std::size_t i = b.begin; i < b.end; ++i) mapped.push_back({colours[i].key, mean});
  }
  // The splits have shuffled the colours, so the keys must be sorted again for the binary search
  // below.
  std::sort(mapped.begin(), mapped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Pixels out = image;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = &out.rgba[i * 4];
    if (p[3] == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    const std::uint32_t k = keyOf(p);
    auto it =
        std::lower_bound(mapped.begin(), mapped.end(), k, [](const auto& m, std::uint32_t v) { return m.first < v; });
    // The search result needs no check for a miss: each visible pixel's key went into the
    // histogram and so into mapped.
    std::copy(it->second.begin(), it->second.end(), p);
  }
  return out;
}

std::string EncodePng(const Pixels& image, const PngText& text) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    throw std::runtime_error("EncodePng: bad image size");
  const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
  bool opaque = true;
  std::map<std::uint32_t, int> index;  // colour -> first-seen order
  std::vector<std::uint32_t> order;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    opaque = opaque && p[3] == 255;
    std::uint32_t key = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    if (p[3] == 0) key = 0;  // every transparent pixel is the same
    // Stops collecting at the 257th colour, which is enough to rule out a palette. The loop still
    // goes on, since opaque depends on every pixel.
    if (order.size() <= 256 && index.emplace(key, int(order.size())).second) order.push_back(key);
  }
  const bool palette = order.size() <= 256;
  const int channels = palette ? 1 : opaque ? 3 : 4;
  const std::size_t rowBytes = std::size_t(image.width) * std::size_t(channels);
  std::vector<std::uint8_t> raw(rowBytes * std::size_t(image.height));
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    std::uint8_t* q = &raw[i * std::size_t(channels)];
    if (palette) {
      std::uint32_t key = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
      if (p[3] == 0) key = 0;
      // The index is the colour's place in order, and PLTE is written in that same order below.
      q[0] = std::uint8_t(index[key]);
    } else {
      for (int c = 0; c < channels; ++c) q[c] = p[c];
    }
  }
  std::string filtered;
  filtered.reserve(raw.size() + std::size_t(image.height));
  FilterRows(raw, rowBytes, image.height, channels, palette, filtered);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  PutU32(ihdr, std::uint32_t(image.width));
  PutU32(ihdr, std::uint32_t(image.height));
  ihdr.push_back(8);                                   // bit depth
  ihdr.push_back(char(palette ? 3 : opaque ? 2 : 6));  // colour type
  ihdr.append(3, '\0');                                // deflate, adaptive filters, no interlace
  Chunk(png, "IHDR", ihdr);
  // A zero byte parts keyword from value, so the keyword itself must not contain one.
  for (const auto& [key, value] : text) Chunk(png, "tEXt", key + std::string(1, '\0') + value);
  if (palette) {
    std::string plte, trns;
    bool anyAlpha = false;
    for (std::uint32_t c : order) {
      plte.push_back(char(c >> 24));
      plte.push_back(char(c >> 16));
      plte.push_back(char(c >> 8));
      trns.push_back(char(c & 0xFF));
      anyAlpha = anyAlpha || (c & 0xFF) != 0xFF;
    }
    Chunk(png, "PLTE", plte);
    // PLTE holds no alpha, so it goes into tRNS. Decoders take entries missing from its end as
    // opaque, so trailing 255s can go: alphas 0, 255, 255 shrink to a single 0.
    if (anyAlpha) {
      while (!trns.empty() && std::uint8_t(trns.back()) == 0xFF) trns.pop_back();
      Chunk(png, "tRNS", trns);
    }
  }
  Chunk(png, "IDAT", Deflate(filtered));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace artgen
