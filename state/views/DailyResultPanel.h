#pragma once
// The summary of the day that has just ended (layer 3), opened by the day end while a child is
// adopted: the previous day's log lines, the new day's number, the day's property changes in
// three groups (thinking abilities, lessons, energy and sanity), the money change and a verdict
// picture. The day's figures are copied as the screen opens (the day end clears them right
// after). The ad button doubles the listed thinking and lesson gains once per opening; another
// button opens the game's store page. Closing continues the opening story, or opens the activity
// board while an activity on offer has not been looked at.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/RecordTypes.h"
#include "ui/PanelBase.h"

#include <string>
#include <utility>
#include <vector>

namespace state {

class DailyResultPanel : public ui::PanelBase {
 public:
  engine::Transform* grid_record = nullptr;
  engine::Text* txt_remainDay = nullptr;
  engine::Transform* grid_npc = nullptr;
  engine::Image* image_resultTxt = nullptr;
  engine::Transform* grid_siWeiProChange = nullptr;
  engine::Transform* grid_lessonProChange = nullptr;
  engine::Transform* grid_sanJingLiProChange = nullptr;
  engine::Transform* grid_moneyProChange = nullptr;
  engine::Button* btn_goToSteam = nullptr;
  engine::Button* btn_close = nullptr;
  engine::Button* btn_adGet = nullptr;

  // The figures this opening shows.
  List<std::string> records;
  std::vector<std::pair<int32_t, int32_t>> changes;
  int32_t moneyChange = 0;
  std::string verdict;
  // The thinking and lesson gains the screen lists (above 0): what the doubling adds again.
  std::vector<std::pair<int32_t, int32_t>> doubleList;
  bool doubled = false;
  bool closing = false;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  // The doubling ad's reward: adds the listed gains once more, then closes behind the mask.
  void DoubleGet();
  void Clear() override;
  void OnClose() override;

 private:
  void CopyFigures();
  void ShowChanges();
  void CloseBehindMask();
  int openings_ = 0;
};

}  // namespace state
