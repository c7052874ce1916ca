#pragma once
// Seam: the renderer receives the frame's draw list (canvases by sorting order, then tree order;
// later commands are drawn above earlier ones) and draws it. All coordinates are screen units with
// the origin at the bottom-left.
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: the start angle.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct MeshVertex {
  Vec2 position;  // local space of the graphic
  Color color;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, three per triangle
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

enum class DrawKind { Image, Text, Mesh };

struct DrawCommand {
  DrawKind kind = DrawKind::Image;
  const Object* source = nullptr;  // the graphic component
  Affine2 toScreen;                // local space of the graphic to screen
  Rect localRect;                  // the graphic's rectangle in its local space
  Vec2 corners[4];                 // screen corners: bottom-left, top-left, top-right, bottom-right
  bool clipped = false;
  Rect clip;    // screen clip rectangle when `clipped`
  Color color;  // colour with canvas-group alpha applied

  // Image.
  const Sprite* sprite = nullptr;  // null: a plain coloured quad
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Text (views stay valid until the frame's draw list is cleared).
  std::string_view text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  const TextLayoutResult* textLayout = nullptr;

  // Mesh.
  const MeshData* mesh = nullptr;
  const Sprite* meshTexture = nullptr;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); }
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Submit(const DrawList& list, Vec2 screenSize) = 0;
};

}  // namespace engine
