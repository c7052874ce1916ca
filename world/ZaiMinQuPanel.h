#pragma once
// The refugee shanty town (灾民区) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class ZaiMinQuPanel : public SingleScenePanel {};

}  // namespace world
