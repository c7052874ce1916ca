/*
 * Declares nothing beyond the panel entry; behaviour comes from TimedStoryPanel.
 */
#include "world/views/Day1StoryPanel.h"

namespace world {

RUINCITY_PANEL(Day1StoryPanel)

}  // namespace world
