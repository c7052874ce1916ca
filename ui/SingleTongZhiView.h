#pragma once
// One notice toast: [TongZhiType, text] or [TongZhiType, text, ConsumeNotice]. Stays stayTime
// (3 s) of frame time, then posts CloseTongZhiView with [itself] and closes.
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/SingleViewBase.h"
#include "ui/TongZhiType.h"

#include <cstdint>

namespace ui {

class SingleTongZhiView : public SingleViewBase {
 public:
  engine::Image* bg = nullptr;
  engine::Text* txt = nullptr;
  float stayTime = 3;
  float stayTimer = 0;
  engine::Transform* trans_initPos = nullptr;
  TongZhiType tongZhiType = TongZhiType::None;
  engine::Transform* trans_common = nullptr;
  engine::Transform* trans_consume = nullptr;
  engine::Image* img_consumeIcon = nullptr;
  engine::Text* txt_consumeNumTxt = nullptr;
  int64_t consumeNum = 0;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override {}
  void Clear() override;
  void Update(float dt) override;

 private:
  engine::Color bgColor_{1, 1, 1, 1};  // the background's colour in the layout
};

}  // namespace ui
