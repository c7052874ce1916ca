/*
 * Drives one highlight guide from two sides, the frame update and button-click events. Init loads
 * the row's paths and texts and starts a short countdown; Update then searches for the current
 * step's object, and a hit goes through StartFocuse and Point to lift and frame it.
 * CheckGuiRaycastObjects moves curIndex on, which either sends Update searching again or ends the
 * guide through NewGuideManager and Close. A non-null setting marks the overlay as running, and
 * Close clears it before the object goes back to the pool.
 */
#include "run/NewGuideCanvas.h"

#include "core/CommonUtil.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolSingle.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "run/NewGuideManager.h"
#include "ui/UiHooks.h"

namespace run {
namespace {

// Cuts text at '|'. With dropBlank a part made of spaces, tabs or line ends is left out; without
// it the blank part stays and takes up an index, which is how a single step can go without text.
std::vector<std::string> SplitKept(const std::string& text, bool dropBlank) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (std::string_view part : core::CommonUtil::Split(text, '|')) {
    std::string s(part);
    if (dropBlank && s.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    out.push_back(std::move(s));
  }
  return out;
}

bool Usable(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

}  // namespace

// The optional circle widgets may stay null, so their uses below test them first; obj_focus and
// txt_guide are used untested.
void NewGuideCanvas::Bind(engine::LayoutBinder& b) {
  b.Required("obj_focus", obj_focus);
  b.Optional("obj_circle", obj_circle);
  b.Optional("anim_circle", anim_circle);
  b.Optional("fingerParent", fingerParent);
  b.Required("txt_guide", txt_guide);
}

// Keeps a pointer to row, not a copy, so the row must stay alive until Close. The overlay is
// pooled and can be started again, hence the resets of what the last guide left behind.
void NewGuideCanvas::Init(const cfg::NewGuideSetting& row, Action cb) {
  startSearchingPath = false;
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetSortingOrder(kOverlayOrder);
  obj_focus->SetActive(false);
  engine::log::Info("NewGuideCanvas调用 {}", row.Id);
  setting = &row;
  highLightedPathList = SplitKept(row.ObjPath, true);
  focuseBtnPathList = highLightedPathList;
  txtList = row.Txt.find_first_not_of(" \t\r\n") == std::string::npos ? std::vector<std::string>{}
                                                                      : SplitKept(row.Txt, false);
  curIndex = 0;
  highLightedObj.Reset();
  obj_focuseBtn.Reset();
  // Dropping earlier registrations first keeps a reused overlay from answering one click twice.
  RemoveEventRegister();
  RegisterEvent(core::TheEventType::OnBtnClick, this, &NewGuideCanvas::CheckGuiRaycastObjects);
  searchDelay = 0.1f;
  txt_guide->gameObject().SetActive(false);
  callBack = std::move(cb);
  notFind = false;
  notFindTimer = 0;
}

void NewGuideCanvas::Update(float dt) {
  if (!setting) return;
  bool searchStarts = false;
  if (searchDelay > 0) {
    searchDelay -= dt;
    if (searchDelay <= 0) {
      startSearchingPath = true;
      notFind = true;
      notFindTimer = 0;
      searchStarts = true;  // the 1 s limit counts from the next frame
    }
  }
  engine::Scene& scene = GetScene();
  // The lookup is repeated each frame until the object exists and is active. Both lists hold the
  // same paths, so lit and btn are looked up by the same path.
  if (startSearchingPath && size_t(curIndex) < highLightedPathList.size()) {
    engine::GameObject* lit = scene.Find(highLightedPathList[size_t(curIndex)]);
    engine::GameObject* btn = scene.Find(focuseBtnPathList[size_t(curIndex)]);
    if (Usable(lit) && Usable(btn)) {
      highLightedObj = lit;
      obj_focuseBtn = btn;
      StartFocuse();
      startSearchingPath = false;
      notFind = false;
    }
  }
  if (Usable(highLightedObj.Get()) && Usable(obj_focuseBtn.Get())) SetFingerPos(*obj_focuseBtn.Get());
  // A hit above has already cleared notFind, so an object that turns up in the very frame the
  // limit would run out still counts.
  if (notFind && !searchStarts) {
    notFindTimer += dt;
    if (notFindTimer >= notFindTime) {
      engine::log::Info("guide {}: no object at '{}' within {} s", setting->Id,
                        size_t(curIndex) < highLightedPathList.size() ? highLightedPathList[size_t(curIndex)] : "",
                        notFindTime);
      Close();
    }
  }
}

void NewGuideCanvas::StartFocuse() {
  engine::GameObject* lit = highLightedObj.Get();
  if (!lit) return;
  engine::Canvas* own = lit->GetComponent<engine::Canvas>();
  // addedCanvas_ is set only for a canvas made here; it tells Unlift whether to destroy the canvas
  // or just switch its override off.
  if (!own) {
    own = lit->AddComponent<engine::Canvas>();
    addedCanvas_ = own;
  }
  own->SetOverrideSorting(true);
  own->SetSortingOrder(kLiftedOrder);
  Point();
}

void NewGuideCanvas::Point() {
  obj_focus->transform().SetLocalScale({1, 1, 1});
  obj_focus->SetActive(true);
  if (engine::GameObject* btn = obj_focuseBtn.Get()) SetFingerPos(*btn);
  if (obj_circle && anim_circle) anim_circle->Play("guideCircle");
  if (!txtList.empty()) {
    // A step past the end of txtList reads as empty and hides the text: with the texts "a|b", step
    // index 2 shows the frame alone.
    const std::string text = size_t(curIndex) < txtList.size() ? txtList[size_t(curIndex)] : std::string();
    if (text.empty()) {
      txt_guide->gameObject().SetActive(false);
    } else {
      txt_guide->gameObject().SetActive(true);
      ui::SetText(txt_guide, text);
    }
  }
}

void NewGuideCanvas::SetFingerPos(engine::GameObject& target) {
  engine::Rect r = target.transform().WorldBounds();
  // Centre of the bounds: x 100 with width 40 puts the frame at 120.
  obj_focus->transform().SetPosition({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
  if (obj_circle) obj_circle->transform().SetPosition(obj_focus->transform().Position());
}

void NewGuideCanvas::CheckGuiRaycastObjects() {
  engine::GameObject* target = obj_focuseBtn.Get();
  if (!target || !setting) return;
  std::vector<engine::RaycastHit> hits;
  engine::Engine& e = GetEngine();
  e.GetEventSystem().RaycastAll(e.GetInput().PointerPosition(), hits);
  bool onTarget = false;
  // A hit anywhere in the list counts, not just the first, and so does a child of the target such
  // as a button's label.
  for (const auto& hit : hits)
    if (hit.object && (hit.object == target || hit.object->IsChildOf(*target))) onTarget = true;
  if (!onTarget) {
    engine::log::Info("应该关闭！");
    return;
  }
  // Unlift may need highLightedObj, so it has to run before the handles are reset.
  Unlift();
  curIndex += 1;
  if (size_t(curIndex) >= highLightedPathList.size()) {
    // With two paths, the click that takes curIndex from 1 to 2 lands here. The guide is recorded
    // while the overlay still counts as running.
    NewGuideManager::Instance().AccomplishedGuide();
    Close();
    return;
  }
  highLightedObj.Reset();
  obj_focuseBtn.Reset();
  obj_focus->SetActive(false);
  startSearchingPath = true;
  notFind = true;
  notFindTimer = 0;
}

// Can run twice for one step, as the last click calls it and then Close does; the second pass
// finds addedCanvas_ empty and at most clears an override again.
void NewGuideCanvas::Unlift() {
  if (engine::Canvas* added = addedCanvas_.Get()) {
    added->SetOverrideSorting(false);
    added->SetEnabled(false);
    engine::Destroy(added);
  } else if (engine::GameObject* lit = highLightedObj.Get()) {
    if (auto* own = lit->GetComponent<engine::Canvas>()) own->SetOverrideSorting(false);
  }
  addedCanvas_.Reset();
}

void NewGuideCanvas::Close() {
  Unlift();
  engine::log::Info("NewGuideCanvas关闭 {}", setting ? setting->Id : 0);
  obj_focus->transform().SetLocalScale({1, 1, 1});
  obj_focus->SetActive(false);
  setting = nullptr;
  highLightedObj.Reset();
  obj_focuseBtn.Reset();
  startSearchingPath = false;
  searchDelay = 0;
  core::ObjectPoolManager::Instance().DisappearObjectToPool(core::ObjectPoolSingle::NewGuideCanvas, &gameObject(),
                                                            true);
  notFind = false;
  notFindTimer = 0;
  // Moved out and cleared before the call, so one Init leads to at most one callback.
  Action cb = std::move(callBack);
  callBack = nullptr;
  if (cb) cb();
  RemoveEventRegister();
  // The manager's handle is dropped only if it still points at this overlay.
  if (auto* manager = NewGuideManager::Registered(); manager && manager->guideCanvas.Get() == this)
    manager->guideCanvas.Reset();
}

}  // namespace run
