#pragma once
// A won talent on the draw result: [talent row]. Its glow takes the rarity's frame and plays
// once as it appears.
#include "engine/Image.h"
#include "run/views/TalentView.h"

namespace run {

class ChouResTalentView : public TalentView {
 public:
  engine::Image* img_rarity = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void OnOpenIng() override;
};

}  // namespace run
