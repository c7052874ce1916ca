#pragma once
// Icons: a vendored single-colour SVG drawn in its tint onto a plate of its kind.
#include <string>

#include "tools/artgen/Catalog.h"
#include "tools/artgen/Png.h"

namespace artgen {

// The icon at `scale` times its plate's size (1 or 2). Throws std::runtime_error when the SVG
// cannot be read.
Pixels RenderIcon(const IconSpec& icon, const PlateSpec& plate, const std::string& svg, int scale);

}  // namespace artgen
