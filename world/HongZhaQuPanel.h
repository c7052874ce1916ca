#pragma once
// The bombed district (轰炸区) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class HongZhaQuPanel : public SingleScenePanel {};

}  // namespace world
