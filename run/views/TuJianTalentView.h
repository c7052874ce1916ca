#pragma once
// A card of the growth screen's collection: [talent row, YangChengPanel]. Under the pointer it
// lights up and becomes the panel's selected card (the key E then seals or unseals it); its
// seal mark shows while the talent is sealed.
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "run/views/TalentView.h"

namespace run {

class YangChengPanel;

class TuJianTalentView : public TalentView, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  YangChengPanel* parentPanel = nullptr;
  engine::GameObject* obj_lock = nullptr;
  engine::GameObject* obj_notLock = nullptr;
  // The highlight under the pointer (its alpha is the colour factor).
  engine::Image* uiEffect = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void RefreshShow();

  void OnPointerEnter(const engine::PointerEventData&) override;
  void OnPointerExit(const engine::PointerEventData&) override;

 private:
  void SetFactor(float factor);
};

}  // namespace run
