#pragma once
// A scene component kept for the people of a place; it has no fields and no behaviour.
#include "engine/Component.h"

namespace world {

class PeopleManager : public engine::Component {};

}  // namespace world
