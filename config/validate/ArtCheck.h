#pragma once
// The pictures the content names, checked against a built assets folder:
//   - every table cell that names a sprite resolves to a picture (the folder each column is
//     loaded from is listed in ArtCheck.cpp), reported by table, row and field;
//   - the sprites the game's code names (core::ConstantVal) resolve too, in a complete folder;
//   - every layout asset under UIPanel/ reads (its styles and shared parts exist) and every
//     sprite it names resolves, reported by layout and node;
//   - with the content folder, every vendored icon of content/art/icons is used by the art
//     catalog (a warning otherwise) and every icon the catalog names is vendored.
#include <functional>
#include <string>
#include <vector>

#include "config/Tables.h"
#include "config/validate/ValidationReport.h"

namespace cfg::validate {

// True when a picture exists for the sprite path ("icon/item/money").
using SpriteExists = std::function<bool(const std::string& path)>;

// A picture file "<path>.png", ".jpg" or ".jpeg" below the folder.
SpriteExists SpritesInFolder(const std::string& assets);

// Table cells, and with `codeConstants` the pictures the code names. Tables that did not load
// are left out.
void CheckTableSprites(const Tables& tables, const SpriteExists& exists, ValidationReport& report,
                       bool codeConstants = true);

// Every layout asset below <assets>/UIPanel/ (the styles file aside).
void CheckLayouts(const std::string& assets, const SpriteExists& exists, ValidationReport& report);

// The vendored icons against content/art/icons/icons.json. Returns the warnings.
std::vector<std::string> CheckVendoredIcons(const std::string& content, ValidationReport& report);

}  // namespace cfg::validate
