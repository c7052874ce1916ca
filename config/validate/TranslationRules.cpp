// Every table text the player sees goes through the language lookup: it needs a TbLanguage row
// whose Cn is the text and whose En is not blank (the first row with that Cn is the one used).
// The texts shown as they stand are the fields marked Text in the field lists; a row marked
// abandoned is never shown. Composite cells are cut as the game cuts them, and each shown part
// is checked on its own (CollectComposite, with the texts shown only in some rows); a cell that
// does not read is left to the rule of its table. Texts with "[x]" or "[a]" are
// looked up before the replacement, so the template itself is the key. Random-name pieces are
// joined into names and not translated.
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/enums/NPCIDType.h"
#include "config/ids/NpcIds.h"
#include "config/readers/CareerReaders.h"
#include "config/readers/CfgCells.h"
#include "config/readers/ChildReaders.h"
#include "config/readers/NpcCells.h"
#include "config/readers/StartStory.h"
#include "config/readers/StoryScript.h"
#include "config/readers/StudyReaders.h"
#include "config/validate/RowCheck.h"
#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); a broken byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= text.size()) extra = 0;
  char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += 1 + extra;
  return cp;
}

// True when the text holds a Chinese character or CJK punctuation: a text without any is shown
// the same in both languages.
bool HasChineseText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
        (cp >= 0x20000 && cp <= 0x2FFFF)) {
      return true;
    }
  }
  return false;
}

// The English text the lookup finds for a Chinese text: the first row with the Cn wins.
class Dictionary {
 public:
  explicit Dictionary(const TbLanguage& table) {
    for (const LanguageSetting* row : table.DataList()) english_.try_emplace(row->Cn, row->En);
  }

  // SetText turns the two characters "\n" into a line break before the lookup, and code that
  // joins pieces looks each up as it stands; either key will do.
  bool Translates(const std::string& text) const {
    if (Has(text)) return true;
    std::string expanded;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        expanded += '\n';
        ++i;
      } else {
        expanded += text[i];
      }
    }
    return expanded != text && Has(expanded);
  }

 private:
  bool Has(const std::string& text) const {
    auto it = english_.find(text);
    return it != english_.end() && !readers::IsBlank(it->second);
  }

  std::unordered_map<std::string, std::string> english_;
};

// The shown texts of one row: each one without a translation is reported once under its field.
class ShownTexts {
 public:
  ShownTexts(const Dictionary& dictionary, const RowAt& at) : dictionary_(dictionary), at_(at) {}

  void Text(const std::string& field, const std::string& text) {
    if (readers::IsBlank(text) || !HasChineseText(text) || dictionary_.Translates(text)) return;
    if (!reported_.insert({field, text}).second) return;
    at_(field, "\"" + text + "\" has no English text in TbLanguage");
  }
  void Texts(const std::string& field, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) Text(field, text);
  }
  // A bar list of texts, each shown on its own.
  void Bar(const std::string& field, const std::string& cell) { Texts(field, readers::ReadTextList(cell, true)); }
  void Script(const std::string& field, const readers::StoryScript& script) {
    for (const readers::StoryLine& line : script.lines) Text(field, line.text);
  }
  // A StoryScript cell; one that does not read is reported by its table's rule.
  void Script(const std::string& field, const std::string& cell) {
    auto script = readers::ReadStoryScript(cell);
    if (script) Script(field, *script);
  }

 private:
  const Dictionary& dictionary_;
  const RowAt& at_;
  std::set<std::pair<std::string, std::string>> reported_;
};

bool IsNpc(const NPCSetting& row, NPCIDType id) { return row.Id == static_cast<int>(id); }

void CollectComposite(ShownTexts& shown, const NPCSetting& r) {
  if (IsNpc(r, NPCIDType::SmallGame)) {
    shown.Bar("des", r.Des);  // one alternative drawn per click
  } else {
    shown.Text("des", r.Des);
  }
  const bool twoParts = IsNpc(r, NPCIDType::ZengFuSi) || IsNpc(r, NPCIDType::GongMu);
  const bool closing = twoParts || IsNpc(r, NPCIDType::JianShenQiCai) || IsNpc(r, NPCIDType::MaShaJi) ||
                       IsNpc(r, NPCIDType::XiYuZhongXin) || IsNpc(r, NPCIDType::AoTian) || IsNpc(r, NPCIDType::ChangYi);
  if (closing) {
    auto dialog = readers::ReadFinishDialog(r, twoParts);
    if (dialog) {
      shown.Texts("finishDialog", dialog->success);
      shown.Texts("finishDialog", dialog->failure);
    }
  }
  for (NPCIDType shop : ids::kShopNpcs) {
    if (IsNpc(r, shop)) shown.Bar("param3", r.Param3);  // the shop's level-up lines
  }
  shown.Bar("jieDan", r.JieDan);  // meal names of a restaurant
}

