#pragma once
// The barracks (军营) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class JunYingPanel : public SingleScenePanel {};

}  // namespace world
