/*
 * Enters the cell in the UI registry; WithCountItemView does the rest.
 */
#include "ui/ConsumeMoneyItemView.h"

#include "ui/UiKindRegistry.h"

namespace ui {

RUINCITY_VIEW(ConsumeMoneyItemView)

}  // namespace ui
