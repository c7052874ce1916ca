#include "ui/UiHooks.h"

#include "engine/Text.h"

namespace ui {
namespace {

int timeBlockCount = 0;

UiHooks defaults() {
  UiHooks h;
  h.addTimeBlock = [] { ++timeBlockCount; };
  h.deTimeBlock = [] { --timeBlockCount; };
  return h;
}

std::string expandLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

UiHooks& UiHooks::Get() {
  static UiHooks hooks = defaults();
  return hooks;
}

void UiHooks::Reset() {
  timeBlockCount = 0;
  Get() = defaults();
}

int UiHooks::TimeBlockCount() { return timeBlockCount; }

std::string GetLanguageStr(std::string_view text) {
  const UiHooks& h = UiHooks::Get();
  return h.translate ? h.translate(text) : std::string(text);
}

void SetText(engine::Text* element, std::string_view textId) {
  if (!element) return;
  element->SetText(GetLanguageStr(expandLineBreaks(textId)));
}

}  // namespace ui
