/*
 * Plays queued fight events one at a time, so the fight logic waits for each to be seen before it
 * goes on. Hear queues an event and StartNext opens its view and the click block; Update counts
 * the time and Finish closes the view, runs the continuation and starts what waits next. A
 * continuation may post further events, which re-enter Hear while Finish is still running, so
 * Finish clears the showing state before calling it. Beside the queue, the markers are kept in
 * step with the run's enemy list. Nothing is heard until Init has registered the listeners, and
 * OnDestroy takes them out again.
 */
#include "world/BattleShowManager.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "ui/PanelManager.h"
#include "world/BattleManager.h"
#include "world/EnemyMissView.h"
#include "world/GameSceneManager.h"
#include "world/HitEnemyEffectView.h"
#include "world/RoleBeHitEffect.h"

namespace world {

namespace {

using E = core::TheEventType;
using EnemyPtr = state::Ptr<state::EnemyData>;

// Events shown for 0.5 s before their continuation runs.
constexpr E kShown[] = {E::BrushAEnemy,        E::BrushGroupEnemy, E::OnHit,  E::KillEnemy, E::JianSheEnemy,
                        E::KillGroupEnemy,     E::OnKaoJin,        E::OnPush, E::EnemyMiss, E::OnEnemyHitP,
                        E::OnOpenEnemyBaoXiang};

constexpr const char* kHolder = "FightMarkers";

// Searches from the back because events carry their continuation as the last argument. The pointer
// points into args, so it is good only as long as that array lives.
const BattleShowManager::Action* ContinuationOf(const core::BoxedArray& args) {
  for (auto it = args.rbegin(); it != args.rend(); ++it)
    if (const auto* action = it->Get<BattleShowManager::Action>()) return action;
  return nullptr;
}

}  // namespace

void BattleShowManager::Init() {
  MonoInstance::Init();
  CacheAccount();
  // A second Init must not register again, or each event would be queued and shown twice.
  if (listening_) return;
  listening_ = true;
  for (E type : kShown) {
    withParam_.emplace_back(
        type, core::EventListenerWithParam(this, [this, type](const core::BoxedArray& args) { Hear(type, args); }));
  }
  withParam_.emplace_back(E::TryClickTheEnemy, core::EventListenerWithParam(this, [this](const core::BoxedArray& a) {
                            const EnemyPtr* enemy = core::ArgAt<EnemyPtr>(a, 0);
                            TryClick(enemy ? *enemy : nullptr);
                          }));
  // These two act at once instead of joining the queue, so a changed intent or an escape shows
  // even while another event is playing.
  plain_.emplace_back(E::ChangeMind, core::EventListener(this, [this] { RefreshMarkers(); }));
  plain_.emplace_back(E::OnEscape, core::EventListener(this, [this] { ClearMarkers(); }));
  for (const auto& [type, listener] : withParam_) core::EventCenter::Register(type, listener);
  for (const auto& [type, listener] : plain_) core::EventCenter::Register(type, listener);
}

void BattleShowManager::OnDestroy() {
  if (blocked_) ui::PanelManager::Instance().StopWaitAnim();
  blocked_ = false;
  // Removal uses the same listener objects that were registered, so the lists are cleared only
  // afterwards.
  for (const auto& [type, listener] : withParam_) core::EventCenter::Remove(type, listener);
  for (const auto& [type, listener] : plain_) core::EventCenter::Remove(type, listener);
  withParam_.clear();
  plain_.clear();
  listening_ = false;
}

void BattleShowManager::Hear(core::TheEventType type, const core::BoxedArray& args) {
  // The arguments are copied, since the show outlives the broadcast that brought them.
  queue_.push_back({type, args});
  if (!showing_) StartNext();
}

void BattleShowManager::StartNext() {
  if (showing_ || queue_.empty()) return;
  current_ = queue_.front();
  queue_.pop_front();
  showing_ = true;
  timer_ = 0;
  shown.push_back(current_.type);
  auto& pm = ui::PanelManager::Instance();
  // blocked_ pairs each StartWaitAnim with one StopWaitAnim: shows that follow straight on share a
  // single block.
  if (!blocked_) pm.StartWaitAnim();
  blocked_ = true;
  engine::Transform* parent = MarkerParent();
  const auto& a = current_.args;
  switch (current_.type) {
    case E::BrushAEnemy:
      if (const EnemyPtr* e = core::ArgAt<EnemyPtr>(a, 0)) AddMarker(*e);
      break;
    case E::BrushGroupEnemy:
      if (const auto* list = core::ArgAt<BattleManager::EnemyList>(a, 0))
        for (const auto& e : *list) AddMarker(e);
      break;
    case E::OnHit:
      // Without a parent no effect opens, but the show still takes its time and its continuation
      // still runs, so the fight cannot stall here.
      if (parent)
        effect_ = engine::Handle<ui::SingleViewBase>(
            pm.OpenSingle<HitEnemyEffectView>(parent, {a.empty() ? core::BoxedValue() : a[0]}));
      RefreshMarkers();
      break;
    case E::JianSheEnemy:
      // Argument 1 holds a list of results; only the first gets an effect view, while the refresh
      // below updates every marker.
      if (const auto* results = core::ArgAt<std::vector<DamageResData>>(a, 1); results && !results->empty() && parent)
        effect_ = engine::Handle<ui::SingleViewBase>(pm.OpenSingle<HitEnemyEffectView>(parent, {results->front()}));
      RefreshMarkers();
      break;
    case E::EnemyMiss:
      if (parent)
        effect_ = engine::Handle<ui::SingleViewBase>(
            pm.OpenSingle<EnemyMissView>(parent, {a.empty() ? core::BoxedValue() : a[0]}));
      break;
    case E::OnEnemyHitP:
      if (parent)
        effect_ = engine::Handle<ui::SingleViewBase>(pm.OpenSingle<RoleBeHitEffect>(
            parent, {a.size() > 0 ? a[0] : core::BoxedValue(), a.size() > 1 ? a[1] : core::BoxedValue()}));
      break;
    // Kills, approach, push and looting have no effect view; the refreshed markers are their whole
    // show.
    default: RefreshMarkers(); break;
  }
}

void BattleShowManager::Update(float dt) {
  // A scene switch or the run's end: the markers follow the place now shown.
  const auto* run = Run();
  const auto scene = GameSceneManager::Instance().curSceneType;
  if (!run || run->dead) {
    if (!markers_.empty()) ClearMarkers();
  } else if (scene != markerScene_) {
    RebuildMarkers();
  }
  if (!showing_) return;
  timer_ += dt;
  // At most one show ends per frame, and time beyond the limit is dropped: with frames of 0.2 s a
  // show ends on the third, at 0.6.
  if (timer_ >= kShowTime) Finish();
}

void BattleShowManager::Finish() {
  auto& pm = ui::PanelManager::Instance();
  if (ui::SingleViewBase* view = effect_.Get(); view && view->gameObject().ActiveSelf()) pm.CloseSingle(view);
  effect_.Reset();
  // A copy, because the continuation can start another show, which overwrites current_ while its
  // own function is still running.
  Show done = current_;
  showing_ = false;
  // The block is lifted before the continuation runs, but stays on when more shows wait.
  if (queue_.empty() && blocked_) {
    pm.StopWaitAnim();
    blocked_ = false;
  }
  // An empty function counts as no continuation. If B waits and the continuation posts C, Hear
  // queues C behind B and starts B at once; the check at the end then finds a show running and
  // leaves it alone.
  const Action* next = ContinuationOf(done.args);
  if (next && *next) {
    (*next)();
  } else if (done.type == E::BrushAEnemy || done.type == E::BrushGroupEnemy) {
    // A spawn that continues nothing opens the page on the new enemy.
    EnemyPtr first;
    if (const EnemyPtr* e = core::ArgAt<EnemyPtr>(done.args, 0)) first = *e;
    if (const auto* list = core::ArgAt<BattleManager::EnemyList>(done.args, 0); list && !list->empty())
      first = list->front();
    if (first) core::EventCenter::Broadcast(E::OnChoosedEnemy, {core::BoxedValue(first)});
  }
  if (!showing_) {
    if (!queue_.empty()) {
      StartNext();
    } else if (blocked_) {
      pm.StopWaitAnim();
      blocked_ = false;
    }
  }
}

engine::Transform* BattleShowManager::MarkerParent() const {
  auto& pm = ui::PanelManager::Instance();
  for (engine::Transform* root : {pm.trans_sceneCanvas, pm.trans_layer1}) {
    if (!root) continue;
    engine::GameObject& holder = root->gameObject();
    // Inactive scenes are passed over, so markers do not land in a hidden one.
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      engine::GameObject& scene = *holder.Child(i);
      if (!scene.ActiveSelf()) continue;
      if (engine::GameObject* found = scene.Find("EffectParent")) return &found->transform();
    }
  }
  // Until the place's scene is built: a holder of its own on the UI canvas, which no layer
  // clearing touches.
  if (!pm.canvas) return nullptr;
  engine::GameObject* holder = pm.canvas->Find(kHolder);
  if (!holder) holder = pm.canvas->CreateChild(kHolder);
  return &holder->transform();
}

