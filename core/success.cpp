/*
 * Passes the skeleton, bound if the layout names one, to ReplayIdleOnce.
 */
#include "core/success.h"

#include "core/EffectReplay.h"
#include "engine/LayoutBinder.h"

namespace core {

void success::OnEnable() { ReplayIdleOnce(*this, ske); }

void success::Bind(engine::LayoutBinder& b) { b.Optional("ske", ske); }

}  // namespace core
