#pragma once
// The railway station (火车站) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class HuoCheZhanPanel : public SingleScenePanel {};

}  // namespace world
