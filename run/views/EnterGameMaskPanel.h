#pragma once
// The fade into a new run: [talent ids]. The picture turns opaque over 1 s; then the panel closes
// and the run starts with those talents. While it is open the ways into a run do nothing.
#include <cstdint>
#include <vector>

#include "engine/Image.h"
#include "engine/Tween.h"
#include "ui/PanelBase.h"

namespace run {

class EnterGameMaskPanel : public ui::PanelBase {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  engine::Image* img = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Clear() override;

 private:
  std::vector<int32_t> talents;
  engine::Tween fade;
};

}  // namespace run
