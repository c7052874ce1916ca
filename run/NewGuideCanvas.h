#pragma once
// The overlay of one running highlight guide (a pooled root canvas, "NewGuide/NewGuideCanvas").
// Each step's object is looked up by its scene path from 0.1 s after the start; once found it is
// lifted above the overlay (a nested canvas with its own order, still clickable), the focus frame
// and the finger follow it and the step's text shows. Any button click is checked against the UI
// under the pointer: only a click on the step's object advances (the clicked button still does its
// own work). After the last step the guide is stored as finished; a step whose object does not
// show up within 1 s of its search ends the guide unstored.
#include "config/rows/NewGuideSetting.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "ui/ListenerBook.h"

#include <functional>
#include <string>
#include <vector>

namespace run {

class NewGuideCanvas : public engine::Component, public ui::ListenerBook {
 public:
  using Action = std::function<void()>;
  // The overlay's draw order, and the lifted object's above it.
  static constexpr int kOverlayOrder = 30;
  static constexpr int kLiftedOrder = 31;

  const cfg::NewGuideSetting* setting = nullptr;
  Action callBack;
  std::vector<std::string> highLightedPathList;
  std::vector<std::string> focuseBtnPathList;
  std::vector<std::string> txtList;
  int curIndex = 0;
  engine::Handle<engine::GameObject> highLightedObj;
  engine::Handle<engine::GameObject> obj_focuseBtn;

  engine::GameObject* obj_focus = nullptr;
  engine::GameObject* obj_circle = nullptr;
  engine::Animator* anim_circle = nullptr;
  engine::GameObject* fingerParent = nullptr;
  engine::Text* txt_guide = nullptr;

  // Seconds until the first search (0.1 s after Init).
  float searchDelay = 0;
  bool startSearchingPath = false;
  bool notFind = false;
  float notFindTimer = 0;
  const float notFindTime = 1;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const cfg::NewGuideSetting& row, Action cb);
  void Update(float dt) override;

  void StartFocuse();
  void Point();
  void SetFingerPos(engine::GameObject& target);
  void CheckGuiRaycastObjects();
  void Close();
  // Whether a guide is running on this overlay.
  bool Running() const { return setting != nullptr; }

 private:
  void Unlift();
  engine::Handle<engine::Canvas> addedCanvas_;
};

}  // namespace run
