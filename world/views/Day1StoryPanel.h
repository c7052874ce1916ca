#pragma once
// The picture before the night story of run day 1, 6 s: [finish action] (the night story).
#include "world/views/TimedStoryPanel.h"

namespace world {

class Day1StoryPanel : public TimedStoryPanel {};

}  // namespace world
