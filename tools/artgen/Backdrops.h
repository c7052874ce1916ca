#pragma once
// Backgrounds: a ruined city drawn in layers from a seed (sky by time of day and weather, far and
// near skylines of broken towers, the ground and the things of the scene). The picture is a view
// of a 1920x1080 world: landscape views show all of it, scaled to the size asked for; the
// portrait view (1080x1920) shows its middle with more sky above.
#include "tools/artgen/Catalog.h"
#include "tools/artgen/Png.h"

namespace artgen {

Pixels RenderBackdrop(const BackdropSpec& spec, bool portrait);

}  // namespace artgen
