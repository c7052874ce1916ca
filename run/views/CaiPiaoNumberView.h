#pragma once
// One cover number of a scratch card: [number, CaiPiaoView]. A press scratches it through the
// card; a scratched winning number glows.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace run {

class CaiPiaoView;

class CaiPiaoNumberView : public ui::SingleViewBase {
 public:
  int num = 0;
  CaiPiaoView* parentView = nullptr;
  engine::Button* btn = nullptr;
  engine::Text* txt = nullptr;
  engine::GameObject* mask = nullptr;
  engine::GameObject* obj_award = nullptr;
  bool revealed = false;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Clear() override;
  void OnReveal();
  void Shining();
};

}  // namespace run
