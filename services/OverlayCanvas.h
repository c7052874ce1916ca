#pragma once
// The canvas of the screens that stand above the game's own UI: start-up errors and the local
// stand-ins' login and advert screens. A root object "OverlayCanvas" (screen canvas, reference
// 1920 x 1080, drawn above every other canvas), made on first use.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace services {

class OverlayCanvas {
 public:
  static constexpr const char* kName = "OverlayCanvas";
  static constexpr int kSortingOrder = 1000;

  static engine::GameObject& Get(engine::Scene& scene);
  // Instantiates the layout "UIPanel/<name>" under the overlay canvas, its texts translated;
  // null (and `error` says why) when the asset is missing or cannot be built.
  static engine::GameObject* Open(engine::Scene& scene, const std::string& name, std::string* error);
};

}  // namespace services
