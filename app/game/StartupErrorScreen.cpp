#include "app/game/StartupErrorScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/OverlayCanvas.h"

namespace game {

engine::GameObject* StartupErrorScreen::Show(engine::Scene& scene, std::string_view detail) {
  std::string error;
  engine::GameObject* root = services::OverlayCanvas::Open(scene, kLayout, &error);
  engine::Text* text = nullptr;
  if (root) {
    if (engine::GameObject* d = root->Find("Content/Detail")) text = d->GetComponent<engine::Text>();
  } else {
    engine::log::Error("the start-up error screen falls back to a bare text: {}", error);
    root = scene.CreateObject(kLayout, &services::OverlayCanvas::Get(scene));
    root->transform().SetAnchors({0, 0}, {1, 1});
    root->transform().SetSizeDelta({-100, -100});
  }
  if (!text) text = root->AddComponent<engine::Text>();
  text->SetText(detail);
  return root;
}

}  // namespace game
