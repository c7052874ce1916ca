#pragma once
// Makes the core's scene components known by name to layout assets (Localization, TheMask,
// ScreenFit, RadiusBlur, AnimBtnView, OnExitBtnView, success, bigSuccess, fail). Safe to call
// more than once.
namespace core {
void RegisterCoreComponents();
}
