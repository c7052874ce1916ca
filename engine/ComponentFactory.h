#pragma once
// Component types by name, for layout assets. Engine widgets are registered already; game code
// registers its own (panels, views) once at start-up:
//   engine::ComponentFactory::Register<CommonHintPanel>("CommonHintPanel");
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class ComponentFactory {
 public:
  using Make = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register(std::string name) {
    Add(
        std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, HasUpdate<T>(),
        HasLateUpdate<T>());
  }
  static bool Has(std::string_view name);
  // Adds a component of the named type to `object`; null for an unknown name.
  static Component* AddTo(GameObject& object, std::string_view name);
  static std::vector<std::string> Names();

 private:
  static void Add(std::string name, Make make, bool updates, bool lateUpdates);
};

}  // namespace engine
