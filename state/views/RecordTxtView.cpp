/*
 * Takes its text in Init, then on opening shows it and sizes the text box to fit.
 */
#include "state/views/RecordTxtView.h"

#include "engine/LayoutBinder.h"
#include "engine/Transform.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void RecordTxtView::Bind(engine::LayoutBinder& b) { b.Required("txt", txt); }

void RecordTxtView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const std::string* line = core::ArgAt<std::string>(args, 0);
  str = line ? *line : std::string();
}

void RecordTxtView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  ui::SetText(txt, str);
  // The height depends on the text, so it is read after SetText; 48 with an offset of 20 gives 68.
  txt->transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt->PreferredHeight() + offset);
}

RUINCITY_VIEW(RecordTxtView)

}  // namespace state
