/*
 * Keeps one process-wide table from type name to a maker function and two per-frame flags, and
 * builds components from it. The first call to registry() creates the table with the engine's own
 * widgets, and Add puts further types in. AddTo looks a name up, makes the component and hands it
 * to the object with its flags. One mutex guards the entries after that first fill.
 */
#include "engine/ComponentFactory.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputCaret.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Mask.h"
#include "engine/MeshGraphic.h"
#include "engine/Outline.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/SelectableSprites.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/VideoPlayer.h"
#include "engine/VirtualJoystick.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Entry {
  ComponentFactory::Make make;
  // Both flags are worked out at registration, while the concrete type is known; AddTo only sees a
  // Component pointer.
  bool updates;
  bool lateUpdates;
};

struct Registry {
  std::mutex mutex;
  // std::less<> lets Has and AddTo search by string_view without building a std::string.
  std::map<std::string, Entry, std::less<>> entries;
};

Registry& registry();

// Takes the table as a parameter because it runs inside the initializer of registry()'s static;
// calling registry() from here would re-enter that initializer.
template <class T>
void builtin(Registry& r, const char* name) {
  r.entries[name] = {[] { return std::unique_ptr<Component>(std::make_unique<T>()); }, HasUpdate<T>(),
                     HasLateUpdate<T>()};
}

Registry& registry() {
  // Initialized once even if several threads call, and never deleted, so it stays usable while
  // other statics are destroyed at exit.
  static Registry* r = [] {
    auto* reg = new Registry;
    builtin<Canvas>(*reg, "Canvas");
    builtin<CanvasGroup>(*reg, "CanvasGroup");
    builtin<Image>(*reg, "Image");
    builtin<Text>(*reg, "Text");
    builtin<Button>(*reg, "Button");
    builtin<Toggle>(*reg, "Toggle");
    builtin<ToggleGroup>(*reg, "ToggleGroup");
    builtin<Slider>(*reg, "Slider");
    builtin<InputField>(*reg, "InputField");
    builtin<InputCaret>(*reg, "InputCaret");
    builtin<SelectableSprites>(*reg, "SelectableSprites");
    builtin<ScrollRect>(*reg, "ScrollRect");
    builtin<RectMask2D>(*reg, "RectMask2D");
    builtin<Mask>(*reg, "Mask");
    builtin<VerticalLayoutGroup>(*reg, "VerticalLayoutGroup");
    builtin<HorizontalLayoutGroup>(*reg, "HorizontalLayoutGroup");
    builtin<GridLayoutGroup>(*reg, "GridLayoutGroup");
    builtin<ContentSizeFitter>(*reg, "ContentSizeFitter");
    builtin<LayoutElement>(*reg, "LayoutElement");
    builtin<MeshGraphic>(*reg, "MeshGraphic");
    builtin<Animator>(*reg, "Animator");
    builtin<SkeletonAnimation>(*reg, "SkeletonAnimation");
    builtin<VideoPlayer>(*reg, "VideoPlayer");
    builtin<Camera2D>(*reg, "Camera2D");
    builtin<BoxCollider2D>(*reg, "BoxCollider2D");
    builtin<CircleCollider2D>(*reg, "CircleCollider2D");
    builtin<Outline>(*reg, "Outline");
    builtin<AudioSource>(*reg, "AudioSource");
    builtin<VirtualJoystick>(*reg, "VirtualJoystick");
    return reg;
  }();
  return *r;
}

}  // namespace

void ComponentFactory::Add(std::string name, Make make, bool updates, bool lateUpdates) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Registering a name again replaces its entry, a built-in one included.
  r.entries[std::move(name)] = {std::move(make), updates, lateUpdates};
}

bool ComponentFactory::Has(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.entries.find(name) != r.entries.end();
}

Component* ComponentFactory::AddTo(GameObject& object, std::string_view name) {
  Entry e;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(name);
    if (it == r.entries.end()) return nullptr;
    // Copied so the lock is released before make() runs: a constructor that calls the factory
    // would otherwise lock the same non-recursive mutex again.
    e = it->second;
  }
  return object.AddComponentPtr(e.make(), e.updates, e.lateUpdates);
}

std::vector<std::string> ComponentFactory::Names() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  // Map order, so the names come out sorted.
  for (auto& [k, v] : r.entries) out.push_back(k);
  return out;
}

}  // namespace engine
