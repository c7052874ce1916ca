#pragma once
// One built-in clip of the audio manager: its type and the clip asset.
#include "core/AudioClipType.h"
#include "engine/AudioOutput.h"

#include <memory>

namespace core {

struct AudioStruct {
  AudioClipType type = AudioClipType::None;
  std::shared_ptr<const engine::AudioClip> clip;
};

}  // namespace core
