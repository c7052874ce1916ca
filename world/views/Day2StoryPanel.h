#pragma once
// The picture before the night story of run day 2, 6 s: [finish action] (the night story).
#include "world/views/TimedStoryPanel.h"

namespace world {

class Day2StoryPanel : public TimedStoryPanel {};

}  // namespace world
