/*
 * Plays the night and morning stories of a run's first days until a preference key marks them as
 * finished. ShowDreamStory wraps the night dialog in a callback for the story panel, and the
 * dialog's choices lead to DreamStoryEnd, which opens the logo for day 0 and plays a closing sound
 * for later days. ShowAwakeStory builds the morning dialog, whose choices can change properties. A
 * story that is missing or does not read is logged, and the flow goes on without its dialog.
 */
#include "world/StartStoryManager.h"

#include <string>
#include <utility>
#include <vector>

#include "config/ids/StartStoryIds.h"
#include "config/readers/StartStory.h"
#include "core/AuditionManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/PropertyManager.h"
#include "state/records/DialogP.h"
#include "state/records/NPCData.h"
#include "ui/PanelManager.h"
#include "world/DialogManager.h"
#include "world/views/Day1StoryPanel.h"
#include "world/views/Day2StoryPanel.h"
#include "world/views/ShowLogoPanel.h"

namespace world {

namespace {

void SetFinished() {
  // Finished tests only that the key exists, not its value. Without Prefs nothing is stored, and
  // the stories are not held back later.
  if (engine::Prefs* prefs = engine::Prefs::Current()) prefs->SetString(StartStoryManager::key_finishStartStory, "1");
}

void PlayStoryVoice(core::AudioClipType type) {
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(type);
}

}  // namespace

void StartStoryManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

// Group is compared with the day, and the first row that matches both day and type wins. Null
// means either that there are no tables or that no row matches, so callers treat both alike.
const cfg::StartStorySetting* StartStoryManager::FindStartStorySettingByDayIndex(cfg::StartStoryType type,
                                                                                 int32_t dayIndex) const {
  if (!Tables()) return nullptr;
  for (const cfg::StartStorySetting* row : Tables()->TbStartStory().DataList())
    if (row->Group == dayIndex && row->Type == type) return row;
  return nullptr;
}

bool StartStoryManager::Finished() {
  engine::Prefs* prefs = engine::Prefs::Current();
  return prefs && prefs->HasKey(key_finishStartStory);
}

void StartStoryManager::ShowDreamStory() {
  if (Finished()) return;
  const state::SingleGameData* run = Run();
  if (!run) return;
  const int32_t day = run->day;
  // A run already past day 2 sets the key here, so later calls stop at the Finished test even if
  // the second night's dialog was never completed.
  if (day > 2) {
    SetFinished();
    return;
  }
  if (auto* audio = core::AuditionManager::Instance()) audio->StopBGM();
  // The opening is built before the panel because it serves twice: as the panel's argument, and as
  // the fallback that is called directly when the panel does not open. Day 0 has no panel here and
  // runs it at once.
  std::function<void()> opening = DreamOpening(day);
  auto& pm = ui::PanelManager::Instance();
  if (day == 1) {
    if (!pm.OpenPanel<Day1StoryPanel>(pm.trans_layer4, {core::BoxedValue(opening)})) opening();
  } else if (day == 2) {
    if (!pm.OpenPanel<Day2StoryPanel>(pm.trans_layer4, {core::BoxedValue(opening)})) opening();
  } else {
    opening();
  }
}

// Returns the step to run instead of running it. If the row is missing or does not read, the
// result is the end step itself, so the caller needs no error case.
std::function<void()> StartStoryManager::DreamOpening(int32_t day) {
  auto end = [this, day] { DreamStoryEnd(day); };
  const cfg::StartStorySetting* row = FindStartStorySettingByDayIndex(cfg::StartStoryType::Dream, day);
  if (!row) {
    engine::log::Error("StartStoryManager: day {} has no night story; its end step runs", day);
    return end;
  }
  auto story = cfg::readers::ReadNightStory(*row, false);
  if (!story) {
    engine::log::Error(
        "StartStoryManager: the night story of day {} (TbStartStory {}) does not read: {}; its end "
        "step runs",
        day, row->Id, story.error());
    return end;
  }
  auto speaker = std::make_shared<state::DialogP>();
  speaker->name = state::Text(cfg::ids::kNightStorySpeaker);
  std::vector<DialogData> lines;
  for (const std::string& text : story->lines) {
    DialogData line(speaker, text, nullptr);
    line.changeBg = "StartStory/" + story->background;
    lines.push_back(std::move(line));
  }
  std::vector<DialogManager::Action> actions;
  for (std::size_t i = 0; i < story->choices.size(); ++i) {
    // Choices and follow-ups are matched by index, and a choice beyond the follow-ups gets an
    // empty reply. With three choices and two replies, the third button goes straight to the end
    // step.
    std::vector<std::string> reply = i < story->followUps.size() ? story->followUps[i] : std::vector<std::string>{};
    // The captures are copies, since a button is pressed after this method has returned and its
    // locals are gone.
    actions.push_back([speaker, reply, end] {
      if (reply.empty()) {
        end();
        return;
      }
      std::vector<DialogData> replyLines;
      for (const std::string& text : reply) replyLines.emplace_back(speaker, text, nullptr);
      DialogManager::Instance().CreateDialog(std::move(replyLines), end, "", "");
    });
  }
  std::vector<std::string> buttons = story->choices;
  // The lambda is not mutable, so its captured lists stay intact and the opening could be called
  // again.
  return [lines = std::move(lines), buttons = std::move(buttons), actions = std::move(actions)] {
    DialogManager::Instance().CreateDialog(lines, buttons, actions, "", "");
  };
}

void StartStoryManager::DreamStoryEnd(int32_t day) {
  if (day == 0) {
    auto& pm = ui::PanelManager::Instance();
    // The morning story is started from here only if the logo panel does not open. The return
    // below keeps day 0 away from the key and the closing sound.
    if (!pm.OpenPanel<ShowLogoPanel>(pm.trans_layer3)) {
      engine::log::Error("StartStoryManager: the logo cannot open; the morning story follows at once");
      ShowAwakeStory();
    }
    return;
  }
  // Night 1 leaves the key unset so that day 2 still gets its story; night 2 sets it.
  if (day > 1) SetFinished();
  PlayStoryVoice(core::AudioClipType::EndDay);
}

void StartStoryManager::ShowAwakeStory() {
  if (Finished()) return;
  const state::SingleGameData* run = Run();
  if (run && run->day <= 2) {
    const int32_t day = run->day;
    const cfg::StartStorySetting* row = FindStartStorySettingByDayIndex(cfg::StartStoryType::Awake, day);
    // A missing row is turned into a failed read, so both cases share the one error branch below.
    auto story = row ? cfg::readers::ReadMorningStory(*row, false)
                     : cfg::readers::CellRead<cfg::readers::MorningStory>::Fail("there is no row");
    if (!story) {
      engine::log::Error("StartStoryManager: the morning story of day {} is skipped: {}", day, story.error());
    } else {
      auto me = std::make_shared<state::DialogP>();
      me->isMe = true;
      state::Ptr<state::DialogP> child = run->curAdoptionP ? run->curAdoptionP->dialogP : nullptr;
      auto speakerOf = [&](const std::string& code) {
        // A speaker code other than kMorningChild falls to me, so an unknown code does not stop
        // the story.
        return code == cfg::readers::StorySpeaker::kMorningChild ? child : me;
      };
      std::vector<DialogData> lines;
      for (const cfg::readers::StoryLine& line : story->script.lines) {
        auto who = speakerOf(line.speaker);
        lines.emplace_back(who, line.text, who);
      }
      auto& dialogs = DialogManager::Instance();
      if (story->choices.empty()) {
        dialogs.CreateDialog(
            std::move(lines), [] {}, "", "");
      } else {
        std::vector<DialogManager::Action> actions;
        for (std::size_t i = 0; i < story->choices.size(); ++i) {
          std::vector<DialogData> reply;
          if (i < story->followUps.size()) {
            for (const cfg::readers::StoryLine& line : story->followUps[i].lines) {
              const bool isChild = line.speaker == cfg::readers::StorySpeaker::kMorningChild;
              // Unlike the opening lines, which pass their speaker twice, a reply passes null as
              // the third argument when the speaker is me.
              reply.emplace_back(isChild ? child : me, line.text, isChild ? child : nullptr);
            }
          }
          std::vector<cfg::readers::IdAmount> changes =
              i < story->changes.size() ? story->changes[i] : std::vector<cfg::readers::IdAmount>{};
          // The changes wait in a callback: with a reply they are handed to its dialog, and
          // without one they apply at the click. The award sound plays once for the whole group,
          // not once for each change.
          DialogManager::Action addChanges = [changes] {
            if (changes.empty()) return;  // a button without its change group changes nothing
            for (const cfg::readers::IdAmount& change : changes)
              state::PropertyManager::Instance().AddRealProperty(change.id, change.amount);
            PlayStoryVoice(core::AudioClipType::GetAward);
          };
          actions.push_back([reply = std::move(reply), addChanges] {
            if (reply.empty()) {
              addChanges();
              return;
            }
            DialogManager::Instance().CreateDialog(reply, addChanges, "", "");
          });
        }
        dialogs.CreateDialog(std::move(lines), story->choices, std::move(actions), "", "");
      }
    }
  }
  // The music also starts when the story was skipped or the day is past 2, because this stands
  // outside the day test.
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayBGM(core::AudioClipType::Common);
}

}  // namespace world
