/*
 * Tests a component against the classes and handler interfaces that have a kind bit and packs the
 * answers into one word for KindsOf to cache.
 */
#include "engine/ComponentKinds.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"

namespace engine {
namespace {

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing.
template <class T>
uint32_t Bit(const Component& c, uint32_t bit) {
  return dynamic_cast<const T*>(&c) ? bit : 0u;
}

}  // namespace

// kKindKnown is set even when nothing matches, so KindsOf sees 0x80000000, not 0, and does not
// compute again. Call it only on a fully built component: inside a base constructor the casts see
// just that base, and KindsOf would keep the answer.
uint32_t ComputeKinds(const Component& c) {
  return kKindKnown | Bit<Graphic>(c, kKindGraphic) | Bit<CanvasGroup>(c, kKindCanvasGroup) |
         Bit<RectMask2D>(c, kKindRectMask) | Bit<Mask>(c, kKindMask) | Bit<Canvas>(c, kKindCanvas) |
         Bit<LayoutController>(c, kKindLayoutController) | Bit<LayoutGroup>(c, kKindLayoutGroup) |
         Bit<Collider2D>(c, kKindCollider2D) | Bit<TriggerHandler2D>(c, kKindTriggerHandler2D) |
         Bit<IPointerDownHandler>(c, kKindPointerDown) | Bit<IPointerUpHandler>(c, kKindPointerUp) |
         Bit<IPointerClickHandler>(c, kKindPointerClick) | Bit<IPointerEnterHandler>(c, kKindPointerEnter) |
         Bit<IPointerExitHandler>(c, kKindPointerExit) | Bit<IDragHandler>(c, kKindDrag) |
         Bit<ISelectHandler>(c, kKindSelect);
}

}  // namespace engine
