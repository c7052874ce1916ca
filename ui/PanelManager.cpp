/*
 * Turns class names into live panels and views and sends them back to the pool. Open fetches a
 * pooled object, parents it and finds or attaches its component; the callers then run Clear, Init
 * and OnOpenIng in that order, and panels, unlike views, are recorded afterwards. panelList holds
 * the recorded panels and panelDic one of each kind, so RecordPanel and ClosePanel must keep the
 * two in step. Mask requests made while a mask is up wait in pendingMasks_, which Update drains
 * one at a time.
 */
#include "ui/PanelManager.h"

#include "core/CommonUtil.h"
#include "core/ConstantVal.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/BlackMaskPanel.h"
#include "ui/CommonHintPanel.h"
#include "ui/FakeLoadingPanel.h"
#include "ui/FloatWindowPanel.h"
#include "ui/HintData.h"
#include "ui/OnlyOkHintPanel.h"
#include "ui/TongZhiPanel.h"
#include "ui/UiHooks.h"

#include <algorithm>

namespace ui {
namespace {

// Returns an existing object untouched, so building twice adds nothing. A new child gets anchors
// (0, 0) to (1, 1) with no size delta, which makes it follow its parent's size.
engine::GameObject* child(engine::Scene& scene, engine::GameObject* parent, const char* name) {
  if (engine::GameObject* o = parent ? parent->Find(name) : scene.Find(name)) return o;
  engine::GameObject* o = scene.CreateObject(name, parent);
  o->transform().MakeRect();
  if (parent) {
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({0, 0});
  }
  return o;
}

// A canvas already on the object is returned as it is; the scaling and `sortingOrder` apply only
// to one added here.
engine::Canvas* screenCanvas(engine::GameObject& o, int sortingOrder) {
  auto* c = o.GetComponent<engine::Canvas>();
  if (c) return c;
  c = o.AddComponent<engine::Canvas>();
  c->SetReferenceResolution({1920, 1080});
  c->SetSortingOrder(sortingOrder);
  // The limit is 1080 / 1920 = 0.5625. A 1024 x 768 screen gives 0.75 and matches the width (0);
  // 2400 x 1080 gives 0.45 and matches the height (1). A zero width skips the division and takes
  // the height.
  engine::Vec2 screen = o.GetScene().GetEngine().ScreenSize();
  // Squarer than 16:9 fits the width, otherwise the height.
  c->SetMatchWidthOrHeight(screen.x > 0 && screen.y / screen.x > 0.5625f ? 0.f : 1.f);
  return c;
}

engine::Transform* tr(engine::GameObject* o) { return o ? &o->transform() : nullptr; }

}  // namespace

// Sorting orders 0 and 10 keep the scene canvas below the UI. The layers are made from 0 to 4
// because a later sibling is drawn above an earlier one.
void PanelManager::BuildUiRoot(engine::Scene& scene) {
  engine::GameObject* sceneParent = child(scene, nullptr, "SceneParent");
  screenCanvas(*sceneParent, 0);
  engine::GameObject* c = child(scene, nullptr, "Canvas");
  screenCanvas(*c, 10);
  engine::GameObject* panel = child(scene, c, "Panel");
  for (const char* layer : {"Layer0", "Layer1", "Layer2", "Layer3", "Layer4"}) child(scene, panel, layer);
}

void PanelManager::Init() {
  MonoInstance::Init();
  engine::Scene& scene = GetScene();
  // Layer4 is the last object BuildUiRoot creates, so finding it stands for the chain built before
  // it.
  if (!scene.Find("Canvas/Panel/Layer4") || !scene.Find("SceneParent")) BuildUiRoot(scene);
  canvas = scene.Find("Canvas");
  trans_layer0 = tr(scene.Find("Canvas/Panel/Layer0"));
  trans_layer1 = tr(scene.Find("Canvas/Panel/Layer1"));
  trans_layer2 = tr(scene.Find("Canvas/Panel/Layer2"));
  trans_layer3 = tr(scene.Find("Canvas/Panel/Layer3"));
  trans_layer4 = tr(scene.Find("Canvas/Panel/Layer4"));
  trans_sceneCanvas = tr(scene.Find("SceneParent"));
}

// Requests still waiting are dropped and their actions do not run.
void PanelManager::OnDestroy() { pendingMasks_.clear(); }

// Without a live canvas the result spans (0, 0) to the screen size, for example {0, 0, 1920,
// 1080}.
engine::Rect PanelManager::ViewRect() const {
  if (canvas && !canvas->IsDestroyed()) return canvas->transform().WorldBounds();
  engine::Vec2 s = GetScene().GetEngine().ScreenSize();
  return {0, 0, s.x, s.y};
}

// The caller supplies `attach` because panels and views look for their component differently.
// Nothing has been initialised when this returns; the opening hooks are the caller's job.
core::Entity* PanelManager::Open(const std::string& name, engine::Transform* parent, bool temp, const Attach& attach) {
  auto key = core::PoolKeyForTypeName(name);
  if (!key) return nullptr;
  auto& pool = core::ObjectPoolManager::Instance();
  engine::GameObject* o = pool.GetObjcectFromPool(*key, core::ConstantVal::GetPanelPath(name), temp);
  if (!o) return nullptr;
  o->SetParent(parent ? &parent->gameObject() : nullptr, false);
  o->SetName(name);
  std::string error;
  engine::Component* c = attach(*o, &error);
  // A sideways cast, since Component and Entity are separate bases. It also gives null for a null
  // `c`, so a failed attach and a component that is no entity end in the same branch, where the
  // half-built object is destroyed instead of pooled.
  auto* entity = dynamic_cast<core::Entity*>(c);
  if (!entity) {
    engine::log::Error("{} cannot open: {}", name, error.empty() ? "its asset carries no panel or view" : error);
    o->Destroy();
    return nullptr;
  }
  // RecordPanel and ClosePanel use objType as the panelDic key, so it must be set before either
  // runs.
  entity->objType = *key;
  entity->isTmpObj = temp;
  entity->obj = o;
  return entity;
}

// The first panel of a kind keeps the panelDic slot until it is erased or its handle dies. With A
// and then B of one kind open, the slot holds A while panelList holds both.
void PanelManager::RecordPanel(PanelBase* panel) {
  if (!panelDic.count(panel->objType) || !panelDic[panel->objType]) panelDic[panel->objType] = panel;
  bool listed = std::any_of(panelList.begin(), panelList.end(), [&](auto& h) { return h.Get() == panel; });
  if (!listed) panelList.emplace_back(panel);
}

PanelBase* PanelManager::OpenPanel(std::string_view typeName, engine::Transform* parent, const core::BoxedArray& args) {
  const UiKind* kind = UiKindRegistry::Find(typeName);
  // A panel already on the asset wins over the registry, so a name with no registered kind can
  // still open. A name registered as a view is refused here.
  Attach attach = [kind](engine::GameObject& o, std::string* e) -> engine::Component* {
    if (auto* p = o.GetComponent<PanelBase>()) return p;
    if (kind && kind->isPanel) return kind->attach(o, e);
    return nullptr;
  };
  auto* panel = dynamic_cast<PanelBase*>(Open(std::string(typeName), parent, true, attach));
  if (!panel) return nullptr;
  panel->Clear();
  panel->Init(args);
  panel->OnOpenIng();
  // Init or OnOpenIng may already have closed the panel; recording it now would list a panel that
  // is gone.
  if (panel->closed) return nullptr;
  RecordPanel(panel);
  ArrangeAllPanel(parent);
  return panel;
}

// A missing parent is only logged and the opening goes on. The view enters no list here, so the
// caller has to keep the pointer to close it.
SingleViewBase* PanelManager::OpenSingle(core::ObjectPoolSingle type, engine::Transform* parent,
                                         const core::BoxedArray& args) {
  std::string name(core::ObjectPoolSingleName(type));
  if (!parent) engine::log::Info("在无父物体的位置创建single！！！{}", name);
  const UiKind* kind = UiKindRegistry::Find(name);
  // Tries the view on the asset, then the registered view kind, then the general SingleViewBase
  // attach for names that have neither.
  Attach attach = [kind](engine::GameObject& o, std::string* e) -> engine::Component* {
    if (auto* v = o.GetComponent<SingleViewBase>()) return v;
    if (kind && !kind->isPanel) return kind->attach(o, e);
    return detail::AttachKind<SingleViewBase>(o, e);
  };
  auto* view = dynamic_cast<SingleViewBase*>(Open(name, parent, true, attach));
  if (!view) return nullptr;
  view->Clear();
  view->Init(args);
  view->OnOpenIng();
  return view;
}

void PanelManager::ClosePanel(PanelBase* panelBase) {
  if (!panelBase || !panelBase->IsAlive()) return;
  bool listed = std::any_of(panelList.begin(), panelList.end(), [&](auto& h) { return h.Get() == panelBase; });
  // An unlisted but active panel is still closed: that is one closing itself during Init or
  // OnOpenIng, before RecordPanel. Unlisted and inactive means it was closed before, so a second
  // call stops here.
  if (!listed && !panelBase->gameObject().ActiveSelf()) {
    engine::log::Warn("{} is not open; nothing to close", panelBase->gameObject().Name());
    return;
  }
  panelBase->Clear();
  panelBase->RemoveBtnClick();
  panelBase->RemoveEventRegister();
  panelBase->ClearAllSingle();
  // Erases by kind, whichever panel held the slot. GetPanel<T> searches panelList instead and
  // still finds another open panel of that kind.
  panelDic.erase(panelBase->objType);
  std::erase_if(panelList, [&](auto& h) { return !h || h.Get() == panelBase; });
  // A pooled panel can still be alive, so these handles would not empty by themselves. Left set,
  // they would make AddTongZhi feed a closed panel and OpenQuitMenuPanel refuse to open.
  if (tongZhiPanel.Get() == panelBase) tongZhiPanel.Reset();
  if (floatTipsPanel.Get() == panelBase) floatTipsPanel.Reset();
  if (quitMenuPanel.Get() == panelBase) quitMenuPanel.Reset();
  core::EntityManager::Instance().CloseEntity(*panelBase);
}

void PanelManager::Update(float /*dt*/) { RunPendingMask(); }

// The owner link is cut before pooling, so a reused view does not point at its former panel.
void PanelManager::CloseSingle(SingleViewBase* singleViewBase) {
  if (!singleViewBase || !singleViewBase->IsAlive()) return;
  singleViewBase->Clear();
  singleViewBase->RemoveBtnClick();
  singleViewBase->RemoveEventRegister();
  singleViewBase->ownerPanel = nullptr;
  core::EntityManager::Instance().CloseEntity(*singleViewBase);
}

// A child without a panel is logged under the parent's path and left in place, whereas
// CloseAllSingle passes over children without a view silently.
void PanelManager::CloseAllPanel(engine::Transform* trans) {
  if (!trans) return;
  trans->gameObject().ForEachChildFromLast([&](engine::GameObject& c) {
    if (auto* p = c.GetComponent<PanelBase>())
      ClosePanel(p);
    else
      engine::log::Error("关闭一个不存在的panel！！{}", trans->gameObject().Path());
  });
}

void PanelManager::CloseAllSingle(engine::Transform* trans) {
  if (!trans) return;
  trans->gameObject().ForEachChildFromLast([&](engine::GameObject& c) {
    if (auto* v = c.GetComponent<SingleViewBase>()) CloseSingle(v);
  });
}

PanelBase* PanelManager::GetPanel(core::ObjectPoolSingle singleType) const {
  auto it = panelDic.find(singleType);
  return it == panelDic.end() ? nullptr : it->second.Get();
}

// Skips dead handles. The result is a copy, so closing panels while walking it does not disturb
// the loop.
std::vector<PanelBase*> PanelManager::OpenPanels() const {
  std::vector<PanelBase*> out;
  for (auto& h : panelList)
    if (PanelBase* p = h.Get()) out.push_back(p);
  return out;
}

// Panels weighing 5, 0, 5 end up as 0, 5, 5, with the two fives in their former order. Indexes are
// assigned from 0 upwards, so placing one panel does not shift those already placed.
void PanelManager::ArrangeAllPanel(engine::Transform* trans) {
  if (!trans) return;
  std::vector<PanelBase*> panels;
  engine::GameObject& parent = trans->gameObject();
  for (size_t i = 0; i < parent.ChildCount(); ++i)
    if (auto* p = parent.Child(i)->GetComponent<PanelBase>()) panels.push_back(p);
  core::CommonUtil::SelectSort(panels);
  for (size_t i = 0; i < panels.size(); ++i) panels[i]->gameObject().SetSiblingIndex(int(i));
}

// ---- short operations

void PanelManager::OpenFloatWindow(std::string_view str) {
  // The text is boxed as an owned string, since a view could outlive the caller's buffer.
  OpenPanel<FloatWindowPanel>(trans_layer4, {std::string(str)});
}

void PanelManager::OpenOnlyOkHint(std::string_view content, Action okCb) {
  HintData d;
  d.content = std::string(content);
  d.okCallBack = std::move(okCb);
  OpenPanel<OnlyOkHintPanel>(trans_layer4, {d});
}

void PanelManager::OpenCommonHint(std::string_view content, Action okCb, Action cancelCb, std::string_view okBtnTxt,
                                  std::string_view cancelBtnTxt) {
  HintData d;
  d.content = std::string(content);
  d.okCallBack = std::move(okCb);
  d.cancelCallBack = std::move(cancelCb);
  d.str_okBtn = std::string(okBtnTxt);
  d.str_cancelBtn = std::string(cancelBtnTxt);
  OpenPanel<CommonHintPanel>(trans_layer4, {d});
}

void PanelManager::AddTongZhiText(const std::string& text) {
  AddTongZhi({core::BoxedValue(TongZhiType::Common), core::BoxedValue(text)});
}

// Later notices reach the open panel through Init alone, without Clear or OnOpenIng, so its Init
// must cope with repeated calls.
void PanelManager::AddTongZhi(const core::BoxedArray& args) {
  if (TongZhiPanel* open = tongZhiPanel.Get()) {
    open->Init(args);
    return;
  }
  tongZhiPanel = OpenPanel<TongZhiPanel>(trans_layer4, args);
}

// The argument order is fixed: type at 0, finish action at 1 and, for PingPong, the close action
// at 2. RunPendingMask reads the actions by these indexes.
void PanelManager::BlackMask(BlackMaskType blackMaskType, Action finishCallBack) {
  core::BoxedArray args{blackMaskType, std::move(finishCallBack)};
  if (GetPanel<BlackMaskPanel>()) {
    pendingMasks_.push_back(std::move(args));
    return;
  }
  OpenPanel<BlackMaskPanel>(trans_layer3, args);
}

void PanelManager::PingPongBlackMask(Action finishCallBack, Action closePanelCallBack) {
  core::BoxedArray args{BlackMaskType::PingPong, std::move(finishCallBack), std::move(closePanelCallBack)};
  if (GetPanel<BlackMaskPanel>()) {
    pendingMasks_.push_back(std::move(args));
    return;
  }
  OpenPanel<BlackMaskPanel>(trans_layer3, args);
}

// With B and C waiting behind A, the first Update after A closes opens B, and C waits for B to
// close. The request leaves the queue before the opening, because an action run from here may
// queue another mask.
void PanelManager::RunPendingMask() {
  if (pendingMasks_.empty() || GetPanel<BlackMaskPanel>()) return;
  core::BoxedArray next = std::move(pendingMasks_.front());
  pendingMasks_.erase(pendingMasks_.begin());
  if (!OpenPanel<BlackMaskPanel>(trans_layer3, next)) {
    // No mask can be shown: the actions still run, in their order.
    if (auto* mid = core::ArgAt<Action>(next, 1); mid && *mid) (*mid)();
    if (auto* after = core::ArgAt<Action>(next, 2); after && *after) (*after)();
  }
}

void PanelManager::FakeLoading(Action finishCallBack) {
  OpenPanel<FakeLoadingPanel>(trans_layer3, {std::move(finishCallBack)});
}

// The previous tip is closed first, which keeps a single tip open.
PanelBase* PanelManager::OpenFloatTipsPanel(const core::BoxedValue& item, engine::Vec3 pos) {
  CloseFloatTipsPanel();
  PanelBase* tip = OpenPanel("FloatTipsPanel", trans_layer3, {item, pos});
  floatTipsPanel = tip;
  return tip;
}

void PanelManager::CloseFloatTipsPanel() {
  if (PanelBase* tip = floatTipsPanel.Get()) ClosePanel(tip);
  floatTipsPanel.Reset();
}

// With no quitMenuAllowed hook set the menu is allowed. A menu already open is kept as it is.
void PanelManager::OpenQuitMenuPanel() {
  const UiHooks& hooks = UiHooks::Get();
  if (hooks.quitMenuAllowed && !hooks.quitMenuAllowed()) return;
  if (quitMenuPanel.Get()) return;
  quitMenuPanel = OpenPanel("QuitMenuPanel", trans_layer3);
}

void PanelManager::CloseQuitMenuPanel() {
  if (PanelBase* menu = quitMenuPanel.Get()) ClosePanel(menu);
  quitMenuPanel.Reset();
}

}  // namespace ui
