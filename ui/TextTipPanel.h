#pragma once
// What the text tip bubbles share, whatever closes them: [text, 2D point in world units]. The box
// (trans_content) is sized to its text, placed at the point and kept inside the view.
#include "core/BoxedValue.h"
#include "engine/LayoutBinder.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/TipBox.h"
#include "ui/UiHooks.h"

#include <string>

namespace ui {

template <class Base>
class TextTipPanel : public Base, public TipBox {
 public:
  std::string str;
  engine::Text* txt_des = nullptr;

  void Bind(engine::LayoutBinder& b) override {
    Base::Bind(b);
    b.Required("trans_content", this->trans_content);
    b.Optional("txt_des", txt_des);
  }

  void Init(const core::BoxedArray& args) override {
    Base::Init(args);
    const std::string* s = core::ArgAt<std::string>(args, 0);
    str = s ? *s : std::string();
    const engine::Vec2* p = core::ArgAt<engine::Vec2>(args, 1);
    contentPos = p ? *p : engine::Vec2{};
  }

  void OnOpenIng() override {
    ShowDetail();
    SetHeight();
    ShowPos();
    Base::OnOpenIng();
  }

  virtual void SetHeight() {
    if (!txt_des || !this->trans_content) return;
    this->trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt_des->PreferredHeight() + 21);
  }

  void ShowDetail() {
    if (txt_des) SetText(txt_des, str);
  }

  void ShowPos() { TipBox::ShowPosInView(this->trans_content); }
};

}  // namespace ui
