#pragma once
// The scene: root objects, per-frame component lists and the destroy queue.
#include "engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class Collider2D;
class LayoutController;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return *engine_; }

  // A new object under `parent` (null: a new root), as its last child.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  // Path from a root: "Canvas/Panel/Layer0". Inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  // First object with this name anywhere (roots in order, depth first).
  GameObject* FindByName(std::string_view name) const;

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Frees the memory of destroyed objects; the engine calls it at the end of each frame.
  void CollectDestroyed();

  // Frame phases, run by Engine.
  void RunStarts();
  void RunUpdates(float dt);
  void RunLateUpdates(float dt);

  // Registries filled by components as they are enabled.
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  void RegisterLayout(LayoutController* c);
  void UnregisterLayout(LayoutController* c);
  const std::vector<LayoutController*>& LayoutControllers() const { return layouts_; }
  // Active, enabled 2D colliders in tree order (kept as they are enabled and disabled; sorted
  // again only after the tree or the set changed).
  const std::vector<Collider2D*>& Colliders() const;

  // Layout runs only when something changed since the last pass. MarkLayoutDirty() lays out
  // everything (the screen, a canvas); MarkLayoutDirty(object) only what a change of that
  // object can move: the subtree of its nearest ancestors that carry layout groups (the chain
  // of groups whose sizes depend on it), or of the object itself when its parent has none.
  void MarkLayoutDirty() {
    if (!inLayout_) fullLayout_ = true;
  }
  void MarkLayoutDirty(GameObject& changed);
  bool LayoutDirty() const { return fullLayout_ || !layoutRoots_.empty(); }
  void RunLayout();

 private:
  friend class GameObject;
  friend class Component;
  void ComponentStarted(Component* c);  // now active-and-enabled
  void ComponentStopped(Component* c);  // no longer active-and-enabled
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void AwakeComponent(Component* c);
  static void Compact(std::vector<Component*>& list, bool late);

  void NoteTreeChanged() { ++treeVersion_; }
  void RunLayoutControllers(const std::vector<LayoutController*>& controllers);

  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<Component*> deadComponents_;  // still owned by their objects until collected
  std::vector<Canvas*> canvases_;
  std::vector<LayoutController*> layouts_;
  std::vector<std::pair<uint64_t, LayoutController*>> layoutOrder_;
  std::vector<LayoutController*> layoutRun_;
  std::vector<GameObject*> layoutRoots_;  // subtrees to lay out at the next pass
  uint32_t layoutEpoch_ = 1;              // marks the roots of the coming pass (GameObject::layoutEpoch_)
  std::vector<Collider2D*> colliders_;    // in the order they were enabled
  mutable std::vector<Collider2D*> collidersInOrder_;
  mutable uint64_t colliderOrderVersion_ = ~uint64_t(0);
  uint64_t colliderVersion_ = 0;
  uint64_t treeVersion_ = 0;
  bool updatersHoles_ = false;
  bool lateHoles_ = false;
  bool fullLayout_ = true;
  bool inLayout_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