void BattleShowManager::MarkersGiveWay(bool away) {
  auto& pm = ui::PanelManager::Instance();
  if (engine::GameObject* holder = pm.canvas ? pm.canvas->Find(kHolder) : nullptr) holder->SetActive(!away);
}

// Index 0 sits at x -420 and each further marker 280 to the right; distance raises it by 30 a
// unit. Index 2 at distance 3 gives x 140, y 210; a negative distance counts as 0.
void BattleShowManager::Place(HeadEnemyView& view, std::size_t index) const {
  const float distance = view.enemyData ? view.enemyData->distance : 0.0f;
  const float x = -420.0f + 280.0f * static_cast<float>(index);
  const float y = 120.0f + 30.0f * std::max(0.0f, distance);
  view.transform().SetAnchoredPosition({x, y});
}

void BattleShowManager::AddMarker(const EnemyPtr& enemy) {
  // A rebuild may already have made this marker while the enemy's spawn event was still waiting.
  if (!enemy || MarkerOf(enemy)) return;
  engine::Transform* parent = MarkerParent();
  if (!parent) return;
  auto* view = ui::PanelManager::Instance().OpenSingle<HeadEnemyView>(parent, {enemy});
  if (!view) return;
  markers_.emplace_back(view);
  // This also drops the new marker at once if its enemy has left the run's list in the meantime.
  RefreshMarkers();
}

