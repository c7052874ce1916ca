/*
 * Keeps the screens above the game's UI on one root canvas per scene and builds layouts under it.
 * Open loads the layout first, then asks Get for the canvas, then puts the new object's texts into
 * the current language before returning it. No pointer is kept between calls: the scene is
 * searched by name, so a scene without the canvas gets a new one.
 */
#include "services/OverlayCanvas.h"

#include "core/LanguageUtil.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LayoutAsset.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UiHooks.h"

#include <vector>

namespace services {

engine::GameObject& OverlayCanvas::Get(engine::Scene& scene) {
  if (engine::GameObject* o = scene.Find(kName)) return *o;
  engine::GameObject* o = scene.CreateObject(kName);
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(kSortingOrder);
  return *o;
}

engine::GameObject* OverlayCanvas::Open(engine::Scene& scene, const std::string& name, std::string* error) {
  auto asset = scene.GetEngine().GetResources().Load<engine::LayoutAsset>("UIPanel/" + name);
  if (!asset) {
    if (error) *error = "the layout UIPanel/" + name + " is missing";
    return nullptr;
  }
  // The canvas is fetched after the asset check, so a missing layout does not create it. A failed
  // build passes its reason on through `error`.
  engine::GameObject* root = asset->Instantiate(scene, &Get(scene), error);
  if (!root) return nullptr;
  // The layout's texts are Chinese text ids, shown in the language in force.
  std::vector<engine::Text*> texts;
  root->GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* t : texts)
    if (!t->GetText().empty()) ui::SetText(t, t->GetText());
  // So is the starting text of an input field (the name offered on the sign-in screen).
  std::vector<engine::InputField*> fields;
  root->GetComponentsInChildren<engine::InputField>(fields, true);
  // The field receives the translated string, not the id.
  for (engine::InputField* f : fields)
    if (!f->GetText().empty()) f->SetText(core::LanguageUtil::Localize(f->GetText()));
  return root;
}

}  // namespace services
