/*
 * Connects a sprite and its fill settings to drawing, layout and the asset data. Setting a sprite
 * marks the layout dirty, because PreferredSize reports the sprite's pixel size. Draw then copies
 * the current settings into one command, while Bind goes through the setters where a value needs
 * loading or clamping.
 */
#include "engine/Image.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  spritePath_ = sprite_ ? sprite_->path : std::string();
  GetScene().MarkLayoutDirty(gameObject());
}

void Image::SetSpritePath(std::string_view path) {
  if (path.empty()) {
    SetSprite(nullptr);
    return;
  }
  SetSprite(GetEngine().GetResources().Load<Sprite>(path));
  // Must follow SetSprite, which overwrites spritePath_ with the sprite's own path or clears it.
  // The requested path is thus kept for Dump even if the load gives no sprite.
  spritePath_ = std::string(path);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  transform().SetSize({float(sprite_->width), float(sprite_->height)});
}

void Image::Draw(const DrawCommand& base, DrawList& out) {
  // An empty fill adds no command at all; the other image types draw whatever the fill amount is.
  if (type == ImageType::Filled && fillAmount_ <= 0) return;
  DrawCommand& c = out.commands.emplace_back(base);
  c.kind = DrawKind::Image;
  // A borrowed pointer: sprite_ holds this image's share of the ownership, so the sprite must stay
  // alive until the draw list has been used.
  c.sprite = sprite_.get();
  c.imageType = type;
  c.fillMethod = fillMethod;
  c.fillOrigin = fillOrigin;
  c.fillAmount = fillAmount_;
  c.fillClockwise = fillClockwise;
  c.preserveAspect = preserveAspect;
}

float Image::PreferredSize(Axis axis) const {
  if (!sprite_) return 0;
  return axis == Axis::Horizontal ? float(sprite_->width) : float(sprite_->height);
}

void Image::Bind(LayoutBinder& b) {
  Graphic::Bind(b);
  std::string path;
  if (b.Setting("sprite", path)) SetSpritePath(path);
  std::string s;
  if (b.Setting("imageType", s)) {
    if (s == "simple")
      type = ImageType::Simple;
    else if (s == "sliced")
      type = ImageType::Sliced;
    else if (s == "tiled")
      type = ImageType::Tiled;
    else if (s == "filled")
      type = ImageType::Filled;
    else
      b.Fail("image type must be simple, sliced, tiled or filled, not '" + s + "'");
  }
  if (b.Setting("fillMethod", s)) {
    if (s == "horizontal")
      fillMethod = FillMethod::Horizontal;
    else if (s == "vertical")
      fillMethod = FillMethod::Vertical;
    else if (s == "radial360")
      fillMethod = FillMethod::Radial360;
    else
      b.Fail("fillMethod must be horizontal, vertical or radial360, not '" + s + "'");
  }
  if (b.Setting("fillOrigin", s)) {
    if (s == "bottom")
      fillOrigin = FillOrigin::Bottom;
    else if (s == "right")
      fillOrigin = FillOrigin::Right;
    else if (s == "top")
      fillOrigin = FillOrigin::Top;
    else if (s == "left")
      fillOrigin = FillOrigin::Left;
    else
      b.Fail("fillOrigin must be bottom, right, top or left, not '" + s + "'");
  }
  // Read into a local so that SetFillAmount can clamp it: a setting of 1.5 becomes 1.
  float f = fillAmount_;
  if (b.Setting("fillAmount", f)) SetFillAmount(f);
  b.Setting("fillClockwise", fillClockwise);
  b.Setting("preserveAspect", preserveAspect);
  // Comes after the sprite setting, because SetNativeSize does nothing while there is no sprite.
  bool native = false;
  if (b.Setting("nativeSize", native) && native) SetNativeSize();
}

void Image::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  if (!spritePath_.empty()) out["sprite"] = spritePath_;
  if (sprite_ && sprite_->placeholder) out["placeholder"] = true;
  if (type == ImageType::Filled) out["fillAmount"] = fillAmount_;
}

}  // namespace engine
