#pragma once
// Loaders for the asset kinds the engine itself knows: sprites (.png, .jpg), layout assets and
// the layouts' styles (.json).
namespace engine {
class Resources;
void RegisterBuiltinLoaders(Resources& resources);
// The styles every layout asset reads (LayoutStyles.h).
inline constexpr const char* kLayoutStylesPath = "UIPanel/Styles";
}  // namespace engine
