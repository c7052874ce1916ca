#pragma once
// A scene object: name, parent, ordered children, active flag, transform and components.
// Objects are owned by their parent (roots by the Scene). Destroy() takes effect at once for
// the game (hooks run, handles go null, the object leaves the tree); memory is freed at the end
// of the frame, so raw pointers held during one frame stay safe.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
struct LayoutNodeInfo;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Tree.
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this object under `parent` (null: a root) as its last child. With keepWorldPosition the
  // world position stays; otherwise the local values stay.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  bool IsChildOf(const GameObject& ancestor) const;
  GameObject* CreateChild(std::string name);
  // Visits the children from the last to the first; children that leave during the walk are not
  // visited again and do not disturb it.
  void ForEachChildFromLast(const std::function<void(GameObject&)>& fn);

  // Find by relative slash path ("Panel/Layer0"); empty path is this object.
  GameObject* Find(std::string_view path) const;
  // First descendant (depth first, in child order) with this name.
  GameObject* FindDescendant(std::string_view name) const;
  // Slash path from the root ("Canvas/Panel/Layer0").
  std::string Path() const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;  // this object first, then up the chain
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first, depth first
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
  // The kind bits (engine/ComponentKinds.h) of every component the object has had: the per-frame
  // walks skip objects that have nothing they look for.
  uint32_t AllComponentKinds() const { return allKinds_; }
  // For factories that make components by name; `updates`/`lateUpdates` as HasUpdate<T>().
  Component* AddComponentPtr(std::unique_ptr<Component> c, bool updates, bool lateUpdates);

  // Destroys this object and its subtree (see the note at the top).
  void Destroy();
  bool IsDestroyed() const { return !IsAlive(); }

  // Layout data of the asset node this object was built from, or null.
  const LayoutNodeInfo* LayoutInfo() const { return layoutInfo_.get(); }
  void SetLayoutInfo(std::shared_ptr<const LayoutNodeInfo> info) { layoutInfo_ = std::move(info); }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  void RegisterNewComponent(Component* c, bool updates, bool lateUpdates);
  void RefreshActiveInHierarchy();
  void SetActiveInHierarchy(bool active);
  std::unique_ptr<GameObject> DetachFromParent();
  void AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, int index);
  void MarkSubtreeDead();

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  uint32_t allKinds_ = 0;
  uint32_t layoutEpoch_ = 0;  // Scene: a root of the coming layout pass when equal to the scene's
  std::shared_ptr<const LayoutNodeInfo> layoutInfo_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  raw->owner_ = this;
  components_.push_back(std::move(owned));
  // A class that declares its own Update/LateUpdate (or inherits one) gets per-frame calls.
  RegisterNewComponent(raw, HasUpdate<T>(), HasLateUpdate<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

// Destroys an object or a component (null is ignored).
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
