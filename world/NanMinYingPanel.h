#pragma once
// The refugee camp on the hill (后山难民营) as a walkable scene.
#include "world/SingleScenePanel.h"

namespace world {

class NanMinYingPanel : public SingleScenePanel {};

}  // namespace world
