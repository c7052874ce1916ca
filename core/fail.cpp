/*
 * Restarts the effect through the shared replay helper whenever it is enabled.
 */
#include "core/fail.h"

#include "core/EffectReplay.h"
#include "engine/LayoutBinder.h"

namespace core {

void fail::OnEnable() { ReplayIdleOnce(*this, ske); }

void fail::Bind(engine::LayoutBinder& b) { b.Optional("ske", ske); }

}  // namespace core
