#pragma once
// The in-run top bar (layer 3), opened after the main in-run screen at every scene switch into a
// place: action points and money, the buffs, the day ("第" day "周"), the reputation with its tip,
// the run log in step with RecordManager (one line view per log line, oldest first), the weather
// and the current tutorial task, and the next-day button.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"
#include "ui/effects/OnExitBtnView.h"

#include <vector>

namespace run {

class SingleGameMenuPanel : public ui::PanelBase {
 public:
  static constexpr const char* kNextDayHint = "确定结束今天吗？";
  static constexpr const char* kMingShengTip = "玩家的名声值，名声越高可以解锁的工作和允许开辟的菜地就越多";

  engine::Transform* grid_property = nullptr;
  ui::OnExitBtnView* mingShengBtnView = nullptr;
  engine::Handle<ui::PanelBase> mingShengTips;
  engine::Button* btn_nextDay = nullptr;
  engine::Text* txt_day = nullptr;
  engine::Text* txt_mingSheng = nullptr;
  engine::Transform* trans_buffGrid = nullptr;
  engine::Image* img_weather = nullptr;
  engine::Text* txt_temperature = nullptr;
  engine::Text* txt_weather = nullptr;
  engine::Transform* trans_recordGrid = nullptr;
  std::vector<engine::Handle<ui::SingleViewBase>> recordTxtViewList;
  engine::Transform* grid_taskView = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;

  void RefreshBuffShow();
  void RefreshDayShow();
  void RefreshMingShengShow();
  void RefreshRecordShow();
  void RefreshWeatherShow();
  void RefreshTaskViewShow();
  void AddRecord(const core::BoxedArray& args);
  void RemoveARecord();
  void OnNextDayClick();
  // The task and log column under the bar; it gives way while the battle page is shown, which
  // it would cover.
  void ShowSideColumn(bool shown);

 private:
  ui::SingleViewBase* AddSingleKind(core::ObjectPoolSingle key, engine::Transform* parent,
                                    const core::BoxedArray& args = {});
  void CloseView(ui::SingleViewBase* view);
  void RebuildRecordLayout();
};

}  // namespace run
