#pragma once
// The city map seen from above, as an old survey sheet of the ruined city: the river, the coast,
// the street grid with broken blocks, the railway, the fields and hills, and the marks of each
// district (temple, prison walls, barracks yard, bomb craters, camps). The districts sit where
// the map screen puts its place buttons.
#include "tools/artgen/Catalog.h"
#include "tools/artgen/Png.h"

namespace artgen {

Pixels RenderCityMap(const BackdropSpec& spec);

}  // namespace artgen
