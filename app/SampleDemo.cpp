/*
 * Builds a small screen from a layout asset and wires its button to a sound and a click counter.
 * The asset is loaded before anything is created, then placed under a new canvas, and its parts
 * are looked up by path before the listener is added.
 */
#include "app/SampleDemo.h"

#include "engine/AudioOutput.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutAsset.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <memory>

namespace app {

bool SetUpSampleDemo(engine::Engine& engine, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  auto& scene = engine.GetScene();
  auto asset = engine.GetResources().Load<engine::LayoutAsset>("UIPanel/SampleDemo");
  if (!asset) return fail("no layout asset 'UIPanel/SampleDemo' in the data folder");
  engine::GameObject* root = scene.CreateObject("Canvas");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  std::string why;
  if (!asset->Instantiate(scene, root, &why)) return fail(why);

  // The paths start at the canvas created above, so its name and the layout's object names must
  // stay in step with them. A missing object and a missing component both end as null and share
  // one error.
  auto* play = scene.Find("Canvas/SampleDemo/Content/Play");
  auto* volume = scene.Find("Canvas/SampleDemo/Content/Volume");
  auto* count = scene.Find("Canvas/SampleDemo/Content/Count");
  auto* button = play ? play->GetComponent<engine::Button>() : nullptr;
  auto* slider = volume ? volume->GetComponent<engine::Slider>() : nullptr;
  auto* counter = count ? count->GetComponent<engine::Text>() : nullptr;
  if (!button || !slider || !counter) return fail("UIPanel/SampleDemo needs Content/Play (Button), Content/Volume (Slider) and Content/Count (Text)");

  // The listener outlives this function, so it shares ownership of the count. The slider and the
  // text are plain pointers and must exist as long as the button can be clicked.
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([&engine, slider, counter, clicks] {
    // Without audio output the click is still counted.
    if (engine::IAudioOutput* audio = engine.Audio()) audio->PlayOneShot({"Audio/SampleClick", "", 0}, slider->NormalizedValue());
    counter->SetText(std::to_string(++*clicks));
  });
  return true;
}

}  // namespace app
