#pragma once
// A sack on the chest result screen: [award entry, the panel, chosen]. It shows the entry's icon,
// name and count; a click chooses it, or on a chosen sack shows its tip, then un-chooses it.
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/views/ItemView.h"

namespace world {

class BaoXiangResPanel;

class MaDaiView : public state::ItemView {
 public:
  BaoXiangResPanel* parentPanel = nullptr;
  bool isHide = false;
  engine::GameObject* obj_choosed = nullptr;
  bool choosed = false;
  engine::Text* txt_num = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void RegisterBtnFunction() override;
  void RefreshShow() override;

  void OnChoosed(bool value);
  // The sack opens (nothing to show).
  void Hide() {}
};

}  // namespace world
