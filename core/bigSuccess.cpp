/*
 * Hands its optional skeleton to the shared replay helper on each enable.
 */
#include "core/bigSuccess.h"

#include "core/EffectReplay.h"
#include "engine/LayoutBinder.h"

namespace core {

void bigSuccess::OnEnable() { ReplayIdleOnce(*this, ske); }

void bigSuccess::Bind(engine::LayoutBinder& b) { b.Optional("ske", ske); }

}  // namespace core
