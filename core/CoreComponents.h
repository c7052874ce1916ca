#pragma once
// Makes the core's scene components known by name to layout assets (Localization, ScreenFit).
// Safe to call more than once.
namespace core {
void RegisterCoreComponents();
}
