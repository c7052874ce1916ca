/*
 * Adds only its panel entry; behaviour comes from TimedStoryPanel.
 */
#include "world/views/Day2StoryPanel.h"

namespace world {

RUINCITY_PANEL(Day2StoryPanel)

}  // namespace world
