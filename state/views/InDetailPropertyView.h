#pragma once
// A property cell of the child's detail page: the base cell and the day's aptitude gain
// "（+n/周）" when the property is fed by an aptitude.
#include "state/views/SinglePropertyView.h"

namespace state {

class InDetailPropertyView : public SinglePropertyView {
 public:
  engine::Text* txt_addPerDay = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void RefreshShow() override;
};

}  // namespace state
