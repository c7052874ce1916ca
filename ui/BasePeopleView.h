#pragma once
// Base of the character views that a RoleAnim refers to.
#include "ui/SingleViewBase.h"

namespace ui {

class BasePeopleView : public SingleViewBase {
 public:
  bool invincible = false;
  // Stops every tween still running on the view's object.
  void Init(const core::BoxedArray& args) override;
  virtual void BeKilled() {}
};

}  // namespace ui
