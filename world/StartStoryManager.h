#pragma once
// The opening stories of the first three run days (0, 1 and 2), told from TbStartStory while the
// device has not finished them: each day a night story (a dream: a voice asks for help, the
// player answers, a reply follows) and a morning story (the player and, once adopted, the child;
// an answer changes properties). Days 1 and 2 first show their picture for 6 s; day 0 ends its
// dream with the logo for 3 s, then its morning story. The key key_finishStartStory (a device
// preference, outside the save) is set at the end of day 2's reply or at any later day start.
//
//   StartStoryManager::Instance().ShowDreamStory();  // GameTimeManager::OnDayStart
//   StartStoryManager::Instance().ShowAwakeStory();  // the daily result's close, the logo's end
//
// A day without its row skips that story (logged) and still runs the night's end step, a button
// without a reply goes straight to the end step, a missing change group changes nothing.
#include <cstdint>
#include <functional>

#include "config/enums/StartStoryType.h"
#include "config/rows/StartStorySetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class StartStoryManager : public core::CommonInstance<StartStoryManager>, public state::AccountHolder {
  friend class core::CommonInstance<StartStoryManager>;
  StartStoryManager() = default;

 public:
  // The stored preference key that exists once the opening story is finished (value "1").
  static constexpr const char* key_finishStartStory = "key_finishStartStory";
  // The picture panels' and the logo's times, in seconds of frame time.
  static constexpr float kDayPictureSeconds = 6.f;
  static constexpr float kLogoSeconds = 3.f;

  void Init() override;

  // The first row in table order of that kind and run day; null when there is none.
  const cfg::StartStorySetting* FindStartStorySettingByDayIndex(cfg::StartStoryType type, int32_t dayIndex) const;

  // Whether the key exists on this device.
  static bool Finished();
  // The night story of the run day: nothing with the key; past day 2 it sets the key.
  void ShowDreamStory();
  // The morning story of the run day (days 0 to 2) while the key is missing, then the common music.
  void ShowAwakeStory();
  // After a night story's reply: the logo on day 0; on day 2 the key; on days 1 and 2 the sound EndDay.
  void DreamStoryEnd(int32_t day);

 private:
  // The night story's opening step: the choice dialog of the lines, or the end step without a row.
  std::function<void()> DreamOpening(int32_t day);
};

}  // namespace world
