#pragma once
// The temple (增福寺) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class ZengFuSiPanel : public SingleScenePanel {};

}  // namespace world
