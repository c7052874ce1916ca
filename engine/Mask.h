#pragma once
// Clips everything below this object to its rectangle; the graphic on the same object is drawn
// only when showMaskGraphic is set. (Clipping is by rectangle, not by the graphic's shape.)
#include "engine/Component.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
  void Bind(LayoutBinder& b) override;
};

}  // namespace engine
