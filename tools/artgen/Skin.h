#pragma once
// The UI skin: panel frames, title bars, buttons in four states, tabs, toggles, slider and
// progress parts, input fields with their caret, scroll bars, tooltips, badges and item-cell
// frames, drawn in the game's palette. Pieces meant for nine-slice drawing carry their border.
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Colour.h"
#include "tools/artgen/Png.h"

namespace artgen {

struct SliceBorder {
  int left = 0, bottom = 0, right = 0, top = 0;  // pixels of the 1x picture
  bool Any() const { return left || bottom || right || top; }
};

struct SkinPiece {
  std::string sprite;  // "Skin/button"
  int width = 0, height = 0;
  SliceBorder border;
};

// Every piece, in a fixed order.
const std::vector<SkinPiece>& SkinPieces();
const SkinPiece* FindSkinPiece(const std::string& sprite);

// The piece at `scale` (1 or 2). Throws std::runtime_error when the palette lacks a colour the
// skin uses.
Pixels RenderSkinPiece(const SkinPiece& piece, const Palette& palette, int scale);

// The colours the skin reads from the palette.
std::vector<std::string> SkinColours();

}  // namespace artgen
