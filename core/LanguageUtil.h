#pragma once
// The language in force and the one way texts reach the screen. Every text of the game is
// written in Chinese, and the Chinese text is the key of its translation.
//
//   LanguageUtil::SetText(txt_name, "背包");       // "Knapsack" while the language is English
//   LanguageUtil::SetText(txt_hi, "你好，[x]");     // looked up first, then [x] -> the nickname
//
// The account record, the language table and the save are reached through Links (installed at
// start-up); without them the choice is kept here and texts are shown as given.
// Main thread only.
#include "core/LanguageType.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace core {

class LanguageUtil {
 public:
  LanguageUtil() = delete;

  struct Links {
    std::function<LanguageType()> accountLanguage;         // GameInfo.curLanguage
    std::function<void(LanguageType)> setAccountLanguage;  // writes GameInfo.curLanguage
    std::function<std::string()> nickName;                 // GameInfo.nickName
    // DataTable.FindLanguage: the English text of a Chinese key unless `chinese`.
    std::function<std::string(const std::string& cn, bool chinese)> findLanguage;
    // Saves the account record (the language choice must survive a quit before the next save).
    std::function<void()> saveAccount;
    // The system culture name ("zh-CN"); default: the engine's platform.
    std::function<std::string()> systemCulture;
  };
  static Links& GetLinks();
  // Links and language back to the start (tests).
  static void Reset();

  // The language in force. Setting it stores the value and posts OnLanguageChange, also when
  // the value does not change.
  static LanguageType CurLanguage() { return curLanguage; }
  static void SetCurLanguage(LanguageType language);

  // First start (the account has no language): Chinese when the system culture is exactly
  // "zh-CN", else English. Then the account's language is put in force.
  static void Init();
  // The player's choice: written to the account record, saved, put in force.
  static void SetLanguage(LanguageType language);

  // "\n" (backslash, n) becomes a line break; the result is looked up; once the game has been
  // entered "[x]" becomes the player's nickname. A null element is ignored. The flag has no
  // effect.
  static void SetText(engine::Text* element, std::string_view textId, bool unused = false);
  // What SetText would show.
  static std::string Localize(std::string_view textId);
  // The translation of a Chinese text (the text itself while the language is Chinese or when
  // the table has none).
  static std::string GetLanguageStr(std::string_view text);
  // The translation of a template, then its "{0}" replaced by the value ("第{0}周" and 3 give
  // "第3周", or "Week 3" in English).
  static std::string GetLanguageStrWith(std::string_view text, std::string_view value);

 private:
  static inline LanguageType curLanguage = LanguageType::None;
  static inline LanguageType localAccountLanguage = LanguageType::None;  // without an account link
};

}  // namespace core
