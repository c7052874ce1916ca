#pragma once
// A gift marker on the dialog's bond bar: [item id, affection stage, stage reached, gift taken].
// The item's icon and a heart with the stage number; each is drawn white when taken (the icon)
// or reached (the heart), black otherwise.
#include <cstdint>

#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace world {

class NPCGiftView : public ui::SingleViewBase {
 public:
  int32_t itemId = 0;
  int32_t haoGanNum = 0;
  bool reachedHaoGan = false;
  bool gotItem = false;
  engine::Image* icon_item = nullptr;
  engine::Image* img_haoGan = nullptr;
  engine::Text* txt_haoGan = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
