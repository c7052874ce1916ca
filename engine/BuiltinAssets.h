#pragma once
// Loaders for the asset kinds the engine itself knows: sprites (.png, .jpg) and layout assets (.json).
namespace engine {
class Resources;
void RegisterBuiltinLoaders(Resources& resources);
}  // namespace engine
