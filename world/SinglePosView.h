#pragma once
// One place button on the city map, placed in the map's layout with its place id. The button and
// its name show while the place is unlocked (a click picks it on the map); a locked place shows
// only a dim mark whose click says that it cannot be entered.
#include "config/rows/SceneSetting.h"
#include "core/SceneType.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/PosData.h"
#include "ui/SingleViewBase.h"

namespace world {

class MapPanel;

class SinglePosView : public ui::SingleViewBase {
 public:
  MapPanel* parentPanel = nullptr;
  core::SceneType sceneType = core::SceneType::None;
  engine::Transform* trans_label = nullptr;
  engine::Button* btn = nullptr;
  engine::Button* btn_locked = nullptr;
  engine::Text* txt_name = nullptr;
  const cfg::SceneSetting* sceneSetting = nullptr;
  state::PosData* posData = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  // args[0]: the map panel.
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  void RefreshShow();
  // Moves from the current place to this one.
  void OnReallyGoToMap();
  void OnChoose(bool /*choose*/) {}
  void OnClick();
};

}  // namespace world
