#pragma once
// Kind of an opening-story row (field Type of StartStorySetting).
#include <cstdint>

namespace cfg {

enum class StartStoryType : std::int32_t {
  None = 0,
  Dream = 1,  // night story
  Awake = 2,  // morning story
};

// Member name, or nullptr for a value without a member.
inline const char* EnumName(StartStoryType value) {
  switch (value) {
    case StartStoryType::None: return "None";
    case StartStoryType::Dream: return "Dream";
    case StartStoryType::Awake: return "Awake";
  }
  return nullptr;
}

}  // namespace cfg
