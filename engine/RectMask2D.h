#pragma once
// Clips everything below this object to its rectangle (scroll views).
#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
