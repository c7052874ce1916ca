#include "ui/UiHooks.h"

#include "engine/Text.h"

#include <memory>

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

namespace {
template <class R>
std::optional<R> readBoxed(const core::BoxedValue& v) {
  if (const R* r = v.Get<R>()) return *r;
  if (const auto* p = v.Get<std::shared_ptr<R>>(); p && *p) return **p;
  if (const auto* p = v.Get<std::shared_ptr<const R>>(); p && *p) return **p;
  return std::nullopt;
}
}  // namespace

std::optional<ItemRef> UiHooks::ReadItem(const core::BoxedValue& v) const {
  return readItem ? readItem(v) : readBoxed<ItemRef>(v);
}

std::vector<core::BoxedValue> UiHooks::ReadItemList(const core::BoxedValue& v) const {
  if (readItemList) return readItemList(v);
  if (const auto* list = v.Get<std::vector<core::BoxedValue>>()) return *list;
  return {};
}

std::optional<PropertyRef> UiHooks::ReadProperty(const core::BoxedValue& v) const {
  return readProperty ? readProperty(v) : readBoxed<PropertyRef>(v);
}

std::string GetLanguageStr(std::string_view text) {
  const UiHooks& h = UiHooks::Get();
  return h.translate ? h.translate(text) : std::string(text);
}

void SetText(engine::Text* element, std::string_view textId) {
  if (!element) return;
  element->SetText(GetLanguageStr(expandLineBreaks(textId)));
}

}  // namespace ui
