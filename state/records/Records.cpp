// Operations of the saved records.
#include <cmath>
#include <string_view>

#include "activities/FarmManager.h"
#include "core/CommonUtil.h"
#include "core/RandomManager.h"
#include "engine/Log.h"
#include "state/records/NPCData.h"
#include "state/records/Plant.h"
#include "state/records/PosData.h"
#include "state/records/PropertyData.h"
#include "state/records/SingleGameData.h"

namespace state {

// Adds up the growth phases that FarmManager::ZhouQi gives for the linked row. An unlinked plant
// yields 0, so a total of 0 does not mean a plant that needs no growth.
int32_t Plant::TotalShengZhangDu() const {
  const cfg::PlantSetting* row = plantSetting.Row();
  if (!row) return 0;
  int32_t total = 0;
  for (int32_t phase : activities::FarmManager::ZhouQi(row->ZhouQi, row->Id)) total += phase;
  return total;
}

void PropertyData::SetProVal(float val) { num = static_cast<int64_t>(std::trunc(val)); }

// The amount is truncated before it is added, so fractions are not carried over: adding 0.9 twice
// leaves num unchanged, and adding -1.7 takes off 1.
void PropertyData::AddProVal(int32_t /*id*/, float val) { num += static_cast<int64_t>(std::trunc(val)); }

Ptr<PropertyData> PropertyData::Copy() const {
  auto copy = Make<PropertyData>();
  copy->id = id;
  copy->num = num;
  copy->limit = limit;
  copy->baiFen = baiFen;
  return copy;
}

int32_t PosData::WeiXianDu(int32_t runDay, int32_t sceneWeiXianDu) {
  // Days 32 to 50 each add 1, day 51 adds 2 and day 61 adds 3. The sum is kept in the record, so a
  // second call on the same day raises the danger again.
  if (runDay >= 32) wuJinWeiXianDuAdd += (runDay - 41) / 10 + 1;
  return PeekWeiXianDu(sceneWeiXianDu);
}

int32_t PosData::PeekWeiXianDu(int32_t sceneWeiXianDu) const {
  return sceneWeiXianDu + todayWeiXianDuAdd + wuJinWeiXianDuAdd;
}

int32_t PosData::TotalJingJieZhi(bool hasTalent10001, WeatherType runWeather) const {
  // Widened to 64 bits first, because four int32_t values could overflow their own type.
  int64_t sum = static_cast<int64_t>(jingJieZhi) + ultraAddJingJieZhi + todayRelaxNum + npcRelaxNum;
  if (sum < 0) sum = 0;
  float s = static_cast<float>(sum);
  if (hasTalent10001) s = std::trunc(s * 0.8f);
  if (runWeather == WeatherType::DaWu) s = std::trunc(s * 0.5f);
  // The cap comes last, so the reductions work on the full sum: 150 with both becomes 120, then
  // 60, where capping first would give 40.
  if (s > 100.0f) s = 100.0f;
  return static_cast<int32_t>(s);
}

namespace {
bool IsBlank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}
}  // namespace

void NPCData::Init(const cfg::NPCSetting& theSetting) {
  settingId = theSetting.Id;
  setting.Set(theSetting);
  dialogP = Make<DialogP>();
  dialogP->name = theSetting.Name;
  if (!IsBlank(theSetting.Portrait)) dialogP->portrait = "NPC/" + theSetting.Portrait;
  dialogP->skePath = "NPC/" + theSetting.Ske;
  dialogP->npcId = theSetting.Id;
  if (theSetting.BelongScene > 0) belongScene = static_cast<SceneType>(theSetting.BelongScene);
  if (theSetting.Type == static_cast<int32_t>(NPCType::BaoXiang)) {
    remainNum = 1;
    auto range = core::CommonUtil::SplitCfgOneDepth(theSetting.Param5);
    if (range.size() < 2) {
      engine::log::Warn("chest NPC {} has no refill range in Param5 \"{}\"; using {}", theSetting.Id, theSetting.Param5,
                        range.empty() ? 0 : range[0]);
      // Both ends must exist before they are read below: a lone 3 becomes 3 and 3, an empty list
      // becomes 0 and 0.
      range.resize(2, range.empty() ? 0 : range[0]);
    }
    remainBrushDay = core::RandomManager::Next(range[0], range[1] + 1);
  }
}

void SingleGameData::OnGraduated(int32_t /*resultId*/) {
  auto keepActionPoints = [](List<Ptr<PropertyData>>& list) {
    // Runs from the back so that erasing does not shift entries still to be visited; null entries
    // are dropped too.
    for (auto i = list.size(); i-- > 0;)
      if (!list[i] || list[i]->id != static_cast<int32_t>(PropertyIdType::XingDongLi))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  };
  keepActionPoints(realProList);
  keepActionPoints(proList);
  buffDic.clear();
  day = 0;
  studyDic.clear();
  // Only the pointer moves, so the graduate stays the same record and can serve as a key of
  // appearedSonMailDic.
  if (curAdoptionP) graduatedAdoptionPList.push_back(curAdoptionP);
  curAdoptionP = nullptr;
  nextWatchJingLiADDay = 5;
  nextWatchXingDongLiLiADDay = 5;
}

}  // namespace state
