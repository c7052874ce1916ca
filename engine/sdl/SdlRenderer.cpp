/*
 * Turns a draw list into batches of textured, coloured triangles and hands them to SDL. Submit
 * clears the target and sends each command to an image, text or mesh routine. Each routine calls
 * SetState before adding vertices, because vertices join whichever batch is open, and a new
 * texture or clip flushes the old batch first. Positions arrive with y pointing up and are flipped
 * where vertices and clips are made. Sprite and text textures live in caches that last across
 * frames, and the text cache is trimmed after the last batch has gone out.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/FileSource.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/sdl/UiFont.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::sdl {
namespace {

// NaN becomes 0 and other values are clamped before scaling, so 0.5 gives 128 and 1.7 gives 255.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f) * 255.f)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// fmod keeps the sign of its first argument; adding m brings the result into the range from 0 up
// to m, so -135 modulo 90 is 45.
float PMod(float a, float m) {
  float r = std::fmod(a, m);
  return r < 0 ? r + m : r;
}
// True for positive scaling and translation alone; DrawText divides by a and d when this holds.
bool AxisAligned(const Affine2& t) { return t.b == 0 && t.c == 0 && t.a > 0 && t.d > 0; }

}  // namespace

size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= size_t(k.font) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= size_t(k.pixelSize) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, UiFont& font) : renderer_(renderer), font_(font) {
  // Flush passes the Vertex array to SDL by reinterpret_cast, so both layouts must match.
  static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
  static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
  static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
  // Geometry without a texture blends by the renderer's draw mode; textures have their own mode,
  // set when they are created.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { ClearCaches(); }

// Must run while the SDL renderer is still alive, and between frames, since an open batch or a
// returned entry would keep pointing at destroyed textures. It also forgets failed loads, so those
// files are tried again.
void SdlRenderer::ClearCaches() {
  for (auto& [k, e] : textCache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  textCache_.clear();
  for (auto& [k, e] : spriteCache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  spriteCache_.clear();
}

void SdlRenderer::Submit(const DrawList& list, Vec2 screenSize) {
  ++frame_;
  stats_ = {};
  screen_ = screenSize;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
  SDL_RenderClear(renderer_);
  // The clip was just reset and the batch fields describe the last frame, so the first SetState
  // must not take its early return.
  stateSet_ = false;
  for (const DrawCommand& c : list.commands) {
    // SetState widens a clip to at least one pixel, so an empty clip has to be dropped here or it
    // would let a pixel through.
    if (c.clipped && (c.clip.width <= 0 || c.clip.height <= 0)) continue;
    if (c.color.a <= 0 && c.kind != DrawKind::Mesh) continue;
    switch (c.kind) {
      case DrawKind::Image: DrawImage(c); break;
      case DrawKind::Text: DrawText(c); break;
      case DrawKind::Mesh: DrawMesh(c); break;
    }
  }
  // The last batch must go out while its own clip is still set.
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);

  // Lines used in this frame are kept even above the limit. With a limit of 2048, 2100 entries and
  // 30 of them unused this frame, the 30 go and 2070 stay; with 80 unused, the 52 oldest go.
  if (textCache_.size() > textLimit_) {
    std::vector<std::pair<uint64_t, const TextKey*>> old;
    for (auto& [k, e] : textCache_)
      if (e.lastUsed < frame_) old.emplace_back(e.lastUsed, &k);
    std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
    size_t drop = std::min(old.size(), textCache_.size() - textLimit_);
    std::vector<TextKey> keys;
    for (size_t i = 0; i < drop; ++i) keys.push_back(*old[i].second);
    for (auto& k : keys) {
      auto it = textCache_.find(k);
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      textCache_.erase(it);
    }
  }
}

// ---- batching ----

void SdlRenderer::SetState(SDL_Texture* texture, bool clipped, const Rect& clip) {
  // The clip rectangle matters only when clipping is on, so unclipped commands with different
  // leftovers in it still share a batch.
  if (stateSet_ && texture == batchTexture_ && clipped == batchClipped_ && (!clipped || clip == batchClip_)) return;
  // Pending triangles must be drawn before the fields and SDL's clip change, because Flush uses
  // both.
  Flush();
  stateSet_ = true;
  batchTexture_ = texture;
  batchClipped_ = clipped;
  batchClip_ = clip;
  if (clipped) {
    // Clamped to a little beyond the screen, so odd rectangles stay in int range.
    auto px = [&](float v, float limit) { return int(std::clamp(std::isnan(v) ? 0.f : v, -1.f, limit + 1.f)); };
    // Edges round outwards and y flips to SDL's top-left origin. On a screen 720 high, a clip from
    // y 100.5 to 150.5 covers rows 569 up to 620.
    int x0 = px(std::floor(clip.x), screen_.x), x1 = px(std::ceil(clip.xMax()), screen_.x);
    int y0 = px(std::floor(screen_.y - clip.yMax()), screen_.y), y1 = px(std::ceil(screen_.y - clip.y), screen_.y);
    // A clip wholly off screen collapses to one pixel at -1 or just past the far limit, which is
    // still outside, so nothing shows.
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

// Empties the vertex lists but keeps the batch state, so later vertices with the same texture and
// clip need no new setup.
void SdlRenderer::Flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                     int(vertices_.size()), indices_.data(), int(indices_.size()));
  ++stats_.geometryCalls;
  stats_.triangles += int(indices_.size() / 3);
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::AddVertex(const DrawCommand& c, Vec2 local, Color color, float u, float v) {
  // The transform runs in the engine's y-up space, and the flip comes last.
  Vec2 p = c.toScreen.Apply(local);
  vertices_.push_back({p.x, screen_.y - p.y, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a), u, v});
}

void SdlRenderer::AddQuad(const DrawCommand& c, Rect q, float u0, float v0, float u1, float v1, Color color) {
  // Sliced images rely on this: a border of zero gives parts without area, which add nothing.
  if (q.width <= 0 || q.height <= 0) return;
  int base = int(vertices_.size());
  // Local y points up, texture v points down: v0 is the bottom edge, v1 the top. The order
  // top-left, top-right, bottom-right, bottom-left lets SDL's software renderer blit an
  // axis-aligned quad as a rectangle instead of two triangles (several times faster).
  AddVertex(c, {q.x, q.yMax()}, color, u0, v1);
  AddVertex(c, {q.xMax(), q.yMax()}, color, u1, v1);
  AddVertex(c, {q.xMax(), q.y}, color, u1, v0);
  AddVertex(c, {q.x, q.y}, color, u0, v0);
  // Two triangles share the diagonal from top-left to bottom-right; base offsets them past
  // vertices already in the batch.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// ---- images ----

const SdlRenderer::SpriteEntry* SdlRenderer::SpriteTexture(const Sprite* s, const std::string* file) {
  // Null means there is no file to load. A file that fails to load gives an entry with a null
  // texture instead, and callers must check for both.
  if (!s || s->placeholder || s->file.empty()) return nullptr;
  const std::string& name = file && !file->empty() ? *file : s->file;
  // The cache is keyed by file name, so sprites naming the same file share a texture. A changed
  // file source does not affect entries already here until ClearCaches.
  auto it = spriteCache_.find(name);
  if (it != spriteCache_.end()) return &it->second;
  SpriteEntry e;
  IFileSource* src = source_ ? source_() : nullptr;
  std::optional<std::string> bytes = src ? src->Read(name) : std::nullopt;
  if (bytes) {
    // The stream reads from bytes without copying, so bytes must outlive the decoding; the final 1
    // makes the loader close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    e.texture = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      SDL_QueryTexture(e.texture, nullptr, nullptr, &e.width, &e.height);
      ++stats_.spriteLoads;
    } else {
      log::Warn("cannot decode sprite '{}': {}", name, IMG_GetError());
    }
  } else {
    log::Warn("sprite file '{}' cannot be read", name);
  }
  // Failures are stored too, so a missing file is read and logged once, not every frame. Map
  // entries do not move when the map grows, so the pointer holds until ClearCaches.
  return &spriteCache_.emplace(name, e).first->second;
}

namespace {
// The scale from local units to pixels, for picking the glyph size and the sprite variant.
float PixelScale(const Affine2& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }
}  // namespace

// Needs a non-null sprite. It returns a reference to one of the sprite's own strings, and
// DrawImage compares that address to learn whether the portrait file was picked.
const std::string& SdlRenderer::PickFile(const DrawCommand& c) const {
  const Sprite* s = c.sprite;
  if (!s->portraitFile.empty()) {
    // Width is measured between corners 0 and 3 and height between 0 and 1, on screen, so rotation
    // does not disturb the choice. A portrait match wins over the 2x file.
    float w = std::hypot(c.corners[3].x - c.corners[0].x, c.corners[3].y - c.corners[0].y);
    float h = std::hypot(c.corners[1].x - c.corners[0].x, c.corners[1].y - c.corners[0].y);
    if (h > w) return s->portraitFile;
  }
  if (!s->file2x.empty() && s->width > 0 && s->height > 0) {
    // How many screen pixels one pixel of the 1x picture covers.
    float k = PixelScale(c.toScreen);
    // These types stretch the picture over the rectangle, so the stretch counts as well: 100
    // pixels across 150 units at scale 1 gives 1.5 and picks the 2x file. Sliced and tiled images
    // use the transform's scale alone.
    if (c.imageType == ImageType::Simple || c.imageType == ImageType::Filled)
      k *= std::max(c.localRect.width / float(s->width), c.localRect.height / float(s->height));
    // The small margin keeps rounding near 1 from switching files.
    if (k > 1.05f) return s->file2x;
  }
  return s->file;
}

void SdlRenderer::DrawImage(const DrawCommand& c) {
  // Images wholly off screen cost nothing.
  float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
  for (const Vec2& p : c.corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (x1 < 0 || y1 < 0 || x0 > screen_.x || y0 > screen_.y) return;

  // No sprite gives a plain rectangle in the command's colour; a sprite without a usable texture
  // gives one multiplied by its tint.
  const SpriteEntry* tex = c.sprite ? SpriteTexture(c.sprite, &PickFile(c)) : nullptr;
  bool placeholder = c.sprite && (!tex || !tex->texture);
  SDL_Texture* texture = placeholder || !tex ? nullptr : tex->texture;
  Color color = placeholder ? Mul(c.color, c.sprite->tint) : c.color;
  SetState(texture, c.clipped, c.clip);

  Rect r = c.localRect;
  float sw = c.sprite ? float(c.sprite->width) : 0, sh = c.sprite ? float(c.sprite->height) : 0;
  // The portrait picture has its own size, and the aspect ratio and texture fractions below must
  // use it.
  if (tex && c.sprite && !c.sprite->portraitFile.empty() && &PickFile(c) == &c.sprite->portraitFile)
    sw = float(c.sprite->portraitWidth), sh = float(c.sprite->portraitHeight);
  if (c.preserveAspect && sw > 0 && sh > 0 && r.width > 0 && r.height > 0 &&
      (c.imageType == ImageType::Simple || c.imageType == ImageType::Filled)) {
    float aspect = sw / sh;
    // The rectangle shrinks along its longer side and stays centred: a square picture in 200 by
    // 100 becomes 100 wide, moved right by 50.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }

  ImageType type = c.imageType;
  // Types that need a texture, borders or a partial fill become Simple when they have none, so the
  // cases below can rely on them.
  if (!texture && type == ImageType::Tiled) type = ImageType::Simple;
  if (type == ImageType::Sliced && (!texture || c.sprite->border == SpriteBorder{})) type = ImageType::Simple;
  if (type == ImageType::Filled && c.fillAmount >= 1) type = ImageType::Simple;

  switch (type) {
    // The v arguments are 1 for the bottom edge and 0 for the top, as texture rows run downwards.
    case ImageType::Simple: AddQuad(c, r, 0, 1, 1, 0, color); break;
    case ImageType::Sliced: {
      const SpriteBorder& b = c.sprite->border;
      // Borders are in pixels of the 1x picture, whichever variant is drawn.
      float tw = sw, th = sh;
      float l = b.left, rt = b.right, bo = b.bottom, tp = b.top;
      // Borders shrink together when the rectangle is smaller than they are.
      if (l + rt > r.width && l + rt > 0) {
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
      }
      if (bo + tp > r.height && bo + tp > 0) {
        float k = r.height / (bo + tp);
        bo *= k;
        tp *= k;
      }
      float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
      float ys[4] = {r.y, r.y + bo, r.yMax() - tp, r.yMax()};
      // On an unrotated image the nine parts meet on whole screen pixels: SDL draws each as a
      // rectangle, and fractional edges would leave a gap or a doubled line between them.
      const Affine2& m = c.toScreen;
      if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a) > 1e-6f && std::fabs(m.d) > 1e-6f) {
        // Each edge is rounded in screen space and mapped back: at scale 1.5 with no offset, 11
        // lands on 16.5, rounds to 17 and becomes 11.33. Neighbouring parts read the same array
        // entry, so they still meet.
        for (float& x : xs) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
        for (float& y : ys) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
      }
      // The unshrunk borders are used here, so a squeezed border still shows its whole strip of
      // the picture. Fractions also hold for the 2x file: 10 of 100 pixels is 0.1 in either.
      float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
      float vs[4] = {1, 1 - b.bottom / th, b.top / th, 0};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          AddQuad(c, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j], us[i + 1], vs[j + 1], color);
      break;
    }
    case ImageType::Tiled: {
      float tw = sw, th = sh;
      // A size of zero would keep the loops from advancing, and a huge tile count would flood the
      // batch. Tiles of 10 by 10 over 1000 by 1000 would make 10000, so one stretched quad is
      // drawn instead.
      if (tw <= 0 || th <= 0 || (r.width / tw) * (r.height / th) > 4096) {
        AddQuad(c, r, 0, 1, 1, 0, color);
        break;
      }
      // Tiles start at the bottom-left and the last ones are cut, not squeezed: 64-wide tiles
      // across 150 give 64, 64 and 22, the last with u ending at 22/64. The tolerance avoids a
      // sliver from float rounding.
      for (float y = r.y; y < r.yMax() - 1e-3f; y += th) {
        float h = std::min(th, r.yMax() - y);
        for (float x = r.x; x < r.xMax() - 1e-3f; x += tw) {
          float w = std::min(tw, r.xMax() - x);
          AddQuad(c, {x, y, w, h}, 0, 1, w / tw, 1 - h / th, color);
        }
      }
      break;
    }
    case ImageType::Filled: {
      float amt = Clamp01(c.fillAmount);
      if (amt <= 0) break;
      if (c.fillMethod == FillMethod::Horizontal) {
        // The texture range is cut with the rectangle, so the picture is uncovered and not
        // stretched: a quarter from the right shows u from 0.75 to 1.
        float w = r.width * amt;
        if (c.fillOrigin == FillOrigin::Right)
          AddQuad(c, {r.xMax() - w, r.y, w, r.height}, 1 - amt, 1, 1, 0, color);
        else
          AddQuad(c, {r.x, r.y, w, r.height}, 0, 1, amt, 0, color);
      } else if (c.fillMethod == FillMethod::Vertical) {
        float h = r.height * amt;
        if (c.fillOrigin == FillOrigin::Top)
          AddQuad(c, {r.x, r.yMax() - h, r.width, h}, 0, amt, 1, 0, color);
        else
          AddQuad(c, {r.x, r.y, r.width, h}, 0, 1, 1, 1 - amt, color);
      } else {
        // Radial 360: a fan from the centre to the rectangle's edge, from the start side, through
        // every corner the sweep passes.
        static const float startDeg[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        // The mask keeps the index inside the table.
        float start = startDeg[int(c.fillOrigin) & 3];
        float dir = c.fillClockwise ? -1.f : 1.f;
        float sweep = amt * 360.f;
        Vec2 centre = r.Center();
        auto edge = [&](float deg, Vec2& local, float& u, float& v) {
          float rad = deg * 3.14159265358979f / 180.f;
          float cx = std::cos(rad), cy = std::sin(rad);
          // Dividing by the larger component pushes the direction out to the edge of a square,
          // which is then stretched to the rectangle. Corners therefore sit at 45 degrees plus
          // multiples of 90 whatever the aspect ratio.
          float m = std::max(std::fabs(cx), std::fabs(cy));
          float px = cx / m, py = cy / m;
          local = {centre.x + px * r.width * 0.5f, centre.y + py * r.height * 0.5f};
          u = 0.5f + px * 0.5f;
          v = 0.5f - py * 0.5f;
        };
        std::vector<float> offsets{0};
        // Distance from the start to the first corner in the sweep's direction. From the bottom,
        // clockwise, (45 + 90) * -1 is -135, which wraps to 45; a half fill then has offsets 0,
        // 45, 135 and 180.
        float d = PMod((45.f - start) * dir, 90.f);
        if (d < 1e-4f) d = 90;
        for (; d < sweep - 1e-4f; d += 90) offsets.push_back(d);
        offsets.push_back(sweep);
        int base = int(vertices_.size());
        AddVertex(c, centre, color, 0.5f, 0.5f);
        for (float off : offsets) {
          Vec2 p;
          float u, v;
          edge(start + dir * off, p, u, v);
          AddVertex(c, p, color, u, v);
        }
        // The centre is vertex base and the edge points follow it, so four offsets make three
        // triangles.
        for (size_t i = 1; i + 1 < offsets.size() + 1; ++i) {
          indices_.push_back(base);
          indices_.push_back(base + int(i));
          indices_.push_back(base + int(i) + 1);
        }
      }
      break;
    }
  }
  if (placeholder) {
    // A path is added for each drawn command, so a sprite used twice appears twice.
    stats_.placeholders.push_back(c.sprite->path);
    DrawPlaceholder(c, *c.sprite);
  }
}

void SdlRenderer::DrawPlaceholder(const DrawCommand& c, const Sprite& s) {
  Rect r = c.localRect;
  if (s.shortName.empty() || r.width < 8 || r.height < 8) return;
  Color ink{0.1f, 0.1f, 0.12f, c.color.a * 0.85f};
  // The label size follows the tile's height within 8 to 22: a tile 200 high would ask for 44 and
  // gets 22.
  float size = std::clamp(r.height * 0.22f, 8.f, 22.f);
  DrawLabel(c, s.shortName, int(size), r, ink);
}

// ---- text ----

const SdlRenderer::TextEntry* SdlRenderer::LineTexture(std::string_view text, int pixelSize) {
  // The key owns a copy of the text, which also gives the NUL-terminated string that SDL_ttf needs
  // below.
  TextKey key{std::string(text), font_.Id(), pixelSize};
  auto it = textCache_.find(key);
  if (it != textCache_.end()) {
    it->second.lastUsed = frame_;
    ++stats_.textCacheHits;
    return it->second.texture ? &it->second : nullptr;
  }
  TextEntry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = font_.At(pixelSize)) {
    // Rendered in white so that the vertex colour can tint it to the exact text colour.
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surf) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      e.width = surf->w;
      e.height = surf->h;
      SDL_FreeSurface(surf);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
  }
  ++stats_.textRenders;
  // A failed render is stored with a null texture, so it is not attempted again while the entry
  // stays cached.
  auto& stored = textCache_.emplace(std::move(key), e).first->second;
  return stored.texture ? &stored : nullptr;
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  if (!c.textLayout || !font_.Valid() || c.text.empty()) return;
  const TextLayoutResult& lay = *c.textLayout;
  float scale = PixelScale(c.toScreen);
  float size = float(c.fontSize) * scale;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(size >= 0.5f) || !(scale > 0)) return;
  int px = int(std::lround(std::min(size, 512.f)));
  Rect r = c.localRect;
  // The alignment is read as row times 3 plus column, counted from the top-left: 4 gives row 1 and
  // column 1, the middle.
  int row = int(c.alignment) / 3, col = int(c.alignment) % 3;
  float total = lay.lineHeight * float(lay.lines.size());
  // The top edge of the first line. For a rectangle from 0 to 100 and two lines of 20, it is 100
  // for the top row, 70 for the middle and 40 for the bottom.
  float top = row == 0 ? r.yMax() : row == 1 ? r.y + r.height * 0.5f + total * 0.5f : r.y + total;
  bool snap = AxisAligned(c.toScreen);
  for (size_t i = 0; i < lay.lines.size(); ++i) {
    const TextLine& line = lay.lines[i];
    if (line.end <= line.begin || line.end > c.text.size()) continue;
    // Trailing spaces and carriage returns would shift centred and right-aligned lines, and would
    // split the cache between lines that look alike.
    std::string_view s = c.text.substr(line.begin, line.end - line.begin);
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    if (s.empty()) continue;
    const TextEntry* e = LineTexture(s, px);
    if (!e) continue;
    // The texture is in pixels; dividing by the scale gives local units, which the transform turns
    // back into the same pixel size.
    float w = float(e->width) / scale, h = float(e->height) / scale;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    float lineTop = top - lay.lineHeight * float(i);
    // The texture's height can differ from the line height, so it is centred within the line.
    float y = lineTop - (lay.lineHeight - h) * 0.5f - h;
    if (snap) {
      // Whole pixels keep glyphs crisp.
      Vec2 p = c.toScreen.Apply({x, y + h});
      // The correction is measured in pixels and divided by the scale: 10.3 at scale 2 moves x by
      // -0.15.
      x += (std::round(p.x) - p.x) / c.toScreen.a;
      y += (std::round(p.y) - p.y) / c.toScreen.d;
    }
    SetState(e->texture, c.clipped, c.clip);
    AddQuad(c, {x, y, w, h}, 0, 1, 1, 0, c.color);
  }
}

void SdlRenderer::DrawLabel(const DrawCommand& c, std::string_view text, int fontSize, Rect area, Color color) {
  float width = 0;
  size_t pos = 0;
  while (pos < text.size()) width += font_.Advance(utf8::Next(text, pos), fontSize);
  // Text wider than 90% of the area shrinks in proportion, but not below 6: width 200 at size 20
  // in an area of 100 gives 9.
  if (width > area.width * 0.9f && width > 0) fontSize = std::max(6, int(float(fontSize) * area.width * 0.9f / width));
  TextLayoutResult lay;
  lay.lineHeight = font_.LineHeight(fontSize);
  lay.lines.push_back({0, uint32_t(text.size()), width});
  DrawCommand t = c;
  t.kind = DrawKind::Text;
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = TextAnchor::MiddleCenter;
  // Pointing at a local is fine because DrawText turns the layout into vertices before returning.
  t.textLayout = &lay;
  t.localRect = area;
  t.color = color;
  DrawText(t);
}

// ---- meshes ----

void SdlRenderer::DrawMesh(const DrawCommand& c) {
  if (!c.mesh || c.mesh->indices.empty()) return;
  // A mesh whose texture is absent or failed to load draws with its vertex colours alone, and is
  // not listed among the placeholders.
  const SpriteEntry* tex = SpriteTexture(c.meshTexture);
  SetState(tex ? tex->texture : nullptr, c.clipped, c.clip);
  int base = int(vertices_.size());
  // Mesh v runs upwards, unlike the texture's rows, hence 1 - v.
  for (const MeshVertex& v : c.mesh->vertices) AddVertex(c, v.position, Mul(v.color, c.color), v.uv.x, 1 - v.uv.y);
  for (uint32_t i : c.mesh->indices) {
    // An index past the mesh's own vertices could reach outside the batch. Undoing removes what
    // this mesh added; indices below base belong to earlier commands in the same batch and stay.
    if (i >= c.mesh->vertices.size()) {
      // A broken mesh draws nothing.
      vertices_.resize(size_t(base));
      while (!indices_.empty() && indices_.back() >= base) indices_.pop_back();
      return;
    }
    indices_.push_back(base + int(i));
  }
}

}  // namespace engine::sdl
