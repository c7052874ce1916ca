#pragma once
// One line of the activity log: [text]. The line is shown through the language lookup and the
// text grows to its height plus `offset`.
#include <string>

#include "core/BoxedValue.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace state {

class RecordTxtView : public ui::SingleViewBase {
 public:
  engine::Text* txt = nullptr;
  std::string str;
  float offset = 20;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace state
