#pragma once
// A card of the talent choice: [talent row, ChooseTalentPanel]. Pressing it chooses or
// un-chooses it through the panel; a chosen card shows its mark at full size, the others 0.8.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "run/views/TalentView.h"

namespace run {

class ChooseTalentPanel;

class SingleChooseTalentView : public TalentView {
 public:
  ChooseTalentPanel* parentPanel = nullptr;
  engine::Button* btn_choose = nullptr;
  engine::GameObject* obj_choose = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Clear() override;
  void Choose(bool chosen);
  bool Chosen() const { return chosen_; }

 private:
  bool chosen_ = false;
};

}  // namespace run
