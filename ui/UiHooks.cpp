/*
 * Holds the single set of hooks the panel framework calls, and routes its texts and click sound to
 * the core helpers. The set is built on first use, and Reset brings back the same defaults with
 * the counter at zero.
 */
#include "ui/UiHooks.h"
#include "core/InstanceRegistry.h"

#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/LanguageUtil.h"

namespace ui {
namespace {

int timeBlockCount = 0;

UiHooks defaults() {
  // The other two hooks stay empty; CanHandle reads an empty canHandle as yes.
  UiHooks h;
  h.addTimeBlock = [] { ++timeBlockCount; };
  h.deTimeBlock = [] { --timeBlockCount; };
  return h;
}

}  // namespace

UiHooks& UiHooks::Get() {
  static UiHooks hooks = [] {
    core::InstanceRegistry::Add("UiHooks", &UiHooks::Reset);
    return defaults();
  }();
  return hooks;
}

void UiHooks::Reset() {
  timeBlockCount = 0;
  Get() = defaults();
}

int UiHooks::TimeBlockCount() { return timeBlockCount; }

std::string GetLanguageStr(std::string_view text) { return core::LanguageUtil::Localize(text); }

void SetText(engine::Text* element, std::string_view textId) { core::LanguageUtil::SetText(element, textId); }

void PlayClickSound() {
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::Click);
}

}  // namespace ui
