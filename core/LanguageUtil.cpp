/*
 * Chooses the language and turns text keys into displayed text. Init settles a first choice from
 * the system culture, and SetLanguage stores a choice through the links or in the local fallback.
 * Both end in SetCurLanguage, which broadcasts the change. SetText goes through Localize, which
 * looks the key up with the language in force at that moment.
 */
#include "core/LanguageUtil.h"
#include "core/InstanceRegistry.h"

#include "core/EventCenter.h"
#include "core/GameLinks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Text.h"

namespace core {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. An empty pattern would match without end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

LanguageType AccountLanguage(LanguageUtil::Links& l, LanguageType local) {
  return l.accountLanguage ? l.accountLanguage() : local;
}

// Without a link or a running engine the culture is empty, which Init treats as English.
std::string SystemCulture(LanguageUtil::Links& l) {
  if (l.systemCulture) return l.systemCulture();
  engine::Engine* e = engine::Engine::Current();
  return e && e->Platform() ? e->Platform()->SystemCultureName() : std::string();
}

}  // namespace

LanguageUtil::Links& LanguageUtil::GetLinks() {
  static Links links = [] {
    InstanceRegistry::Add("LanguageUtil", &LanguageUtil::Reset);
    return Links{};
  }();
  return links;
}

// Nothing is broadcast here, so listeners are not told.
void LanguageUtil::Reset() {
  GetLinks() = Links{};
  curLanguage = LanguageType::None;
  localAccountLanguage = LanguageType::None;
}

void LanguageUtil::SetCurLanguage(LanguageType language) {
  curLanguage = language;
  EventCenter::Broadcast(TheEventType::OnLanguageChange);
}

void LanguageUtil::Init() {
  Links& l = GetLinks();
  if (AccountLanguage(l, localAccountLanguage) == LanguageType::None) {
    std::string culture = SystemCulture(l);
    engine::log::Info("System Language: {}", culture);
    // The match is exact: "zh-TW" selects English.
    SetLanguage(culture == "zh-CN" ? LanguageType::Chinese : LanguageType::English);
  }
  SetCurLanguage(AccountLanguage(l, localAccountLanguage));
}

void LanguageUtil::SetLanguage(LanguageType language) {
  Links& l = GetLinks();
  if (l.setAccountLanguage)
    l.setAccountLanguage(language);
  else
    localAccountLanguage = language;
  // Kept in the save at once: a quit before the next day's save would lose the choice.
  if (l.saveAccount) l.saveAccount();
  SetCurLanguage(language);
}

std::string LanguageUtil::GetLanguageStr(std::string_view text) {
  std::string s(text);
  Links& l = GetLinks();
  if (!l.findLanguage) return s;
  return l.findLanguage(s, curLanguage == LanguageType::Chinese);
}

std::string LanguageUtil::GetLanguageStrWith(std::string_view text, std::string_view value) {
  std::string s = GetLanguageStr(text);
  // Only the first "{0}" is replaced; 3 is its length.
  if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
  return s;
}

std::string LanguageUtil::Localize(std::string_view textId) {
  std::string s(textId);
  // Done before the lookup, so keys in the table must hold real line breaks.
  ReplaceAll(s, "\\n", "\n");
  // The template is the key, so it is looked up before the name goes in.
  s = GetLanguageStr(s);
  if (GameLinks::GameEntered()) {
    Links& l = GetLinks();
    // Without a nickname link the mark is removed.
    ReplaceAll(s, "[x]", l.nickName ? l.nickName() : std::string());
  }
  return s;
}

void LanguageUtil::SetText(engine::Text* element, std::string_view textId, bool /*unused*/) {
  if (!element) return;
  element->SetText(Localize(textId));
}

}  // namespace core
