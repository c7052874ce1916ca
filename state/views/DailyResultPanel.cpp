/*
 * Shows the day's result and can grant its gains a second time. Opening first takes the figures
 * from RecordManager and builds the cells from them, and ShowChanges collects on the way the gains
 * that may be doubled. The close button and the doubling both leave through the black mask, and
 * OnClose then leads on to the awake story or the activity panel.
 */
#include "state/views/DailyResultPanel.h"

#include "activities/ActivityManager.h"
#include "config/enums/PropertyIdType.h"
#include "config/ids/ItemIdType.h"
#include "core/ConstantVal.h"
#include "core/LanguageUtil.h"
#include "engine/Handle.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/ADManager.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "state/views/DailyChangeItemView.h"
#include "state/views/DailyResultPropertyView.h"
#include "state/views/RecordTxtView.h"
#include "ui/PanelManager.h"
#include "ui/URLManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"
#include "world/StartStoryManager.h"

namespace state {
namespace {

constexpr int32_t kResultMoney = int32_t(cfg::ItemIdType::Money);

// Only the key's presence counts, not its value. Without a Prefs object the story is taken as
// unfinished.
bool StoryFinished() {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs && prefs->HasKey(world::StartStoryManager::key_finishStartStory);
}

}  // namespace

void DailyResultPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("grid_record", grid_record);
  b.Required("txt_remainDay", txt_remainDay);
  b.Optional("grid_npc", grid_npc);
  b.Required("image_resultTxt", image_resultTxt);
  b.Required("grid_siWeiProChange", grid_siWeiProChange);
  b.Required("grid_lessonProChange", grid_lessonProChange);
  b.Required("grid_sanJingLiProChange", grid_sanJingLiProChange);
  b.Required("grid_moneyProChange", grid_moneyProChange);
  b.Required("btn_goToSteam", btn_goToSteam);
  b.Required("btn_close", btn_close);
  b.Required("btn_adGet", btn_adGet);
}

void DailyResultPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  // Numbers this opening, so that a mask callback left from an earlier one can be told apart in
  // CloseBehindMask.
  ++openings_;
  addBtnListener(btn_goToSteam, [] { ui::URLManager::Instance().GoToSteam(); });
  addBtnListener(btn_close, [this] { CloseBehindMask(); });
  addBtnListener(btn_adGet, [] { services::ADManager::Instance().WatchAD(services::ADType::DoubleGetDailyProAward); });
  // The ad button's handler adds no properties itself; they are added when this event reaches
  // DoubleGet.
  RegisterEvent(core::TheEventType::DoubleGetDailyProAdd, this, &DailyResultPanel::DoubleGet);
}

void DailyResultPanel::CopyFigures() {
  const RecordManager& rm = RecordManager::Instance();
  records = rm.yesterdayRecordList;
  changes.clear();
  for (const auto& [id, change] : rm.DailyPropertyChangeDic) changes.emplace_back(id, change);
  moneyChange = rm.moneyChange;
  verdict = rm.DailyJudge();
}

void DailyResultPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  // Must come before the loops and ShowChanges, which would otherwise show the figures of the
  // previous opening.
  CopyFigures();
  for (const std::string& line : records) AddSingle<RecordTxtView>(grid_record, {core::BoxedValue(line)});
  const SingleGameData* run = PropertyManager::Instance().Run();
  ui::SetText(txt_remainDay, core::LanguageUtil::GetLanguageStrWith("第{0}周", std::to_string(run ? run->day : 0)));
  ShowChanges();
  // Without money the knapsack has no money slot: the line shows a stand-in holding none.
  Ptr<ItemData> money = ItemManager::Instance().FindItemBySettingId(kResultMoney);
  if (!money) {
    money = Make<ItemData>();
    money->settingId = kResultMoney;
  }
  AddSingle<DailyChangeItemView>(grid_moneyProChange, {core::BoxedValue(money), core::BoxedValue(moneyChange)});
  image_resultTxt->SetSpritePath(std::string(core::ConstantVal::baseUIPath) + verdict);
}

