/*
 * Runs the life of a scene's objects and components: creation, enabling, per-frame hooks, layout
 * and destruction. Enabling a component enters it in the lists that the frame phases walk, and
 * disabling takes it out again. Destruction has two steps: Destroy runs the hooks and marks things
 * dead, and CollectDestroyed frees them later, so pointers held by a running phase stay valid.
 * Layout works from a set of dirty roots gathered between passes, or from everything when a full
 * pass was asked for.
 */
#include "engine/Scene.h"

#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/ComponentKinds.h"
#include "engine/ErrorBoundary.h"
#include "engine/LayoutController.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {

// More distinct subtrees than this in one pass: lay out everything instead.
constexpr size_t kMaxLayoutRoots = 256;

// Whether the object lays out its children with a running layout group (so its own size may
// depend on theirs).
bool HasLayoutGroup(const GameObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component* c = o.ComponentAt(i);
    if (c->IsAlive() && c->IsActiveAndEnabled() && IsKind(*c, kKindLayoutGroup)) return true;
  }
  return false;
}

// The running layout controllers of the active part of the subtree, parents first.
void CollectControllers(GameObject& o, std::vector<LayoutController*>& out) {
  // An inactive or dead object ends the walk here, so nothing below it is collected either.
  if (!o.ActiveInHierarchy() || !o.IsAlive()) return;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (c->IsAlive() && c->IsActiveAndEnabled() && IsKind(*c, kKindLayoutController))
      out.push_back(static_cast<LayoutController*>(c));
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) CollectControllers(*o.Child(i), out);
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  tearingDown_ = true;
  while (!roots_.empty()) Destroy(roots_.back().get());
  CollectDestroyed();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent && (!parent->IsAlive() || &parent->GetScene() != this)) {
    log::Warn("CreateObject: parent of {} is destroyed or in another scene; made a root", name);
    parent = nullptr;
  }
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  if (parent && parent->transform().IsRect()) raw->transform().MakeRect();
  raw->AttachTo(parent, std::move(obj), -1);
  raw->activeInHierarchy_ = !parent || parent->ActiveInHierarchy();
  // Must follow AttachTo, because the dirty mark climbs through the parents.
  MarkLayoutDirty(*raw);
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (!r->IsAlive() || r->Name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // A root with the right name that lacks the rest of the path does not end the search; a later
    // root of the same name is still tried.
    if (auto* f = r->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
  for (auto& r : roots_) {
    if (!r->IsAlive()) continue;
    if (r->Name() == name) return r.get();
    if (auto* d = r->FindDescendant(name)) return d;
  }
  return nullptr;
}

void Scene::AwakeComponent(Component* c) {
  // Set before the hook, so a component destroyed from inside its own Awake still gets OnDestroy.
  c->awoken_ = true;
  RunGuarded("Awake", c, [&] { c->Awake(); });
}

void Scene::EnableComponent(Component* c) {
  // All bookkeeping is done before OnEnable runs, so a hook that disables or destroys its own
  // component finds the slots and entries to undo.
  c->running_ = true;
  if (c->wantsUpdate_) {
    c->updateSlot_ = int(updaters_.size());
    updaters_.push_back(c);
  }
  if (c->wantsLateUpdate_) {
    c->lateUpdateSlot_ = int(lateUpdaters_.size());
    lateUpdaters_.push_back(c);
  }
  // A component switched off and on before its first Start is queued twice; RunStarts skips the
  // second entry because started_ is set by then.
  if (!c->started_) pendingStart_.push_back(c);
  const uint32_t kinds = KindsOf(*c);
  if (kinds & kKindCanvas) {
    RegisterCanvas(static_cast<Canvas*>(c));
    MarkLayoutDirty();
  }
  if (kinds & kKindLayoutController) RegisterLayout(static_cast<LayoutController*>(c));
  if (kinds & kKindCollider2D) {
    colliders_.push_back(static_cast<Collider2D*>(c));
    ++colliderVersion_;
  }
  MarkLayoutDirty(c->gameObject());
  RunGuarded("OnEnable", c, [&] { c->OnEnable(); });
}

void Scene::DisableComponent(Component* c) {
  c->running_ = false;
  if (c->updateSlot_ >= 0) {
    // The slot is blanked, not erased: RunUpdates may be walking this list, and the slot numbers
    // held by other components must stay right. Compact closes the gap after the walk.
    updaters_[size_t(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    updatersHoles_ = true;
  }
  if (c->lateUpdateSlot_ >= 0) {
    lateUpdaters_[size_t(c->lateUpdateSlot_)] = nullptr;
    c->lateUpdateSlot_ = -1;
    lateHoles_ = true;
  }
  const uint32_t kinds = KindsOf(*c);
  if (kinds & kKindCanvas) {
    UnregisterCanvas(static_cast<Canvas*>(c));
    MarkLayoutDirty();
  }
  if (kinds & kKindLayoutController) UnregisterLayout(static_cast<LayoutController*>(c));
  if (kinds & kKindCollider2D) {
    std::erase(colliders_, static_cast<Collider2D*>(c));
    ++colliderVersion_;
  }
  MarkLayoutDirty(c->gameObject());
  RunGuarded("OnDisable", c, [&] { c->OnDisable(); });
}

void Scene::Destroy(GameObject* o) {
  // destroying_ turns away a second Destroy of the same object made from one of the hooks below.
  if (!o || !o->IsAlive() || o->destroying_) return;
  if (&o->GetScene() != this) return;
  o->destroying_ = true;
  if (o->activeInHierarchy_) o->SetActiveInHierarchy(false);
  // OnDestroy for every awoken component of the subtree, parents first.
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    cur->destroying_ = true;
    // Indexed, with the size read again each turn, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < cur->components_.size(); ++i) {
      Component* c = cur->components_[i].get();
      if (!c->IsAlive()) continue;
      if (c->running_) DisableComponent(c);
      if (c->awoken_) RunGuarded("OnDestroy", c, [&] { c->OnDestroy(); });
      c->MarkDead();
    }
    // Pushed last to first, so the first child is popped first: children A, B are pushed as B, A,
    // and A's whole subtree is handled before B.
    for (size_t i = cur->children_.size(); i-- > 0;) stack.push_back(cur->children_[i].get());
  }
  MarkLayoutDirty(*o);  // its parent's groups, while it is still their child
  o->MarkSubtreeDead();
  if (auto self = o->DetachFromParent()) deadObjects_.push_back(std::move(self));
}

void Scene::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  if (c->running_) DisableComponent(c);
  if (c->awoken_) RunGuarded("OnDestroy", c, [&] { c->OnDestroy(); });
  c->MarkDead();
  // The object keeps owning the component until CollectDestroyed, so a list or loop that still
  // points to it does not read freed memory.
  deadComponents_.push_back(c);
  MarkLayoutDirty(c->gameObject());
}

