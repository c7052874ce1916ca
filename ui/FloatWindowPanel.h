#pragma once
// A toast: [text]. Shows the text for showTime (0.5 s), fades the panel's image and the text out
// in 0.5 s and closes itself; frame time, unaffected by a held game clock.
#include "engine/Coroutine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/PanelBase.h"

#include <string>

namespace ui {

class FloatWindowPanel : public PanelBase {
 public:
  std::string str_content;
  engine::Text* txt_content = nullptr;
  float showTime = 0.5f;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;

  engine::Task ShowTips(engine::Handle<engine::GameObject> self, float showTime);

 private:
  engine::Image* img_ = nullptr;  // the panel's own background
  engine::CoroutineHandle tips_;  // the running show-and-fade, stopped when the toast is shown again
};

}  // namespace ui
