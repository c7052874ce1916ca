/*
 * Handles travel and searching between the places of a run. Init loads one cost matrix, which
 * FindPosDistance adjusts for weather and talent. MoveToPos checks the location record, applies
 * the side effects of a move and hands the switch to GameSceneManager. A search has two halves:
 * the payment happens at once, while the reveal travels as a callback inside an event and runs
 * when a listener calls it.
 */
#include "world/MapManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/DataTable.h"
#include "config/enums/PropertyIdType.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/GlobalId.h"
#include "config/readers/GlobalParam.h"
#include "core/BoxedValue.h"
#include "core/CommonUtil.h"
#include "core/EventCenter.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolSingle.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/TalentManager.h"
#include "state/EconomyCells.h"
#include "state/PropertyManager.h"
#include "state/RecordManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/SingleNPCView.h"

namespace world {

namespace {

constexpr const char* kMapMatrixTable = "TbPosCostXingDongLi";

bool MapHasTalent(cfg::TalentIDType talent) {
  return run::TalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(talent));
}

const cfg::TalentSetting* MapTalentRow(cfg::TalentIDType talent) {
  const auto* tables = state::AccountHolder::Tables();
  return tables ? tables->TbTalent().GetOrDefault(static_cast<int32_t>(talent)) : nullptr;
}

void MapFloat(const std::string& text) { ui::PanelManager::Instance().OpenFloatWindow(ui::GetLanguageStr(text)); }

}  // namespace

void MapManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // Reset first, so that a repeated Init that finds no row or an unreadable matrix does not keep
  // the costs of the earlier one.
  posDistance = {};
  matrixRowId = 0;
  const auto* tables = Tables();
  if (!tables || tables->TbPosCostXingDongLi().DataList().empty()) {
    state::cells::ReportBadRowOnce(kMapMatrixTable, 0, "no row: every travel cost is 0");
    return;
  }
  const auto* row = tables->TbPosCostXingDongLi().DataList().front();
  // Kept so that FindPosDistance can name this row when it reports a place missing from the
  // header.
  matrixRowId = row->Id;
  if (auto read = state::cells::Read(cfg::readers::ReadTravelCostMatrix(row->Param), kMapMatrixTable, row->Id))
    posDistance = std::move(*read);
}

void MapManager::MoveToPos(core::SceneType /*from*/, core::SceneType to) {
  auto& scenes = GameSceneManager::Instance();
  state::PosData* p = scenes.FindPosData(to);
  if (!p) {
    engine::log::Error("no location record for scene {}; the move is refused", core::SceneTypeName(to));
    return;
  }
  if (p->todayEscaped) {
    MapFloat("今日无法进入该地区");
    return;
  }
  if (p->weatherClosed) {
    const auto* run = Run();
    const auto weather = run ? run->weather : state::WeatherType::None;
    if (weather == state::WeatherType::BaoXue)
      MapFloat("暴雨淹没了这里的一切，还是改天再来吧");
    else if (weather == state::WeatherType::TaiFeng)
      MapFloat("这地方的风太猛烈，还是明天再来吧");
    return;
  }
  // The refusals stand before the log entry and the talent, because from here on the move leaves
  // traces in the run.
  const auto* tables = Tables();
  const cfg::SceneSetting* setting = tables ? tables->TbScene().GetOrDefault(static_cast<int32_t>(to)) : nullptr;
  if (!setting) {
    engine::log::Error("scene {} has no scene row; the move is refused", core::SceneTypeName(to));
    return;
  }
  state::RecordManager::Instance().AddRecord(ui::GetLanguageStr("前往") + ui::GetLanguageStr(setting->Name));

  const auto quiet = cfg::TalentIDType::TingJueLingMin;
  // The flag sits on the place's record, so each place gets its own drop. Exposure stops at 0:
  // with 5 left and a drop of 10, it becomes 0, not -5.
  if (MapHasTalent(quiet) && !p->todayTingJueLingMinFunctioned) {
    p->todayTingJueLingMinFunctioned = true;
    const auto* talent = MapTalentRow(quiet);
    const auto drop = talent ? static_cast<int32_t>(state::cells::Integer(talent->Param1)) : 0;
    p->baoLuZhi = std::max(0, p->baoLuZhi - drop);
  }

  auto& pm = ui::PanelManager::Instance();
  // The animation needs a pool entry for the prefab name. Without one only a debug line is
  // written, and the switch below still happens.
  if (auto member = core::ObjectPoolSingleFromName(setting->PrefabName)) {
    const bool fast = !core::ObjectPoolManager::Instance().CheckIfNeedInstantiate(*member);
    pm.OpenPanel("MoveProcessingPanel", pm.trans_layer4, {fast});
  } else {
    engine::log::Debug("没有定义该类型的对象池枚举{}", std::string(setting->PrefabName));
  }
  // Must be set before the call below, which takes no argument and so has no other way to learn
  // the target from here.
  scenes.toGotToSceneType = to;
  scenes.OnReallyGoToScene();
}