void Scene::CollectDestroyed() {
  // Dead entries leave the start queue before their memory goes, since RunStarts reads each entry
  // to test it.
  if (!pendingStart_.empty()) std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
  // Components destroyed on their own leave their objects first.
  for (Component* c : deadComponents_) {
    // Reads the owner, so the dead objects may be freed only after this loop.
    auto& list = c->owner_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  deadComponents_.clear();
  // Pending layout roots are bare pointers, and RunLayout would follow one into a freed object.
  if (!deadObjects_.empty()) std::erase_if(layoutRoots_, [](GameObject* o) { return !o->IsAlive(); });
  deadObjects_.clear();
}

void Scene::RunStarts() {
  // The size is read each turn, so components enabled by a Start are started in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->IsAlive() && c->running_ && !c->started_) {
      c->started_ = true;
      RunGuarded("Start", c, [&] { c->Start(); });
    }
  }
  pendingStart_.clear();
}

// Moves the live entries down in order and renumbers their slots: [A, null, B] becomes [A, B],
// with B's slot going from 2 to 1.
void Scene::Compact(std::vector<Component*>& list, bool late) {
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[w] = list[r];
    if (late)
      list[w]->lateUpdateSlot_ = int(w);
    else
      list[w]->updateSlot_ = int(w);
    ++w;
  }
  list.resize(w);
}

void Scene::RunUpdates(float dt) {
  // The count is fixed up front, so a component enabled during the walk gets its first Update in
  // the next one.
  size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c) RunGuarded("Update", c, [&] { c->Update(dt); });
  }
  if (updatersHoles_) {
    Compact(updaters_, false);
    updatersHoles_ = false;
  }
}

void Scene::RunLateUpdates(float dt) {
  size_t n = lateUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lateUpdaters_[i];
    if (c) RunGuarded("LateUpdate", c, [&] { c->LateUpdate(dt); });
  }
  if (lateHoles_) {
    Compact(lateUpdaters_, true);
    lateHoles_ = false;
  }
}

void Scene::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}
void Scene::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }
void Scene::RegisterLayout(LayoutController* c) {
  if (std::find(layouts_.begin(), layouts_.end(), c) == layouts_.end()) layouts_.push_back(c);
}
void Scene::UnregisterLayout(LayoutController* c) { std::erase(layouts_, c); }

