#pragma once
// What a component is, as bits: found once per component with dynamic_cast and kept on it, so
// the per-frame walks (drawing, raycasts, layout, input, triggers) test a bit instead of casting.
// A cast that fails compares type names all the way up the class tree; a bit test is one load.
#include "engine/Component.h"

#include <cstdint>

namespace engine {

enum ComponentKind : uint32_t {
  kKindGraphic = 1u << 0,
  kKindCanvasGroup = 1u << 1,
  kKindRectMask = 1u << 2,
  kKindMask = 1u << 3,
  kKindCanvas = 1u << 4,
  kKindLayoutController = 1u << 5,
  kKindLayoutGroup = 1u << 6,
  kKindCollider2D = 1u << 7,
  kKindTriggerHandler2D = 1u << 8,
  kKindPointerDown = 1u << 9,
  kKindPointerUp = 1u << 10,
  kKindPointerClick = 1u << 11,
  kKindPointerEnter = 1u << 12,
  kKindPointerExit = 1u << 13,
  kKindDrag = 1u << 14,
  kKindSelect = 1u << 15,
  kKindKnown = 1u << 31,  // the bits have been worked out
};

uint32_t ComputeKinds(const Component& c);

inline uint32_t KindsOf(const Component& c) {
  if (!(c.kinds_ & kKindKnown)) [[unlikely]]
    c.kinds_ = ComputeKinds(c);
  return c.kinds_;
}
inline bool IsKind(const Component& c, uint32_t kinds) { return (KindsOf(c) & kinds) != 0; }

}  // namespace engine
