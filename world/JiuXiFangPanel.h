#pragma once
// The east quarter (新东坊) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class JiuXiFangPanel : public SingleScenePanel {};

}  // namespace world
