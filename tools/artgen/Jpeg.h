#pragma once
// JPEG writing for the opaque pictures (backgrounds): baseline, optimised Huffman tables, at a
// fixed quality, so the same pixels give the same bytes.
#include <string>

#include "tools/artgen/Png.h"

namespace artgen {

// Alpha is ignored (the picture is taken as opaque).
std::string EncodeJpeg(const Pixels& image, int quality);

}  // namespace artgen
