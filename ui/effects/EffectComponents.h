#pragma once
// Makes the visual effect components known by name to layout assets (TheMask, RadiusBlur,
// AnimBtnView, OnExitBtnView, and IdleOnceEffect as "success", "bigSuccess" and "fail"), together
// with the core's components. Safe to call more than once.
namespace ui {
void RegisterEffectComponents();
}
