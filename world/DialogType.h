#pragma once
// The mode of a dialog panel.
#include <cstdint>

namespace world {

enum class DialogType : int32_t {
  None = 0,
  Common = 1,  // lines, then the panel closes and the end action runs
  Choose = 2,  // lines, then one button per choice
};

}  // namespace world