void CollectComposite(ShownTexts& shown, const StartStorySetting& r) {
  if (r.Type == StartStoryType::Dream) {
    auto night = readers::ReadNightStory(r);
    if (!night) return;
    shown.Texts("dialog1", night->lines);
    shown.Texts("choose", night->choices);
    for (const auto& part : night->followUps) shown.Texts("afterChoose", part);
  } else if (r.Type == StartStoryType::Awake) {
    auto morning = readers::ReadMorningStory(r);
    if (!morning) return;
    shown.Script("dialog1", morning->script);
    shown.Texts("choose", morning->choices);
    for (const auto& part : morning->followUps) shown.Script("afterChoose", part);
  }
}

void CollectComposite(ShownTexts& shown, const StudyEventsSetting& r) {
  // A cell that does not read is reported by the study-event rule.
  if (auto event = readers::ReadStudyEvent(r)) {
    for (const readers::StudyEventOption& option : event->options) {
      if (!event->continueOnly) shown.Text("choose", option.label);
      shown.Text("finishContent", option.finishContent);
    }
  }
}

// A pocket-money row shows its first line; a topic shows its topic, choices and endings.
void CollectComposite(ShownTexts& shown, const TalkToChildSetting& r) {
  if (readers::IsPocketMoneyRow(r)) {
    shown.Text("dialog1", r.Dialog1);
  } else {
    shown.Text("topic", r.Topic);
    shown.Text("choose1", r.Choose1);
    shown.Text("choose2", r.Choose2);
    shown.Text("finish1", r.Finish1);
    shown.Text("finish2", r.Finish2);
  }
}

// Each text of the bar list is shown on its own.
void CollectComposite(ShownTexts& shown, const NewGuideSetting& r) { shown.Bar("txt", r.Txt); }

void CollectComposite(ShownTexts& shown, const TaskSetting& r) {
  if (r.XinShou) shown.Text("des", r.Des);  // only the tutorial chain is shown
}

void CollectComposite(ShownTexts& shown, const NPCStorySetting& r) { shown.Script("content", r.Content); }

void CollectComposite(ShownTexts& shown, const BuildingSetting& r) {
  shown.Bar("upgradeName", r.UpgradeName);
  shown.Bar("upgradeDes", r.UpgradeDes);
}

void CollectComposite(ShownTexts& shown, const ResultSetting& r) {
  shown.Script("dialog", r.Dialog);
  shown.Texts("poem", readers::ReadPoem(r));
}

void CollectComposite(ShownTexts& shown, const SonMailSetting& r) { shown.Script("content", r.Content); }

template <class Row>
concept HasComposite = requires(ShownTexts& shown, const Row& row) {
  CollectComposite(shown, row);
};

template <class Row>
constexpr bool HasShownText() {
  for (const FieldInfo& field : Row::kFields) {
    if (field.use == FieldUse::ShownText) return true;
  }
  return false;
}

// A row marked abandoned is never shown.
template <class Row>
bool Hidden(const Row& row) {
  if constexpr (requires { row.Abandon; }) {
    return row.Abandon;
  } else {
    return false;
  }
}

// One rule per table: the row's Text fields, then its composite and conditional texts.
template <class TableOf>
Rule TranslationRule(std::string table, TableOf tableOf) {
  using Row = typename std::decay_t<decltype(tableOf(std::declval<const Tables&>()))>::RowType;
  Rule rule;
  rule.table = table;
  rule.name = "shown texts have an English text";
  rule.needs = {table, "TbLanguage"};
  rule.check = [tableOf](const Tables& t, ValidationReport& report) {
    const Dictionary dictionary(t.TbLanguage());
    ForEachRow(tableOf(t), report, [&](const RowAt& at, const Row& row) {
      if (Hidden(row)) return;
      ShownTexts shown(dictionary, at);
      ForEachShownText(row, [&](const FieldInfo& field, const std::string& text) { shown.Text(field.key, text); });
      if constexpr (HasComposite<Row>) CollectComposite(shown, row);
    });
  };
  return rule;
}

}  // namespace

void RegisterTranslationRules(RuleSet& rules) {
  ForEachTableOf([&](const char* table, auto tableOf) {
    using Row = typename std::decay_t<decltype(tableOf(std::declval<const Tables&>()))>::RowType;
    if constexpr (HasShownText<Row>() || HasComposite<Row>) rules.Add(TranslationRule(table, tableOf));
  });
}

}  // namespace cfg::validate
