/*
 * Puts a tip's box at its point, then pushes it back from each view edge it reaches. The box must
 * have its final size beforehand, since size and corners are measured once, after the first move.
 */
#include "ui/TipBox.h"

#include "engine/Log.h"
#include "ui/PanelManager.h"

namespace ui {

void TipBox::ShowPos(engine::Transform* box, engine::Rect view) {
  if (!box) return;
  box->SetPosition({contentPos.x, contentPos.y, 0});
  rightBorder = view.xMax();
  topBorder = view.yMax();
  leftBorder = view.xMin();
  downBorder = view.yMin();
  engine::Vec2 c[4];  // bottom-left, top-left, top-right, bottom-right
  box->GetWorldCorners(c);
  myWidth = c[2].x - c[1].x;
  myHeight = c[1].y - c[0].y;
  if (c[1].y >= topBorder) {
    engine::log::Debug("到达上边界");
    engine::Vec3 p = box->Position();
    box->SetPosition({p.x, topBorder, 0});
  }
  if (c[0].y <= downBorder) {
    engine::Vec3 p = box->Position();
    engine::log::Debug("到达下边界");
    engine::log::Debug("原来的pos是{}", p.y);
    // The position is the middle of the top edge, so a bottom border at 0 and a height of 80 give
    // y = 80. A box too tall for the view ends flush with the bottom, as this step comes after the
    // top one.
    box->SetPosition({p.x, downBorder + myHeight, 0});
    engine::log::Debug("新的pos是{}", downBorder + myHeight);
  }
  if (c[1].x <= leftBorder) {
    engine::log::Debug("到达左边界");
    engine::Vec3 p = box->Position();
    box->SetPosition({leftBorder + 0.5f * myWidth, p.y, 0});
  }
  if (c[2].x >= rightBorder) {
    engine::log::Debug("到达右边界");
    engine::Vec3 p = box->Position();
    box->SetPosition({rightBorder - 0.5f * myWidth, p.y, 0});
  }
}

void TipBox::ShowPosInView(engine::Transform* box) { ShowPos(box, PanelManager::Instance().ViewRect()); }

}  // namespace ui
