#pragma once
// A marker component of the map's NPC figures; it has no fields and no behaviour.
#include "engine/Component.h"

namespace world {

class MapNPCView : public engine::Component {};

}  // namespace world
