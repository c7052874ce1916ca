/*
 * Ends each Init by killing the object's tweens, so earlier ones do not carry on.
 */
#include "ui/BasePeopleView.h"

#include "engine/GameObject.h"
#include "engine/TweenHelpers.h"

namespace ui {

void BasePeopleView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  engine::tween::Kill(gameObject());
}

}  // namespace ui
