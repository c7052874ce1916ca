#pragma once
// Opens and closes every panel and view. Objects come from the temporary pool (persistent panels
// from the persistent pool), keyed by the class name's ObjectPoolSingle member, built from the
// layout asset "UIPanel/<ClassName>". Panels live on one of five layers of the UI canvas (a later
// sibling and a higher layer are drawn above) or under a parent of the caller's choice:
//   trans_layer0 "Canvas/Panel/Layer0"  black background behind location screens
//   trans_layer1 "Canvas/Panel/Layer1"  title screen, location screens off the scene canvas
//   trans_layer2 "Canvas/Panel/Layer2"  in-run main screens and their full pages
//   trans_layer3 "Canvas/Panel/Layer3"  top bar, feature screens, quit menu, masks, loading
//   trans_layer4 "Canvas/Panel/Layer4"  hints, toasts, notices, item tips (outlive scene changes)
//   trans_sceneCanvas "SceneParent"     location screens on the scene canvas
// Within a parent, panels are kept sorted by layerWeight; equal weights keep their opening order.
//
//   auto* hint = PanelManager::Instance().OpenPanel<CommonHintPanel>(pm.trans_layer4, {data});
//   PanelManager::Instance().ClosePanel(hint);
//
// An opening that cannot be done (a class without pool key, a missing asset, an asset the class
// cannot bind) logs why and returns null; nothing is left open.
#include "core/BoxedValue.h"
#include "core/EntityManager.h"
#include "core/MonoInstance.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolSingle.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "ui/BlackMaskType.h"
#include "ui/PanelBase.h"
#include "ui/SingleViewBase.h"
#include "ui/TongZhiType.h"
#include "ui/UiKindRegistry.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace ui {

class TongZhiPanel;

class PanelManager : public core::MonoInstance<PanelManager> {
 public:
  using Action = std::function<void()>;

  // Finds the canvas, the five layers and the scene canvas (building them first when the scene
  // has none, see BuildUiRoot).
  void Init() override;
  // The UI root of the game's scene: "Canvas" (a screen canvas with reference 1920 x 1080, fitting
  // the width on screens squarer than 16:9 and the height otherwise) holding "Panel/Layer0".."Layer4",
  // each stretched over the canvas, and "SceneParent", a canvas drawn below it. Existing objects
  // are kept.
  static void BuildUiRoot(engine::Scene& scene);

  // ---- opening
  template <class T>
  T* OpenPanel(engine::Transform* parent, const core::BoxedArray& args = {});
  // By name (location screens named by the scene table): the panel on the asset, or the
  // registered class of that name when the asset lists none.
  PanelBase* OpenPanel(std::string_view typeName, engine::Transform* parent, const core::BoxedArray& args = {});
  // From the persistent pool; recorded but not arranged; null for a missing parent.
  template <class T>
  T* OpenPersistentPanel(engine::Transform* parent, const core::BoxedArray& args = {});
  // Views are neither recorded nor arranged.
  template <class T>
  T* OpenSingle(engine::Transform* parent, const core::BoxedArray& args = {});
  SingleViewBase* OpenSingle(core::ObjectPoolSingle type, engine::Transform* parent, const core::BoxedArray& args = {});

  // ---- closing
  // Clear, buttons, bus listeners, child views, records, close hook, pool. A panel that is not
  // open (already back in the pool) is left alone.
  void ClosePanel(PanelBase* panelBase);
  void CloseSingle(SingleViewBase* singleViewBase);
  // The children of `trans`, from the last to the first.
  void CloseAllPanel(engine::Transform* trans);
  void CloseAllSingle(engine::Transform* trans);
  void ClearLayer2Panel() { CloseAllPanel(trans_layer2); }
  void ClearLayer3Panel() { CloseAllPanel(trans_layer3); }

  // ---- lookup
  // The first open panel of the kind (forgotten when any panel of the kind closes).
  PanelBase* GetPanel(core::ObjectPoolSingle singleType) const;
  // The first open panel that is a T.
  template <class T>
  T* GetPanel() const;
  // Open panels in opening order.
  std::vector<PanelBase*> OpenPanels() const;
  // Sorts the panels under `trans` by layerWeight into their sibling order.
  void ArrangeAllPanel(engine::Transform* trans);

  // ---- short operations
  void OpenFloatWindow(std::string_view str);
  void OpenOnlyOkHint(std::string_view content, Action okCb = {});
  void OpenCommonHint(std::string_view content, Action okCb = {}, Action cancelCb = {}, std::string_view okBtnTxt = "",
                      std::string_view cancelBtnTxt = "");
  // [TongZhiType, text, and for Consume the item record]: fed to the open notice panel, or a new
  // one on layer 4.
  void AddTongZhi(const core::BoxedArray& args);
  // AddTongZhi([Common, text]).
  void AddTongZhiText(const std::string& text);
  // One black mask at a time. A request while one is open runs when that one has closed.
  void BlackMask(BlackMaskType blackMaskType, Action finishCallBack);
  void PingPongBlackMask(Action finishCallBack, Action closePanelCallBack = {});
  void FakeLoading(Action finishCallBack);
  // The item tip opened here (one at a time); `item` is the item record.
  PanelBase* OpenFloatTipsPanel(const core::BoxedValue& item, engine::Vec3 pos);
  void CloseFloatTipsPanel();
  void OpenQuitMenuPanel();
  void CloseQuitMenuPanel();

