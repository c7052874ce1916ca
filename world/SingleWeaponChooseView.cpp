/*
 * Adds the average damage and the attack cost to the weapon cell it derives from. Each override
 * calls WeaponView first, and the weaponData used here comes from that base. The damage text is
 * set on opening, while RefreshCost runs again whenever a hit position arrives by event.
 */
#include "world/SingleWeaponChooseView.h"

#include <string>

#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"
#include "world/BattleManager.h"
#include "world/BattleText.h"

namespace world {

void SingleWeaponChooseView::Bind(engine::LayoutBinder& b) {
  WeaponView::Bind(b);
  b.Required("txt_damage", txt_damage);
  b.Required("txt_cost", txt_cost);
}

void SingleWeaponChooseView::Init(const core::BoxedArray& args) {
  WeaponView::Init(args);
  const auto* enemy = core::ArgAt<state::Ptr<state::EnemyData>>(args, 1);
  enemyData = enemy ? *enemy : nullptr;
  const auto* pos = core::ArgAt<state::HitPosType>(args, 2);
  hitPos = pos ? *pos : state::HitPosType::None;
  RegisterEvent(core::TheEventType::OnChoosedHitPos,
                core::EventListenerWithParam(this, [this](const core::BoxedArray& a) {
                  const auto* chosen = core::ArgAt<state::HitPosType>(a, 0);
                  // An event without a position sets None, so the cost turns into a dash instead
                  // of keeping the old number.
                  hitPos = chosen ? *chosen : state::HitPosType::None;
                  RefreshCost();
                }));
}

void SingleWeaponChooseView::OnOpenIng() {
  WeaponView::OnOpenIng();
  ui::SetText(txt_damage, weaponData.weaponSetting ? BattleText::AverageDamage(*weaponData.weaponSetting) : "-");
  RefreshCost();
}

void SingleWeaponChooseView::RefreshCost() {
  // A cost is worked out only for these three positions; with another value, or without an enemy,
  // a dash is shown.
  const bool positioned =
      hitPos == state::HitPosType::Head || hitPos == state::HitPosType::Body || hitPos == state::HitPosType::Leg;
  if (!enemyData || !positioned) {
    ui::SetText(txt_cost, "-");
    return;
  }
  auto& battle = BattleManager::Instance();
  // The position affects the cost only through the hit rate: the rate is worked out first, and the
  // cost is then derived from it.
  const int32_t cost = battle.HitEnemyCostXingDongLi(battle.CalcHitRate(hitPos, *enemyData, weaponData));
  ui::SetText(txt_cost, std::to_string(cost));
}

RUINCITY_VIEW(SingleWeaponChooseView)

}  // namespace world