const std::vector<Collider2D*>& Scene::Colliders() const {
  // A change to either counter gives a new number, and the stored one starts with all bits set, so
  // the first call builds the list.
  const uint64_t version = (colliderVersion_ << 32) ^ treeVersion_;
  if (version == colliderOrderVersion_) return collidersInOrder_;
  colliderOrderVersion_ = version;
  collidersInOrder_ = colliders_;
  if (colliders_.size() < 2) return collidersInOrder_;
  // Tree order: sibling indices from the root (each + 1), then 0 and the component's index, so an
  // object's own components come before its children's.
  std::vector<std::pair<std::vector<uint32_t>, Collider2D*>> keyed;
  keyed.reserve(colliders_.size());
  for (Collider2D* c : colliders_) {
    const GameObject& o = c->gameObject();
    // Built from the component up to the root, then reversed. Component 2 on the first child of
    // the second root pushes 2, 0, 1, 2 and ends as {2, 1, 0, 2}. A collider on that object's own
    // first child starts {2, 1, 1, ...} and so sorts after it.
    std::vector<uint32_t> key;
    for (size_t i = 0; i < o.ComponentCount(); ++i)
      if (o.ComponentAt(i) == c) key.push_back(uint32_t(i));
    key.push_back(0);
    for (const GameObject* g = &o; g; g = g->Parent()) key.push_back(uint32_t(g->SiblingIndex() + 1));
    std::reverse(key.begin(), key.end());
    keyed.emplace_back(std::move(key), c);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) collidersInOrder_[i] = keyed[i].second;
  return collidersInOrder_;
}

void Scene::MarkLayoutDirty(GameObject& changed) {
  // Marks made during a pass are dropped, so the changes layout itself makes do not ask for
  // another pass.
  if (inLayout_ || fullLayout_) return;
  GameObject* root = &changed;
  // Climbs while the parent has a running group. For A > B > C > label, with groups on B and C
  // only, the root is B.
  for (GameObject* p = root->Parent(); p && HasLayoutGroup(*p); p = p->Parent()) root = p;
  if (root->layoutEpoch_ == layoutEpoch_) return;  // already to be laid out
  if (layoutRoots_.size() >= kMaxLayoutRoots) {
    fullLayout_ = true;
    return;
  }
  root->layoutEpoch_ = layoutEpoch_;
  layoutRoots_.push_back(root);
}

void Scene::RunLayout() {
  if (!fullLayout_ && layoutRoots_.empty()) return;
  inLayout_ = true;
  layoutRun_.clear();
  if (fullLayout_) {
    for (Canvas* c : canvases_) RunGuarded("canvas fit", c, [&] { c->FitToScreen(); });
    // A copy, because a controller enabled or disabled during the pass edits layouts_.
    layoutRun_ = layouts_;
  } else {
    for (GameObject* root : layoutRoots_) {
      bool inner = false;  // inside another root's subtree: laid out with it
      for (GameObject* p = root->Parent(); p && !inner; p = p->Parent()) inner = p->layoutEpoch_ == layoutEpoch_;
      if (!inner) CollectControllers(*root, layoutRun_);
    }
  }
  fullLayout_ = false;
  layoutRoots_.clear();
  // Moving to a new epoch makes the stamps on all old roots stale at once, with no need to visit
  // them. Zero is skipped on wrap-around.
  if (++layoutEpoch_ == 0) layoutEpoch_ = 1;
  RunLayoutControllers(layoutRun_);
  inLayout_ = false;
}

void Scene::RunLayoutControllers(const std::vector<LayoutController*>& controllers) {
  layoutOrder_.clear();
  for (size_t i = 0; i < controllers.size(); ++i) {
    uint64_t depth = 0;
    for (GameObject* p = controllers[i]->gameObject().Parent(); p; p = p->Parent()) ++depth;
    // The sort key holds depth from bit 33 up, the LayoutOrder flag in bit 32 and the list index
    // below. Parents therefore come before children, controllers at one depth with a zero order
    // come first, and ties keep their order in the list.
    layoutOrder_.emplace_back((depth << 33) | (uint64_t(controllers[i]->LayoutOrder() ? 1 : 0) << 32) | i,
                              controllers[i]);
  }
  std::sort(layoutOrder_.begin(), layoutOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The horizontal axis is finished for every controller before the vertical one starts, so
  // heights can depend on final widths.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical})
    for (auto& entry : layoutOrder_) {
      // A named variable, not a structured binding: clang 14 cannot capture one in a lambda.
      auto* lc = entry.second;
      // Checked again for each call, since an earlier controller in the pass may have disabled or
      // destroyed this one.
      if (lc->IsAlive() && lc->IsActiveAndEnabled()) RunGuarded("layout", lc, [&] { lc->ApplyLayout(axis); });
    }
}

}  // namespace engine