  // ---- the wait animation: button clicks are ignored while the count is above 0
  int waitAnimNum = 0;
  void StartWaitAnim() { ++waitAnimNum; }
  void StopWaitAnim() { waitAnimNum = waitAnimNum > 0 ? waitAnimNum - 1 : 0; }
  bool CanHandle() const { return waitAnimNum <= 0; }

  // ---- the scene
  engine::Transform* trans_layer0 = nullptr;
  engine::Transform* trans_layer1 = nullptr;
  engine::Transform* trans_layer2 = nullptr;
  engine::Transform* trans_layer3 = nullptr;
  engine::Transform* trans_layer4 = nullptr;
  engine::Transform* trans_sceneCanvas = nullptr;
  engine::GameObject* canvas = nullptr;
  bool dialogDirectionLeft = true;

  engine::Handle<TongZhiPanel> tongZhiPanel;
  engine::Handle<PanelBase> floatTipsPanel;
  engine::Handle<PanelBase> quitMenuPanel;

  // The view's edges in world units (the UI canvas's rectangle): left, bottom, right, top.
  engine::Rect ViewRect() const;

  void Update(float dt) override;  // opens a waiting black mask once the open one has gone
  void OnDestroy() override;

 private:
  using Attach = std::function<engine::Component*(engine::GameObject&, std::string*)>;
  // Steps shared by every opening; null when it could not be done.
  core::Entity* Open(const std::string& name, engine::Transform* parent, bool temp, const Attach& attach);
  template <class T>
  static Attach AttachFor() {
    return [](engine::GameObject& o, std::string* e) -> engine::Component* { return detail::AttachKind<T>(o, e); };
  }
  void RecordPanel(PanelBase* panel);
  void RunPendingMask();

  std::vector<engine::Handle<PanelBase>> panelList;
  std::map<core::ObjectPoolSingle, engine::Handle<PanelBase>> panelDic;
  // Mask requests made while a mask was open, in order.
  std::vector<core::BoxedArray> pendingMasks_;
};

// ---- templates

template <class T>
T* PanelManager::OpenPanel(engine::Transform* parent, const core::BoxedArray& args) {
  static_assert(std::is_base_of_v<PanelBase, T>, "OpenPanel needs a PanelBase class");
  auto* panel = dynamic_cast<T*>(Open(engine::ShortTypeName(typeid(T)), parent, true, AttachFor<T>()));
  if (!panel) return nullptr;
  panel->Clear();
  panel->Init(args);
  panel->OnOpenIng();
  if (panel->closed) return nullptr;  // it closed itself while opening
  RecordPanel(panel);
  ArrangeAllPanel(parent);
  return panel;
}

template <class T>
T* PanelManager::OpenPersistentPanel(engine::Transform* parent, const core::BoxedArray& args) {
  static_assert(std::is_base_of_v<PanelBase, T>, "OpenPersistentPanel needs a PanelBase class");
  if (!parent) return nullptr;
  auto* panel = dynamic_cast<T*>(Open(engine::ShortTypeName(typeid(T)), parent, false, AttachFor<T>()));
  if (!panel) return nullptr;
  panel->Clear();
  panel->Init(args);
  panel->OnOpenIng();
  RecordPanel(panel);
  return panel;
}

template <class T>
T* PanelManager::OpenSingle(engine::Transform* parent, const core::BoxedArray& args) {
  static_assert(std::is_base_of_v<SingleViewBase, T>, "OpenSingle needs a SingleViewBase class");
  auto* view = dynamic_cast<T*>(Open(engine::ShortTypeName(typeid(T)), parent, true, AttachFor<T>()));
  if (!view) return nullptr;
  view->Clear();
  view->Init(args);
  view->OnOpenIng();
  return view;
}

template <class T>
T* PanelManager::GetPanel() const {
  for (auto& h : panelList)
    if (auto* t = dynamic_cast<T*>(h.Get())) return t;
  return nullptr;
}

template <class T>
T* PanelBase::AddSingle(engine::Transform* parent, const core::BoxedArray& args) {
  static_assert(std::is_base_of_v<SingleViewBase, T>, "AddSingle needs a SingleViewBase class");
  T* view = PanelManager::Instance().OpenSingle<T>(parent, args);
  if (view) {
    view->ownerPanel = this;
    mySingleList.emplace_back(static_cast<SingleViewBase*>(view));
  }
  return view;
}

}  // namespace ui