int32_t MapManager::FindPosDistance(core::SceneType a, core::SceneType b) const {
  if (a == b) return 0;
  const auto cost = posDistance.Cost(a, b);
  if (!cost) {
    // A matrix that did not read was reported at Init; otherwise name the place the header lacks.
    const auto& header = posDistance.Locations();
    if (!header.empty()) {
      // If `a` is in the header, `b` must be the missing one. When both are missing only `a` is
      // named.
      const bool hasA = std::find(header.begin(), header.end(), int32_t(a)) != header.end();
      state::cells::ReportBadRowOnce(
          kMapMatrixTable, matrixRowId,
          "param: location " + std::to_string(int32_t(hasA ? b : a)) + " is not in the header; its travel costs 0");
    }
    return 0;
  }
  const int32_t d = *cost;
  const auto* run = Run();
  const auto w = run ? run->weather : state::WeatherType::None;
  using W = state::WeatherType;
  if (w == W::XiaoXue || w == W::BaoXue || w == W::DaWu || w == W::TaiFeng) {
    // With a distance of 5 the talent gives 7.5, truncated to 7, where the plain doubling gives
    // 10.
    if (MapHasTalent(cfg::TalentIDType::MoFanDaGongRen)) return static_cast<int32_t>(static_cast<float>(d) * 1.5f);
    return d * 2;
  }
  return d;
}

int32_t MapManager::MoveCostBaoFu(int32_t distance) const {
  return core::Rounding::ToInt32(static_cast<float>(distance));
}

void MapManager::OnSearchRes(core::SceneType scene) {
  const auto* tables = Tables();
  // Stays 0 when the tables or the setting cannot be read, so a search then asks for no action
  // points.
  int32_t cost = 0;
  if (tables) {
    auto read = cfg::readers::GlobalInt(*tables, cfg::GlobalId::ResourceSearchCost);
    if (read)
      cost = *read;
    else
      state::cells::ReportBadRowOnce("TbGlobal", static_cast<int32_t>(cfg::GlobalId::ResourceSearchCost), read.error());
  }
  auto& props = state::PropertyManager::Instance();
  const auto ap = static_cast<int32_t>(cfg::PropertyIdType::XingDongLi);
  if (!props.CheckIfPropertyEnough(ap, cost)) {
    MapFloat("行动力不足");
    return;
  }
  props.DeRealProperty(ap, cost);
  // The main screen runs this after its wait: it reaches the managers afresh.
  std::function<void()> result = [scene] {
    auto& scenes = GameSceneManager::Instance();
    std::vector<std::shared_ptr<state::NPCData>> candidates;
    for (const auto& npc : scenes.FindPosNPCList(scene)) {
      const auto* row = npc->setting.Row();
      // Only hidden NPCs of row type 1 that still hold something can be found; one that is already
      // visible does not count as a discovery.
      if (row && row->Type == 1 && npc->hide && npc->remainNum > 0) candidates.push_back(npc);
    }
    int revealed = 0;
    if (!candidates.empty()) {
      core::CommonUtil::Shuffle(candidates);
      // The chance in percent for the next reveal. Draws run from 0 to 99, so the first always
      // succeeds; halving then gives 50, 25, 12, 6, 3, 1 and 0, and at 0 every draw stops the
      // loop. One search therefore reveals seven at most.
      int a = 100;
      while (!candidates.empty()) {
        const int r = core::RandomManager::Next(0, 100);
        if (r >= a) break;
        const auto npc = candidates.front();
        candidates.erase(candidates.begin());
        // ShowNPC only announces the NPC and leaves this flag alone, so it has to be cleared here
        // first.
        npc->hide = false;
        NPCManager::Instance().ShowNPC(npc);
        ++revealed;
        a /= 2;
      }
    }
    MapFloat(revealed > 0 ? "发现了资源点！" : "该场景已经搜刮干净，可以明天再来");
    // Outdoors the search risks an encounter at once; inside a building it is only counted.
    if (!scenes.EnterInside())
      scenes.CheckIfMeetEnemy(scene, {}, MapActionType::SouGua);
    else
      MapManager::Instance().insideSearchResNum += 1;
  };
  // The points are already spent here. The reveal depends on a listener taking the boxed callback
  // and running it.
  core::EventCenter::Broadcast(core::TheEventType::OnSearchRes, {core::BoxedValue(result)});
}

void MapManager::OnClickedMap(engine::GameObject* clicked) {
  if (!clicked) return;
  const auto* view = clicked->GetComponent<SingleNPCView>();
  if (!view || !view->npcData) return;
  const auto* row = view->npcData->setting.Row();
  engine::log::Debug("{}", row ? std::string(row->Name) : std::to_string(view->npcData->settingId));
}

}  // namespace world
