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

  // Layout runs only when something changed since the last pass.
  void MarkLayoutDirty() {
    if (!inLayout_) layoutDirty_ = true;
  }
  bool LayoutDirty() const { return layoutDirty_; }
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
  bool updatersHoles_ = false;
  bool lateHoles_ = false;
  bool layoutDirty_ = true;
  bool inLayout_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
