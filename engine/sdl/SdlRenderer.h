#pragma once
// Draws the engine's draw list with an SDL renderer (hardware in the window, software offscreen).
// Every command becomes triangles for SDL_RenderGeometry; consecutive triangles with the same
// texture and clip go out in one call. Images: simple, sliced (nine pieces, borders unscaled),
// tiled, filled (horizontal, vertical, radial 360), tint and alpha through vertex colours; missing
// sprites draw as their placeholder tile with the short name. Texts: one cached texture per line,
// keyed by (string, font, pixel size); the colour is applied when drawing, so an unchanged string
// is never rendered again, whatever its colour or fade. Meshes go through as they are.
#include "engine/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class IFileSource;
}

namespace engine::sdl {

class UiFont;

struct RenderStats {
  int geometryCalls = 0;  // SDL_RenderGeometry calls (batches)
  int triangles = 0;
  int textRenders = 0;  // lines rendered to new textures this frame
  int textCacheHits = 0;
  int spriteLoads = 0;                    // sprite files decoded this frame
  std::vector<std::string> placeholders;  // paths of the missing sprites drawn as stand-in tiles
};

class SdlRenderer : public IRenderer {
 public:
  // `renderer` stays owned by the caller and must outlive this object.
  SdlRenderer(SDL_Renderer* renderer, UiFont& font);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Where sprite files are read from (the engine's resource source; may change at run time).
  void SetFileSource(std::function<IFileSource*()> source) { source_ = std::move(source); }
  // Background the frame is cleared to.
  void SetClearColor(Color c) { clear_ = c; }

  // Clears, draws the list; the caller presents. Screen units are output pixels.
  void Submit(const DrawList& list, Vec2 screenSize) override;

  const RenderStats& LastStats() const { return stats_; }
  size_t TextCacheSize() const { return textCache_.size(); }
  // Upper bound of cached line textures; older unused ones are dropped after a frame.
  void SetTextCacheLimit(size_t entries) { textLimit_ = entries; }
  void ClearCaches();

 private:
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  struct TextKey {
    std::string text;
    int font;
    int pixelSize;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  struct SpriteEntry {
    SDL_Texture* texture = nullptr;  // null: the file is missing or unreadable
    int width = 0, height = 0;
  };

  void DrawImage(const DrawCommand& c);
  void DrawPlaceholder(const DrawCommand& c, const Sprite& s);
  void DrawText(const DrawCommand& c);
  void DrawMesh(const DrawCommand& c);
  void DrawLabel(const DrawCommand& c, std::string_view text, int fontSize, Rect area, Color color);

  // The texture of the sprite's own file, or of `file` (one of its variants) when given.
  const SpriteEntry* SpriteTexture(const Sprite* s, const std::string* file = nullptr);
  // The file of the sprite to draw the command with: a variant when it fits better (Sprite.h).
  const std::string& PickFile(const DrawCommand& c) const;
  const TextEntry* LineTexture(std::string_view text, int pixelSize);

  // Batching.
  void SetState(SDL_Texture* texture, bool clipped, const Rect& clip);
  void AddQuad(const DrawCommand& c, Rect local, float u0, float v0, float u1, float v1, Color color);
  void AddVertex(const DrawCommand& c, Vec2 local, Color color, float u, float v);
  void Flush();

  SDL_Renderer* renderer_;
  UiFont& font_;
  std::function<IFileSource*()> source_;
  Color clear_{0.08f, 0.08f, 0.1f, 1};
  Vec2 screen_{};
  uint64_t frame_ = 0;
  RenderStats stats_;

  std::unordered_map<TextKey, TextEntry, TextKeyHash> textCache_;
  size_t textLimit_ = 2048;
  std::unordered_map<std::string, SpriteEntry> spriteCache_;

  SDL_Texture* batchTexture_ = nullptr;
  bool batchClipped_ = false;
  Rect batchClip_{};
  bool stateSet_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::sdl
