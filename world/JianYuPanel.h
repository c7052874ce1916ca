#pragma once
// The prison (监狱) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class JianYuPanel : public SingleScenePanel {};

}  // namespace world
