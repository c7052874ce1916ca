#pragma once
// The sample screen shown until the game's own start-up exists: a canvas with the
// "UIPanel/SampleDemo" layout (Chinese and English text, a slider, a button). The button plays
// "Audio/SampleClick" at the slider's volume and counts its clicks.
#include <string>

namespace engine {
class Engine;
}

namespace app {

// False with a reason when the layout is missing or lacks the expected children.
bool SetUpSampleDemo(engine::Engine& engine, std::string* error);

}  // namespace app
