#pragma once
// The plain screen shown when start-up stops: the title from the layout
// "UIPanel/StartupErrorPanel" and, in "Content/Detail", what failed. If the layout itself cannot
// be built, a bare text on the overlay canvas still says it.
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class StartupErrorScreen {
 public:
  static constexpr const char* kLayout = "StartupErrorPanel";
  static engine::GameObject* Show(engine::Scene& scene, std::string_view detail);
};

}  // namespace game
