/*
 * Keeps the object tree, the activity flags and the component list in step with the owning Scene.
 * A unique_ptr in the parent's child list, or in the scene's root list, owns the object, so a move
 * takes that pointer out with DetachFromParent and hands it to AttachTo. Activity flows down:
 * SetActive and SetParent refresh the cached activeInHierarchy_, and a change there reaches the
 * object's own components before its children.
 */
#include "engine/GameObject.h"

#include "engine/ComponentKinds.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Searches the owning list from the front, so the cost grows with the number of siblings; -1 means
// the list does not hold this object.
int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = SiblingIndex();
  if (cur < 0) return;
  index = std::clamp(index, 0, int(list.size()) - 1);
  if (index == cur) return;
  // The index counts positions after the removal: moving B to 3 in A B C D first leaves A C D,
  // then inserts at the end, giving A C D B.
  auto self = std::move(list[size_t(cur)]);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, std::move(self));
  scene_->NoteTreeChanged();
  scene_->MarkLayoutDirty(*this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      auto self = std::move(*it);
      list.erase(it);
      parent_ = nullptr;
      scene_->NoteTreeChanged();
      return self;
    }
  }
  return nullptr;
}

void GameObject::AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, int index) {
  parent_ = parent;
  auto& list = parent ? parent->children_ : scene_->roots_;
  if (index < 0 || size_t(index) >= list.size())
    list.push_back(std::move(self));
  else
    list.insert(list.begin() + index, std::move(self));
  scene_->NoteTreeChanged();
  transform_.MarkDirty();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (!IsAlive()) return;
  // Placing an object under itself or its own descendant would close a loop in the ownership
  // chain, so this is ruled out before anything changes.
  if (parent && (parent == this || parent->IsChildOf(*this) || !parent->IsAlive())) {
    log::Error("SetParent: cannot move {} under {}", Path(), parent->Path());
    return;
  }
  if (parent && &parent->GetScene() != scene_) {
    log::Error("SetParent: {} and {} belong to different scenes", Path(), parent->Path());
    return;
  }
  // Read before the detach, because the world position depends on the parent chain that is about
  // to change.
  Vec3 world = keepWorldPosition ? transform_.Position() : Vec3{};
  scene_->MarkLayoutDirty(*this);  // where it leaves
  auto self = DetachFromParent();
  if (!self) return;
  AttachTo(parent, std::move(self), -1);
  if (keepWorldPosition) transform_.SetPosition(world);
  scene_->MarkLayoutDirty(*this);  // where it arrives
  // The new parent's activity may differ from the old one's, so the cached flag is worked out
  // again once the object is in place.
  RefreshActiveInHierarchy();
}

GameObject* GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

void GameObject::ForEachChildFromLast(const std::function<void(GameObject&)>& fn) {
  // Handles let a child destroyed by fn read as null, and the parent test below skips one that fn
  // moved elsewhere. Children added during the walk are not in the snapshot.
  std::vector<Handle<GameObject>> snapshot;
  snapshot.reserve(children_.size());
  for (auto& c : children_) snapshot.emplace_back(c.get());
  for (size_t i = snapshot.size(); i-- > 0;) {
    GameObject* c = snapshot[i].Get();
    if (c && c->parent_ == this) fn(*c);
  }
}

// Empty segments are skipped, so "A//B" and "A/B/" find the same object as "A/B". The first living
// child with a matching name is taken, without trying a later namesake if the rest of the path
// fails.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  size_t pos = 0;
  while (cur && pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (!seg.empty()) {
      const GameObject* next = nullptr;
      for (auto& c : cur->children_)
        if (c->IsAlive() && c->name_ == seg) {
          next = c.get();
          break;
        }
      cur = next;
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (!c->IsAlive()) continue;
    if (c->name_ == name) return c.get();
    // The child's whole subtree comes before its next sibling, so a deep match here wins over a
    // direct child further on.
    if (auto* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (size_t i = chain.size(); i-- > 0;) {
    out += chain[i]->name_;
    if (i) out += '/';
  }
  return out;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  scene_->MarkLayoutDirty(*this);
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (should != activeInHierarchy_) SetActiveInHierarchy(should);
}

void GameObject::SetActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  // Goes by index and reads the size afresh, since a hook may add components and so invalidate
  // iterators into the vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (activeInHierarchy_) {
      if (!c->awoken_) scene_->AwakeComponent(c);
      // Waking runs game code that may destroy, disable or already enable the component, or switch
      // the object off, so all of it is tested again.
      if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->running_) scene_->EnableComponent(c);
    } else if (c->running_) {
      scene_->DisableComponent(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    bool s = child->activeSelf_ && activeInHierarchy_;
    if (child->activeInHierarchy_ != s) child->SetActiveInHierarchy(s);
  }
}

Component* GameObject::AddComponentPtr(std::unique_ptr<Component> owned, bool updates, bool lateUpdates) {
  Component* raw = owned.get();
  raw->owner_ = this;
  components_.push_back(std::move(owned));
  RegisterNewComponent(raw, updates, lateUpdates);
  return raw;
}

void GameObject::RegisterNewComponent(Component* c, bool updates, bool lateUpdates) {
  allKinds_ |= KindsOf(*c);
  c->wantsUpdate_ = updates;
  c->wantsLateUpdate_ = lateUpdates;
  // On an inactive object the component stays unawoken until SetActiveInHierarchy switches the
  // object on.
  if (!activeInHierarchy_) return;
  scene_->AwakeComponent(c);
  if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->running_) scene_->EnableComponent(c);
}

void GameObject::MarkSubtreeDead() {
  for (auto& c : components_) c->MarkDead();
  MarkDead();
  for (auto& ch : children_) ch->MarkSubtreeDead();
}

void GameObject::Destroy() { scene_->Destroy(this); }

void Destroy(GameObject* object) {
  if (object) object->GetScene().Destroy(object);
}

void Destroy(Component* component) {
  if (component && component->IsAlive()) component->GetScene().Destroy(component);
}

}  // namespace engine
