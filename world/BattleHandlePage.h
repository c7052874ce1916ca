#pragma once
// The battle page of the in-run screen (the component on its trans_battleHandlePage node): the
// enemy card, the weapon tabs and cells, the hit-position figure and the action buttons with their
// costs. It only shows what BattleManager computes and calls its actions.
#include <cstdint>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/EnemyData.h"
#include "ui/ListenerBook.h"
#include "world/WeaponData.h"

namespace ui {
class PanelBase;
}

namespace world {

class CandidateWeaponView;

class BattleHandlePage : public engine::Component, public ui::ListenerBook {
 public:
  engine::Button* btn_closeBattleHandlePage = nullptr;
  engine::Image* img_enemyIcon = nullptr;
  engine::Text* txt_enemyName = nullptr;
  engine::Text* txt_enemyMind = nullptr;
  engine::Text* txt_enemyDistance = nullptr;
  engine::Text* txt_enemyDamage = nullptr;
  engine::Text* txt_enemyDanger = nullptr;
  engine::Text* txt_enemyDes = nullptr;
  engine::Image* img_enemyHPBar = nullptr;
  engine::Text* txt_enemyHP = nullptr;
  std::vector<engine::Button*> weaponRarityBtnList;
  engine::Transform* grid_candidateWeapon = nullptr;
  engine::Transform* grid_weapon = nullptr;
  std::vector<engine::Button*> hitPosBtnList;
  engine::GameObject* trans_unChoosedHitPos = nullptr;
  engine::GameObject* trans_choosedHitPos = nullptr;
  engine::Text* txt_hitPos = nullptr;
  engine::Text* txt_hitRate = nullptr;
  engine::Text* txt_damagePredict = nullptr;
  engine::Image* img_hitPos = nullptr;
  engine::Image* img_hitPosSmallIcon = nullptr;
  engine::Button* btn_confirmAttack = nullptr;
  engine::GameObject* trans_battle_canHit = nullptr;
  engine::GameObject* trans_battle_cannotHit = nullptr;
  engine::Transform* grid_kaoJinConsumeXingDongLi = nullptr;
  engine::Button* btn_kaoJin = nullptr;
  engine::Transform* trans_kaoJinConsume = nullptr;
  engine::Button* btn_push = nullptr;
  engine::Transform* trans_pushConsume = nullptr;
  engine::Button* btn_escape = nullptr;
  engine::Transform* trans_escapeConsume = nullptr;
  engine::Button* btn_taoWang = nullptr;

  state::Ptr<state::EnemyData> choosedEnemyData;
  int32_t choosedWeaponRarity = 1;
  std::vector<CandidateWeaponView*> weaponChooseViewList;
  bool hasChoosedWeapon = false;
  WeaponData choosedWeaponData;
  state::HitPosType choosedHitPosType = state::HitPosType::None;

  void Bind(engine::LayoutBinder& b) override;
  // The screen that hosts the page: its views are opened as the screen's children.
  void SetUp(ui::PanelBase& screen);
  // The page's share of the screen's clear.
  void Clear();

  void OnChoosedEnmey(const core::BoxedArray& args);
  void ShowBattlePage(const state::Ptr<state::EnemyData>& enemy);
  void ShowRarityWeapons(int32_t rarity);
  void OnChoosedWeapon(CandidateWeaponView& cell);
  void OnChoosedHitPos(int32_t hitPosType);
  static std::string hitPosNameByHitPosType(int32_t type);
  void OnEscape();
  void Hide();
  bool Shown() const;

  void OnKaoJinClick();
  void OnPushClick();
  void OnConfirmAttackClick();

 private:
  // One action-point cost under `parent`, after closing the views there.
  void ShowCost(engine::Transform* parent, int64_t cost);
  void CloseViewsUnder(engine::Transform* parent);
  // Shows or hides the page; the top bar's side column and the canvas's enemy markers, which
  // would cover it, give way.
  void SetShown(bool shown);
  ui::PanelBase* screen_ = nullptr;
};

}  // namespace world
