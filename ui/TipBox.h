#pragma once
// Placement shared by the tip panels: the box (the panel's trans_content, anchored at the middle
// of its top edge) moves to the requested point and then back inside the view.
#include "engine/Math.h"
#include "engine/Transform.h"

namespace ui {

struct TipBox {
  engine::Vec2 contentPos;
  float leftBorder = 0, rightBorder = 0, topBorder = 0, downBorder = 0;
  float myWidth = 0, myHeight = 0;

  // Moves `box` to contentPos, reads the view's edges from `view` (world units) and the box's
  // size, then puts the box flush with each edge it crosses: top, bottom, left, right, in that
  // order, each test on the corners read before any move.
  void ShowPos(engine::Transform* box, engine::Rect view);
  // The same inside the panel manager's view.
  void ShowPosInView(engine::Transform* box);
};

}  // namespace ui
