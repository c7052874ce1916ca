/*
 * Draws one enemy's card from the shared enemy record, reading it afresh on every refresh instead
 * of keeping copies. Init stores the record and subscribes to ChangeMind; opening the view causes
 * the first refresh and the event the later ones. A click only broadcasts the record, leaving the
 * choice of target to whoever listens.
 */
#include "world/HeadEnemyView.h"

#include <string>

#include "core/EventCenter.h"
#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"
#include "world/BattleManager.h"
#include "world/BattleText.h"

namespace world {

void HeadEnemyView::Bind(engine::LayoutBinder& b) {
  b.Required("icon", icon);
  b.Required("txt_name", txt_name);
  b.Required("img_hpBar", img_hpBar);
  b.Required("txt_hp", txt_hp);
  b.Required("img_mind", img_mind);
  b.Required("txt_mind", txt_mind);
  b.Required("btn", btn);
}

void HeadEnemyView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* enemy = core::ArgAt<state::Ptr<state::EnemyData>>(args, 0);
  enemyData = enemy ? *enemy : nullptr;
  // The handler does not look at which enemy changed, so each ChangeMind redraws this card, health
  // included.
  RegisterEvent(core::TheEventType::ChangeMind, core::EventListener(this, [this] { RefreshShow(); }));
  addBtnListener(btn, [this] {
    if (enemyData) core::EventCenter::Broadcast(core::TheEventType::OnChoosedEnemy, {core::BoxedValue(enemyData)});
  });
}

void HeadEnemyView::GiveWay(bool away) {
  if (btn) btn->gameObject().SetActive(!away);
}

std::string HeadEnemyView::MindSprite(state::EnemyMindType mind) {
  switch (mind) {
    case state::EnemyMindType::Attack: return "BaseUI/fight_mind_attack";
    case state::EnemyMindType::Moving: return "BaseUI/fight_mind_moving";
    // An empty path means there is no intent to show; RefreshShow tests for it and hides the
    // image.
    default: return std::string();
  }
}

void HeadEnemyView::RefreshShow() {
  // The record or its table row may be missing. The name and icon then go blank, and without a
  // record health reads 0 of 0 with no intent.
  const auto* row = enemyData ? BattleManager::EnemyRow(*enemyData) : nullptr;
  icon->SetSpritePath(row ? "icon/enemy/" + row->Icon : std::string());
  ui::SetText(txt_name, row ? std::string(row->Name) : std::string());
  const float cur = enemyData ? enemyData->curHP : 0.0f;
  const float max = enemyData ? enemyData->maxHP : 0.0f;
  img_hpBar->SetFillAmount(BattleText::HealthFill(cur, max));
  ui::SetText(txt_hp, BattleText::Health(cur, max));
  const auto mind = enemyData ? enemyData->mind : state::EnemyMindType::None;
  const std::string sprite = MindSprite(mind);
  img_mind->gameObject().SetActive(!sprite.empty());
  if (!sprite.empty()) img_mind->SetSpritePath(sprite);
  // The label's key; SetText looks it up.
  ui::SetText(txt_mind, mind == state::EnemyMindType::Attack   ? "攻击"
                        : mind == state::EnemyMindType::Moving ? "移动"
                                                               : "");
}

RUINCITY_VIEW(HeadEnemyView)

}  // namespace world
