#pragma once
// A sprite (or a plain colour when there is none) drawn in the rectangle: simple, sliced (the
// sprite's border stays unscaled) or filled (horizontal, vertical or radial 360 with a start
// side and direction). Missing sprites draw as the generated placeholder.
#include "engine/Graphic.h"
#include "engine/LayoutController.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  // Loads through the engine's resources ("icon/item/10001"); empty clears the sprite.
  void SetSpritePath(std::string_view path);
  const Sprite* GetSprite() const { return sprite_.get(); }
  const std::string& SpritePath() const { return spritePath_; }

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void Draw(const DrawCommand& base, DrawList& out) override;
  float PreferredSize(Axis axis) const override;
  ILayoutElement* AsLayoutElement() override { return this; }
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string spritePath_;
  float fillAmount_ = 1;
};

}  // namespace engine
