#pragma once
// A radial-blur post-effect of a camera. It keeps the blur material's parameters consistent
// (the reciprocal of the iteration count, the circle-centre keyword) and hands the rendered
// picture on.
//
// The picture step is a pass-through on every backend: the engine's renderer seam draws UI
// lists and has no material passes, and no screen of the game carries this effect. With a
// material the picture is still copied unchanged; the material's values are kept for a backend
// that gains a post-effect pass.
#include "engine/Component.h"
#include "ui/effects/MaterialProperties.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

// A rendered picture: width x height colours, rows from the bottom.
struct RenderPicture {
  int width = 0;
  int height = 0;
  std::vector<engine::Color> pixels;
};

class RadiusBlur : public engine::Component {
 public:
  static constexpr const char* kRadiusData = "_RadiusData";
  static constexpr const char* kRadiusIterationData = "_RadiusIterationData";
  static constexpr const char* kRadiusCenterRange = "_RadiusCenterRange";
  static constexpr const char* kUseCircleCenter = "_USE_CIRCLE_CENTER";
  static constexpr int RADIUS_BLUR_PASS = 0;

  std::shared_ptr<MaterialProperties> radius_material;

  // (x, y, z) of "_RadiusData"; (0.5, 0.5, 0.01) without a material.
  engine::Vec3 radius_data() const;
  void set_radius_data(engine::Vec3 v);
  // x of "_RadiusIterationData" truncated; 1 without a material. Writes (n, 1 / n, 0, 0); a
  // value below 1 is written as 1 (1 / 0 would be infinite).
  int32_t iteration() const;
  void set_iteration(int32_t n);
  // "_RadiusCenterRange"; 0 without a material. Above 0 enables "_USE_CIRCLE_CENTER".
  float radius_center_range() const;
  void set_radius_center_range(float v);

  // Reads the three values and writes them back, refreshing the reciprocal and the keyword.
  void Awake() override;
  // After the camera renders: the destination becomes the source (see the note above).
  void OnRenderImage(const RenderPicture& source, RenderPicture& destination) const;
};

}  // namespace ui