void DailyResultPanel::ShowChanges() {
  doubleList.clear();
  for (const auto& [id, change] : changes) {
    const cfg::PropertySetting* row = FindPropertyRow(id);
    if (!row) {
      engine::log::Error("DailyResultPanel: no property row for id {}", id);
      continue;
    }
    engine::Transform* group = nullptr;
    // The first match decides: the row's SiWei flag, then its Lesson flag, then the two ids.
    if (row->SiWei)
      group = grid_siWeiProChange;
    else if (row->Lesson)
      group = grid_lessonProChange;
    else if (id == int32_t(cfg::PropertyIdType::JingLi) || id == int32_t(cfg::PropertyIdType::San))
      group = grid_sanJingLiProChange;
    // A property outside the three groups gets no cell and cannot be doubled; unlike a missing
    // row, this is not logged.
    if (!group) continue;
    auto pro = Make<PropertyData>();
    pro->id = id;
    pro->num = change;
    pro->setting.Set(*row);
    AddSingle<DailyResultPropertyView>(group, {core::BoxedValue(pro)});
    // Only gains in the first two groups are listed: +3 is kept, -2 and 0 are not, and a gain in
    // the third group is shown but never doubled.
    if ((row->SiWei || row->Lesson) && change > 0) doubleList.emplace_back(id, change);
  }
}

void DailyResultPanel::DoubleGet() {
  // One doubling per opening, however many reward events arrive while the screen closes.
  if (doubled || closing || closed) return;
  // Set before the properties change, so an event arriving during the loop is already refused.
  doubled = true;
  auto& pm = PropertyManager::Instance();
  for (const auto& [id, change] : doubleList) pm.AddRealProperty(id, change);
  CloseBehindMask();
}

void DailyResultPanel::CloseBehindMask() {
  if (closing || closed) return;
  // Blocks a second click and a late reward while the mask is running.
  closing = true;
  engine::Handle<DailyResultPanel> self(this);
  // The panel may be gone, closed or opened again by the time the mask calls back. If it was
  // opening 1 and is now opening 2, the numbers differ and the new opening stays up.
  const int opening = openings_;
  ui::PanelManager::Instance().PingPongBlackMask([self, opening] {
    DailyResultPanel* panel = self.Get();
    if (panel && !panel->closed && panel->openings_ == opening) ui::PanelManager::Instance().ClosePanel(panel);
  });
}

void DailyResultPanel::Clear() {
  ui::PanelBase::Clear();
  ClearCertainParentAllSingle<RecordTxtView>(grid_record);
  if (grid_npc) ClearCertainParentAllSingle<ui::SingleViewBase>(grid_npc);
  doubleList.clear();
  // Both flags must be reset here, or a reused panel could neither double nor close through the
  // mask at its next opening.
  doubled = false;
  closing = false;
}

void DailyResultPanel::OnClose() {
  // Read before the base call, which may change closed; a repeated OnClose then stops below and
  // does not start the follow-up twice.
  const bool wasOpen = !closed;
  ui::PanelBase::OnClose();
  if (!wasOpen) return;
  // At most one follow-up runs: the unfinished story comes first, and the activity panel is
  // considered only once the story is done.
  if (!StoryFinished()) {
    world::StartStoryManager::Instance().ShowAwakeStory();
  } else if (!activities::ActivityManager::Instance().IfActivityChecked()) {
    // The panel is looked up by name first, so a build that lacks it logs a line instead of trying
    // to open it.
    if (ui::UiKindRegistry::Find("ActivityPanel")) {
      ui::PanelManager& panels = ui::PanelManager::Instance();
      panels.OpenPanel("ActivityPanel", panels.trans_layer3);
    } else {
      engine::log::Info("DailyResultPanel: the activity board is not built yet");
    }
  }
}

RUINCITY_PANEL(DailyResultPanel)

}  // namespace state
