#pragma once
// The engine: owns the scene, time, input, resources and the event system, and runs frames.
//
// One frame (RunFrame):
//   1. time advances by the frame's unscaled time
//   2. input: pointer and key events go to the UI (event system)
//   3. Start for components enabled since the last frame, then Update on active components
//   4. frame systems, by order (tweens, coroutines, the dispatcher drain plug in here)
//   5. LateUpdate
//   6. layout (only when something changed), canvases refit to the screen
//   7. render: the draw list is built and submitted to the renderer
//   8. destroyed objects are freed; the input's per-frame edges are cleared
// Every hook, listener and frame system runs inside the error boundary.
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Resources;
class EventSystem;
class ITextMeasurer;
class IAudioOutput;
class IPlatform;

// Backend services; each may be null (the engine then draws nothing, measures text with the fixed
// measurer, plays nothing). The backend owns them and keeps them alive longer than the Engine.
struct EngineServices {
  IRenderer* renderer = nullptr;
  ITextMeasurer* textMeasurer = nullptr;
  IAudioOutput* audio = nullptr;
  IPlatform* platform = nullptr;
};

using FrameSystemFn = std::function<void(float dt, float unscaledDt)>;

class Engine {
 public:
  explicit Engine(EngineServices services = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The most recently constructed live engine (null when none).
  static Engine* Current();

  Scene& GetScene() { return *scene_; }
  Time& GetTime() { return time_; }
  Input& GetInput() { return input_; }
  Resources& GetResources() { return *resources_; }
  EventSystem& GetEventSystem() { return *events_; }

  const EngineServices& Services() const { return services_; }
  IRenderer* Renderer() const { return services_.renderer; }
  ITextMeasurer& TextMeasurer() const { return *textMeasurer_; }
  IAudioOutput* Audio() const { return services_.audio; }
  IPlatform* Platform() const { return services_.platform; }

  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 size);

  // Runs `fn(dt, unscaledDt)` every frame after Update and before LateUpdate. Lower orders run
  // first; equal orders in the order added. Adding a name again replaces that system.
  void AddFrameSystem(std::string name, int order, FrameSystemFn fn);
  bool RemoveFrameSystem(std::string_view name);
  bool HasFrameSystem(std::string_view name) const;

  void RunFrame(float unscaledDt);
  bool InFrame() const { return inFrame_; }
  // The draw list submitted by the last frame (also kept without a renderer).
  const DrawList& LastDrawList() const { return drawList_; }
  void BuildDrawList(DrawList& out);

  // Application focus (the backend calls it); listeners hear true when focus returns.
  void NotifyFocus(bool focused);
  bool Focused() const { return focused_; }
  Event<bool> onFocusChanged;

  void RequestQuit();
  bool QuitRequested() const { return quit_; }

 private:
  struct FrameSystem {
    std::string name;
    int order;
    uint64_t seq;
    FrameSystemFn fn;
  };

  EngineServices services_;
  std::unique_ptr<ITextMeasurer> fallbackMeasurer_;
  ITextMeasurer* textMeasurer_;
  Time time_;
  Input input_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<EventSystem> events_;
  std::vector<FrameSystem> systems_;
  uint64_t systemSeq_ = 0;
  DrawList drawList_;
  Vec2 screen_{1280, 720};
  bool inFrame_ = false;
  bool focused_ = true;
  bool quit_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
