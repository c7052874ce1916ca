/*
 * Runs the page on which the player picks a weapon and a body part against one enemy, then
 * attacks, approaches, pushes or gets away. SetUp stores the owning screen and wires the buttons,
 * so it must come before an enemy is shown. ShowBattlePage fills the enemy card and restores the
 * last weapon and position through the same handlers the buttons use. Those handlers share the
 * selection fields: a position needs a chosen weapon, and an attack needs both. BattleManager
 * supplies the numbers and carries out the actions.
 */
#include "world/BattleHandlePage.h"

#include <string>

#include "config/DataTable.h"
#include "core/ConstantVal.h"
#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/ComponentFactory.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "run/SingleGameMenuPanel.h"
#include "state/ItemManager.h"
#include "state/PropertyManager.h"
#include "state/views/ConsumePropertyView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BattleManager.h"
#include "world/BattleShowManager.h"
#include "world/BattleText.h"
#include "world/CandidateWeaponView.h"
#include "world/SingleWeaponChooseView.h"

namespace world {

namespace {

// Property id of the action points, used both for the affordability checks and for the cost
// displays.
constexpr int32_t kXingDongLi = 10001;
// The lowest rarity tab, which also serves as the fallback when no earlier weapon can be found.
constexpr int32_t kWhite = 1;

std::string PageLang(std::string_view text) { return core::LanguageUtil::GetLanguageStr(text); }

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// True only for a real body part, so None or a value outside the enum cannot enable or pass an
// attack.
bool Positioned(state::HitPosType pos) {
  return pos == state::HitPosType::Head || pos == state::HitPosType::Body || pos == state::HitPosType::Leg;
}

bool EnoughXingDongLi(int64_t cost) {
  return state::PropertyManager::Instance().CheckIfPropertyEnough(kXingDongLi, cost);
}

}  // namespace

void BattleHandlePage::Bind(engine::LayoutBinder& b) {
  b.Required("btn_closeBattleHandlePage", btn_closeBattleHandlePage);
  b.Required("img_enemyIcon", img_enemyIcon);
  b.Required("txt_enemyName", txt_enemyName);
  b.Required("txt_enemyMind", txt_enemyMind);
  b.Required("txt_enemyDistance", txt_enemyDistance);
  b.Required("txt_enemyDamage", txt_enemyDamage);
  b.Required("txt_enemyDanger", txt_enemyDanger);
  b.Required("txt_enemyDes", txt_enemyDes);
  b.Required("img_enemyHPBar", img_enemyHPBar);
  b.Required("txt_enemyHP", txt_enemyHP);
  b.List("weaponRarityBtnList", weaponRarityBtnList);
  b.Required("grid_candidateWeapon", grid_candidateWeapon);
  b.Required("grid_weapon", grid_weapon);
  b.List("hitPosBtnList", hitPosBtnList);
  b.Required("trans_unChoosedHitPos", trans_unChoosedHitPos);
  b.Required("trans_choosedHitPos", trans_choosedHitPos);
  b.Required("txt_hitPos", txt_hitPos);
  b.Required("txt_hitRate", txt_hitRate);
  b.Required("txt_damagePredict", txt_damagePredict);
  b.Required("img_hitPos", img_hitPos);
  b.Required("img_hitPosSmallIcon", img_hitPosSmallIcon);
  b.Required("btn_confirmAttack", btn_confirmAttack);
  b.Required("trans_battle_canHit", trans_battle_canHit);
  b.Required("trans_battle_cannotHit", trans_battle_cannotHit);
  b.Required("grid_kaoJinConsumeXingDongLi", grid_kaoJinConsumeXingDongLi);
  b.Required("btn_kaoJin", btn_kaoJin);
  b.Required("trans_kaoJinConsume", trans_kaoJinConsume);
  b.Required("btn_push", btn_push);
  b.Required("trans_pushConsume", trans_pushConsume);
  b.Required("btn_escape", btn_escape);
  b.Required("trans_escapeConsume", trans_escapeConsume);
  b.Required("btn_taoWang", btn_taoWang);
}

void BattleHandlePage::SetUp(ui::PanelBase& screen) {
  screen_ = &screen;
  for (size_t i = 0; i < weaponRarityBtnList.size(); ++i) {
    // Tabs and body-part buttons are matched by their order in the layout lists, counted from 1:
    // the first tab is rarity 1 and the first position button is the head. Reordering a list
    // changes what its buttons do.
    const auto rarity = static_cast<int32_t>(i + 1);
    addBtnListener(weaponRarityBtnList[i], [this, rarity] { ShowRarityWeapons(rarity); });
  }
  for (size_t i = 0; i < hitPosBtnList.size(); ++i) {
    const auto pos = static_cast<int32_t>(i + 1);
    addBtnListener(hitPosBtnList[i], [this, pos] { OnChoosedHitPos(pos); });
  }
  addBtnListener(btn_kaoJin, [this] { OnKaoJinClick(); });
  addBtnListener(btn_push, [this] { OnPushClick(); });
  addBtnListener(btn_confirmAttack, [this] { OnConfirmAttackClick(); });
  addBtnListener(btn_escape, [] { BattleManager::Instance().TryEscape(); });
  addBtnListener(btn_taoWang, [] { BattleManager::Instance().OnTaoWang(); });
  addBtnListener(btn_closeBattleHandlePage, [this] { Hide(); });
}

void BattleHandlePage::Clear() {
  Hide();
  // The views are closed while screen_ is still set, since CloseViewsUnder works through it. The
  // cell list is emptied afterwards because it holds plain pointers to views that have just been
  // closed.
  CloseViewsUnder(grid_weapon);
  CloseViewsUnder(grid_candidateWeapon);
  CloseViewsUnder(grid_kaoJinConsumeXingDongLi);
  CloseViewsUnder(trans_escapeConsume);
  CloseViewsUnder(trans_kaoJinConsume);
  CloseViewsUnder(trans_pushConsume);
  weaponChooseViewList.clear();
  hasChoosedWeapon = false;
  choosedWeaponData = WeaponData{};
  choosedEnemyData = nullptr;
  choosedHitPosType = state::HitPosType::None;
  choosedWeaponRarity = kWhite;
  RemoveBtnClick();
}

void BattleHandlePage::Hide() { SetShown(false); }

bool BattleHandlePage::Shown() const { return gameObject().ActiveSelf(); }

// Showing and hiding go through here so that the menu's side column and the battle markers follow
// the page. The column gets the opposite state, and either partner may be absent.
void BattleHandlePage::SetShown(bool shown) {
  gameObject().SetActive(shown);
  if (auto* bar = ui::PanelManager::Instance().GetPanel<run::SingleGameMenuPanel>()) bar->ShowSideColumn(!shown);
  if (auto* show = BattleShowManager::Registered()) show->MarkersGiveWay(shown);
}

void BattleHandlePage::OnEscape() { Hide(); }

void BattleHandlePage::OnChoosedEnmey(const core::BoxedArray& args) {
  const auto* enemy = core::ArgAt<state::Ptr<state::EnemyData>>(args, 0);
  // The argument may be missing or may hold a null pointer; both end as a null selection, which
  // makes the other handlers return early.
  choosedEnemyData = enemy ? *enemy : nullptr;
  if (!choosedEnemyData) {
    engine::log::Warn("OnChoosedEnemy without an enemy: the battle page stays closed");
    return;
  }
  ShowBattlePage(choosedEnemyData);
}

void BattleHandlePage::ShowBattlePage(const state::Ptr<state::EnemyData>& enemy) {
  if (!enemy) return;
  choosedEnemyData = enemy;
  auto& battle = BattleManager::Instance();
  const cfg::EnemySetting* row = BattleManager::EnemyRow(*enemy);
  // 1. The enemy card.
  img_enemyIcon->SetSpritePath(row ? "icon/enemy/" + row->Icon : std::string());
  ui::SetText(txt_enemyName, row ? std::string(row->Name) : std::string());
  ui::SetText(txt_enemyMind, PageLang("意图") + PageLang("：") + BattleManager::MindIconName(enemy->mind));
  ui::SetText(txt_enemyDistance, PageLang("距离：") + BattleText::Decimal1(enemy->distance));
  ui::SetText(txt_enemyDamage,
              PageLang("伤害") + PageLang("：") + BattleText::Decimal1(battle.CalcEnemyHitDamage(*enemy)));
  ui::SetText(txt_enemyDanger, battle.EnemyDanger(*enemy));
  ui::SetText(txt_enemyDes, row ? std::string(row->Des) : std::string());
  img_enemyHPBar->SetFillAmount(BattleText::HealthFill(enemy->curHP, enemy->maxHP));
  ui::SetText(txt_enemyHP, BattleText::Decimal1(enemy->curHP) + "/" + BattleText::Decimal1(enemy->maxHP));
  // 2. The page, without a weapon or a position.
  SetShown(true);
  Show(trans_unChoosedHitPos, true);
  Show(trans_choosedHitPos, false);
  // The selection is reset before any weapon is chosen below. Choosing one reads choosedHitPosType
  // and may restore the enemy's last position, so a later reset would wipe out the restored
  // choice.
  hasChoosedWeapon = false;
  choosedWeaponData = WeaponData{};
  choosedHitPosType = state::HitPosType::None;
  // 3-4. The last weapon again, by its unique item id.
  state::Ptr<state::ItemData> item;
  // Id 0 stands for a choice without an item, so the lookup is skipped. The item has to be fetched
  // before ShowRarityWeapons, because that selects the tab's first cell and OnChoosedWeapon then
  // overwrites lastChoosedWeaponOnlyId.
  if (battle.lastChoosedWeaponOnlyId != 0)
    item = state::ItemManager::Instance().FindItemByOnlyId(battle.lastChoosedWeaponOnlyId);
  int32_t rarity = kWhite;
  if (item) {
    const auto* itemRow = item->itemSetting.Row();
    // Falls back to the item table when the entry's own setting has no row; if both fail, the
    // rarity stays WHITE.
    if (!itemRow && cfg::DataTable::table) itemRow = cfg::DataTable::table->TbItem().GetOrDefault(item->settingId);
    if (itemRow) rarity = static_cast<int32_t>(itemRow->Rarity);
  }
  ShowRarityWeapons(rarity);
  CandidateWeaponView* target = nullptr;
  // With no remembered item this compares against null and so finds a cell that carries no item.
  for (CandidateWeaponView* cell : weaponChooseViewList)
    if (cell->weaponData.itemData == item) {
      target = cell;
      break;
    }
  if (!target && rarity != kWhite) {
    // The tab holds no cell for it: the first cell of the tab, or bare hands in WHITE.
    if (weaponChooseViewList.empty()) ShowRarityWeapons(kWhite);
    if (!weaponChooseViewList.empty()) target = weaponChooseViewList.front();
  }
  // Without a target, the first cell already selected by ShowRarityWeapons stays chosen.
  if (target && target->btn) target->btn->onClick.Invoke();
  // 5. Escape, or flight without its action points.
  const int32_t escapeCost = battle.EscapeCostXingDongLi();
  // Exactly one of the two buttons is visible. With a cost of 3, having 3 or more points offers
  // escape with its price, and having fewer offers flight.
  const bool canEscape = EnoughXingDongLi(escapeCost);
  Show(btn_taoWang, !canEscape);
  Show(btn_escape, canEscape);
  if (canEscape) ShowCost(trans_escapeConsume, escapeCost);
  // 6. Approach and push.
  ShowCost(trans_kaoJinConsume, battle.KaoJinCostXingDongLi());
  ShowCost(trans_pushConsume, battle.PushEnemyCostXingDongLi());
  // 7-8. The figure, and the enemy's last position.
  img_hitPos->SetSpritePath("BaseUI/" + BattleManager::HitPosIconName(state::HitPosType::None));
  if (enemy->lastChoosedHitPos != state::HitPosType::None)
    OnChoosedHitPos(static_cast<int32_t>(enemy->lastChoosedHitPos));
}

void BattleHandlePage::ShowRarityWeapons(int32_t rarity) {
  constexpr auto shadow = core::ConstantVal::btnShadowColor;
  // The constant stores its channels as 0 to 255 while the engine colour takes 0 to 1, so 51
  // becomes 0.2.
  const engine::Color grey{shadow.r / 255.0f, shadow.g / 255.0f, shadow.b / 255.0f, shadow.a / 255.0f};
  for (size_t i = 0; i < weaponRarityBtnList.size(); ++i) {
    auto* image = weaponRarityBtnList[i]->gameObject().GetComponent<engine::Image>();
    if (image) image->SetColor(static_cast<int32_t>(i + 1) == rarity ? engine::Color{1, 1, 1, 1} : grey);
  }
  // The old cells are closed and their pointers dropped before the new tab is filled, so the list
  // refers only to cells of the current tab.
  CloseViewsUnder(grid_candidateWeapon);
  weaponChooseViewList.clear();
  CandidateWeaponView::Chooser chooser = [this](CandidateWeaponView& cell) { OnChoosedWeapon(cell); };
  for (const WeaponData& weapon : BattleManager::Instance().FindWeaponList(rarity)) {
    auto* cell = screen_->AddSingle<CandidateWeaponView>(grid_candidateWeapon, {weapon, chooser});
    // Failed creations are left out, because the other methods use the list's entries without a
    // null check.
    if (cell) weaponChooseViewList.push_back(cell);
  }
  // The first cell is selected through its own button. An empty tab keeps the previously chosen
  // weapon and its detail view.
  if (!weaponChooseViewList.empty()) {
    CloseViewsUnder(grid_weapon);
    if (weaponChooseViewList.front()->btn) weaponChooseViewList.front()->btn->onClick.Invoke();
  }
  choosedWeaponRarity = rarity;
}

void BattleHandlePage::OnChoosedWeapon(CandidateWeaponView& cell) {
  if (!choosedEnemyData) return;
  auto& battle = BattleManager::Instance();
  for (CandidateWeaponView* c : weaponChooseViewList) c->OnChoose(c == &cell);
  // A weapon without an item is remembered as 0, which ShowBattlePage reads as nothing to look up.
  battle.lastChoosedWeaponOnlyId = cell.weaponData.itemData ? cell.weaponData.itemData->onlyId : 0;
  const bool inRange = battle.CheckIfDistanceValid(cell.weaponData, *choosedEnemyData);
  if (!inRange) ShowCost(grid_kaoJinConsumeXingDongLi, battle.KaoJinCostXingDongLi());
  Show(trans_battle_canHit, inRange);
  Show(trans_battle_cannotHit, !inRange);
  // Range alone is not enough: the confirm button stays hidden until a position has been chosen as
  // well.
  Show(btn_confirmAttack, inRange && choosedHitPosType != state::HitPosType::None);
  // Approach and push exclude each other: a distance of 1.5 offers approach, and 0 offers push.
  Show(btn_kaoJin, choosedEnemyData->distance > 0);
  Show(btn_push, choosedEnemyData->distance <= 0);
  CloseViewsUnder(grid_weapon);
  screen_->AddSingle<SingleWeaponChooseView>(grid_weapon, {cell.weaponData, choosedEnemyData, choosedHitPosType});
  // Both fields must be set before the position is restored, since OnChoosedHitPos returns early
  // without a weapon and computes its figures from choosedWeaponData.
  choosedWeaponData = cell.weaponData;
  hasChoosedWeapon = true;
  if (choosedEnemyData->lastChoosedHitPos != state::HitPosType::None)
    OnChoosedHitPos(static_cast<int32_t>(choosedEnemyData->lastChoosedHitPos));
}

void BattleHandlePage::OnChoosedHitPos(int32_t hitPosType) {
  // Hit rate and damage depend on enemy, weapon and position together, so a click on a position is
  // ignored until the first two exist.
  if (!choosedEnemyData || !hasChoosedWeapon) return;
  auto& battle = BattleManager::Instance();
  const auto type = static_cast<state::HitPosType>(hitPosType);
  Show(trans_unChoosedHitPos, false);
  Show(trans_choosedHitPos, true);
  ui::SetText(txt_hitPos, BattleText::HitHeading(hitPosNameByHitPosType(hitPosType)));
  ui::SetText(txt_hitRate, BattleText::HitRate(battle.CalcHitRate(type, *choosedEnemyData, choosedWeaponData)));
  const std::vector<float> range = battle.CalcDamageRange(choosedWeaponData, *choosedEnemyData, type);
  // The prediction needs a lower and an upper value; a shorter result is shown as a dash.
  ui::SetText(txt_damagePredict, range.size() >= 2 ? BattleText::DamageRange(range[0], range[1]) : "-");
  choosedHitPosType = type;
  img_hitPos->SetSpritePath("BaseUI/" + BattleManager::HitPosIconName(type));
  img_hitPosSmallIcon->SetSpritePath("BaseUI/" + BattleManager::HitPosSmallIconName(type));
  Show(btn_confirmAttack, battle.CheckIfDistanceValid(choosedWeaponData, *choosedEnemyData) && Positioned(type));
  // Remembered on the enemy rather than on the page, so each enemy gets its own last position back
  // when it is selected again or the weapon changes.
  choosedEnemyData->lastChoosedHitPos = type;
  core::EventCenter::Broadcast(core::TheEventType::OnChoosedHitPos, {type});
}

std::string BattleHandlePage::hitPosNameByHitPosType(int32_t type) {
  // The numbers match the button order used in SetUp; any other value gives an empty name.
  switch (type) {
    case 1: return PageLang("头部");
    case 2: return PageLang("身体");
    case 3: return PageLang("腿部");
    default: return std::string();
  }
}

void BattleHandlePage::OnKaoJinClick() {
  if (!choosedEnemyData) return;
  // When the points do not suffice, only a notice appears and the page stays open with its
  // selection intact.
  if (!EnoughXingDongLi(BattleManager::Instance().KaoJinCostXingDongLi())) {
    ui::PanelManager::Instance().OpenFloatWindow(PageLang("行动力不足"));
    return;
  }
  // The local copy keeps the target for the call below, whatever happens to the page's selection
  // while it hides.
  auto enemy = choosedEnemyData;
  Hide();
  BattleManager::Instance().OnKaoJin(enemy);
}

void BattleHandlePage::OnPushClick() {
  if (!choosedEnemyData) return;
  if (!EnoughXingDongLi(BattleManager::Instance().PushEnemyCostXingDongLi())) {
    ui::PanelManager::Instance().OpenFloatWindow(PageLang("行动力不足"));
    return;
  }
  // Same order as for the approach: copy the target, hide the page, then act.
  auto enemy = choosedEnemyData;
  Hide();
  BattleManager::Instance().OnPush(enemy);
}

void BattleHandlePage::OnConfirmAttackClick() {
  if (!choosedEnemyData || !hasChoosedWeapon || !Positioned(choosedHitPosType)) return;
  auto& battle = BattleManager::Instance();
  // The rate is computed again from the current selection because the attack's cost depends on it.
  const float rate = battle.CalcHitRate(choosedHitPosType, *choosedEnemyData, choosedWeaponData);
  if (!EnoughXingDongLi(battle.HitEnemyCostXingDongLi(rate))) {
    ui::PanelManager::Instance().OpenFloatWindow(PageLang("行动力不足"));
    return;
  }
  auto enemy = choosedEnemyData;
  auto weapon = choosedWeaponData;
  auto pos = choosedHitPosType;
  // Enemy, weapon and position are captured by value: the hint may run this later, and the attack
  // must use what was selected at the time of the click.
  auto attack = [this, enemy, weapon, pos] {
    Hide();
    BattleManager::Instance().OnHit(weapon, pos, enemy);
  };
  const cfg::WeaponType type = BattleManager::TypeOf(weapon);
  // Asks first when a weapon that is neither None nor Qiang is used at a distance, as the text
  // warns that it will be lost. At distance 2 such a weapon brings up the hint; at distance 0 it
  // attacks at once.
  if (enemy->distance > 0 && type != cfg::WeaponType::None && type != cfg::WeaponType::Qiang) {
    ui::PanelManager::Instance().OpenCommonHint(PageLang("确定使用“小赵飞刀”？（近战武器可远程打击，但武器会没掉）"),
                                                attack);
    return;
  }
  attack();
}

void BattleHandlePage::ShowCost(engine::Transform* parent, int64_t cost) {
  if (!parent || !screen_) return;
  // Clearing first keeps a single price under the parent, however often the cost is refreshed.
  CloseViewsUnder(parent);
  auto pro = state::Make<state::PropertyData>();
  pro->id = kXingDongLi;
  pro->num = cost;
  screen_->AddSingle<state::ConsumePropertyView>(parent, {pro});
}

void BattleHandlePage::CloseViewsUnder(engine::Transform* parent) {
  // Does nothing before SetUp has supplied the screen.
  if (screen_) screen_->ClearCertainParentAllSingle<ui::SingleViewBase>(parent);
}

namespace {
// Registration happens as a side effect of initializing this constant at program start, so layouts
// can name the page without an explicit call.
const bool registered = [] {
  engine::ComponentFactory::Register<BattleHandlePage>("BattleHandlePage");
  return true;
}();
}  // namespace

}  // namespace world
