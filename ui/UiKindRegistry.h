#pragma once
// Every panel and view class of the game, registered once in its own .cpp:
//
//   RUINCITY_PANEL(CommonHintPanel)        // in the class's namespace, after its definition
//   RUINCITY_VIEW(SingleTongZhiView)
//
// Registration names the class (its name must be a member of ObjectPoolSingle and of its layout
// asset "UIPanel/<Name>.json"), makes it known to the engine's component factory (so an asset may
// list it as a component type) and lets the panel manager open it by name. The test that opens
// every kind walks this registry, so a new class is covered as soon as it is registered.
//
// Registration runs during static initialisation: a program that wants every kind links the
// game libraries whole (the ui tests do).
#include "core/BoxedValue.h"
#include "core/ObjectPoolSingle.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ui {

class PanelBase;
class SingleViewBase;
class PanelManager;

struct UiKind {
  std::string name;
  core::ObjectPoolSingle key = core::ObjectPoolSingle::None;
  bool isPanel = false;
  // Finds the class's component on an object, or adds one bound to the object's layout (null and
  // the binding errors in `error` when it cannot bind).
  std::function<engine::Component*(engine::GameObject&, std::string* error)> attach;
};

class UiKindRegistry {
 public:
  // False (and logged) for a name without a pool key or registered twice.
  static bool Add(UiKind kind);
  static const UiKind* Find(std::string_view name);
  // Every kind, sorted by name.
  static std::vector<const UiKind*> All();
};

namespace detail {
bool AttachFailed(engine::GameObject& object, engine::Component* added, std::string* error);

template <class T>
engine::Component* AttachKind(engine::GameObject& object, std::string* error) {
  if (T* t = object.GetComponent<T>()) return t;
  T* t = object.AddComponent<T>();
  return AttachFailed(object, t, error) ? nullptr : t;
}

template <class T>
bool RegisterKind(const char* name, bool isPanel) {
  engine::ComponentFactory::Register<T>(name);
  UiKind k;
  k.name = name;
  k.key = core::ObjectPoolSingleFromName(name).value_or(core::ObjectPoolSingle::None);
  k.isPanel = isPanel;
  k.attach = &AttachKind<T>;
  return UiKindRegistry::Add(std::move(k));
}
}  // namespace detail

}  // namespace ui

#define RUINCITY_UI_KIND_(T, isPanel)                                                          \
  namespace {                                                                                  \
  [[maybe_unused]] const bool ruincityUiKind_##T = ::ui::detail::RegisterKind<T>(#T, isPanel); \
  }
#define RUINCITY_PANEL(T) RUINCITY_UI_KIND_(T, true)
#define RUINCITY_VIEW(T) RUINCITY_UI_KIND_(T, false)