void BattleShowManager::RemoveMarker(const EnemyPtr& enemy) {
  for (auto it = markers_.begin(); it != markers_.end(); ++it) {
    HeadEnemyView* view = it->Get();
    if (view && view->enemyData != enemy) continue;
    if (view && view->gameObject().ActiveSelf()) ui::PanelManager::Instance().CloseSingle(view);
    markers_.erase(it);
    return;
  }
}

void BattleShowManager::RefreshMarkers() {
  const auto* run = Run();
  // Markers of enemies no longer listed (killed) go; the rest follow their records.
  std::vector<EnemyPtr> gone;
  // Enemies to remove are only collected here, since RemoveMarker erases from the list being
  // walked. Without a run none counts as listed, so all go.
  for (const auto& h : markers_) {
    HeadEnemyView* view = h.Get();
    if (!view || !view->gameObject().ActiveSelf()) {
      gone.push_back(nullptr);
      continue;
    }
    const bool listed = run && std::find(run->curEnemyList.begin(), run->curEnemyList.end(), view->enemyData) !=
                                   run->curEnemyList.end();
    if (!listed) gone.push_back(view->enemyData);
  }
  // Must come before the removals: RemoveMarker stops at the first empty handle it meets, so a
  // dead one ahead would be erased in place of the enemy's.
  std::erase_if(markers_, [](const auto& h) { return !h.Get() || !h.Get()->gameObject().ActiveSelf(); });
  for (const auto& e : gone)
    if (e) RemoveMarker(e);
  // Positions follow the index, so the markers behind a removed one move left to close the gap.
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    if (HeadEnemyView* view = markers_[i].Get()) {
      view->RefreshShow();
      Place(*view, i);
    }
  }
}

void BattleShowManager::RebuildMarkers() {
  ClearMarkers();
  // Remembering the scene keeps Update from rebuilding again on the next frame.
  markerScene_ = GameSceneManager::Instance().curSceneType;
  if (const auto* run = Run())
    for (const auto& e : run->curEnemyList) AddMarker(e);
}

void BattleShowManager::ClearMarkers() {
  for (auto& h : markers_)
    if (HeadEnemyView* view = h.Get(); view && view->gameObject().ActiveSelf())
      ui::PanelManager::Instance().CloseSingle(view);
  markers_.clear();
}

HeadEnemyView* BattleShowManager::MarkerOf(const EnemyPtr& enemy) const {
  for (const auto& h : markers_)
    if (HeadEnemyView* view = h.Get(); view && view->enemyData == enemy && view->gameObject().ActiveSelf()) return view;
  return nullptr;
}

std::vector<HeadEnemyView*> BattleShowManager::Markers() const {
  std::vector<HeadEnemyView*> out;
  for (const auto& h : markers_)
    if (HeadEnemyView* view = h.Get(); view && view->gameObject().ActiveSelf()) out.push_back(view);
  return out;
}

void BattleShowManager::TryClick(const EnemyPtr& enemy) {
  const auto* run = Run();
  if (!run || run->curEnemyList.empty()) return;
  // Enemies are compared by pointer, not by content. With B and C left, a click on the removed A,
  // or on nothing, picks B.
  const bool listed =
      enemy && std::find(run->curEnemyList.begin(), run->curEnemyList.end(), enemy) != run->curEnemyList.end();
  core::EventCenter::Broadcast(E::OnChoosedEnemy, {core::BoxedValue(listed ? enemy : run->curEnemyList.front())});
}

}  // namespace world
