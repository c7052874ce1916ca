// Every table text the player sees goes through the language lookup: it needs a TbLanguage row
// whose Cn is the text and whose En is not blank (the first row with that Cn is the one used).
// Composite cells are cut as the game cuts them, and each shown part is checked on its own; a
// cell that does not read is left to the rule of its table. Texts with "[x]" or "[a]" are
// looked up before the replacement, so the template itself is the key. Random-name pieces are
// joined into names and not translated.
#include <set>
#include <string>
#include <string_view>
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

// One rule per table: collect(shown, row) names the row's shown texts.
template <class TableOf, class Collect>
Rule TranslationRule(std::string table, TableOf tableOf, Collect collect) {
  Rule rule;
  rule.table = table;
  rule.name = "shown texts have an English text";
  rule.needs = {table, "TbLanguage"};
  rule.check = [=](const Tables& t, ValidationReport& report) {
    const Dictionary dictionary(t.TbLanguage());
    ForEachRow(tableOf(t), report, [&](const RowAt& at, const auto& row) {
      ShownTexts shown(dictionary, at);
      collect(shown, row);
    });
  };
  return rule;
}

bool IsNpc(const NPCSetting& row, NPCIDType id) { return row.Id == static_cast<int>(id); }

void CollectNpc(ShownTexts& shown, const NPCSetting& r) {
  if (r.Abandon) return;  // hidden every day
  shown.Text("name", r.Name);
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

void CollectStartStory(ShownTexts& shown, const StartStorySetting& r) {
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

void CollectStudyEvent(ShownTexts& shown, const StudyEventsSetting& r) {
  shown.Text("name", r.Name);
  shown.Text("content", r.Content);
  // A cell that does not read is reported by the study-event rule.
  if (auto event = readers::ReadStudyEvent(r)) {
    for (const readers::StudyEventOption& option : event->options) {
      if (!event->continueOnly) shown.Text("choose", option.label);
      shown.Text("finishContent", option.finishContent);
    }
  }
}

void CollectTalk(ShownTexts& shown, const TalkToChildSetting& r) {
  if (readers::IsPocketMoneyRow(r)) {
    shown.Text("dialog1", r.Dialog1);
    shown.Text("dialog2", r.Dialog2);
  } else {
    shown.Text("topic", r.Topic);
    shown.Text("dialog2", r.Dialog2);
    shown.Text("choose1", r.Choose1);
    shown.Text("choose2", r.Choose2);
    shown.Text("finish1", r.Finish1);
    shown.Text("finish2", r.Finish2);
  }
  shown.Text("gender1BlackDialog", r.Gender1BlackDialog);
  shown.Text("gender2BlackDialog", r.Gender2BlackDialog);
}

}  // namespace

void RegisterTranslationRules(RuleSet& rules) {
  rules.Add(TranslationRule(
      "TbNewGuide", [](const Tables& t) -> auto& { return t.TbNewGuide(); },
      [](ShownTexts& s, const NewGuideSetting& r) { s.Bar("txt", r.Txt); }));
  rules.Add(TranslationRule(
      "TbTask", [](const Tables& t) -> auto& { return t.TbTask(); },
      [](ShownTexts& s, const TaskSetting& r) {
        if (r.XinShou) s.Text("des", r.Des);  // only the tutorial chain is shown
      }));
  rules.Add(TranslationRule(
      "TbUpgrade", [](const Tables& t) -> auto& { return t.TbUpgrade(); },
      [](ShownTexts& s, const UpgradeSetting& r) {
        if (r.Abandon) return;
        s.Text("name", r.Name);
        s.Text("des", r.Des);  // "[0]" is filled in after the lookup
      }));
  rules.Add(TranslationRule(
      "TbItem", [](const Tables& t) -> auto& { return t.TbItem(); },
      [](ShownTexts& s, const item::ItemSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
        s.Text("functionDes", r.FunctionDes);
      }));
  rules.Add(TranslationRule(
      "TbProperty", [](const Tables& t) -> auto& { return t.TbProperty(); },
      [](ShownTexts& s, const PropertySetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbBuff", [](const Tables& t) -> auto& { return t.TbBuff(); },
      [](ShownTexts& s, const BuffSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbTalent", [](const Tables& t) -> auto& { return t.TbTalent(); },
      [](ShownTexts& s, const TalentSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
        s.Text("functionDes", r.FunctionDes);
      }));
  rules.Add(TranslationRule(
      "TbWeather", [](const Tables& t) -> auto& { return t.TbWeather(); },
      [](ShownTexts& s, const WeatherSetting& r) {
        s.Text("name", r.Name);
        s.Text("record", r.Record);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbPlant", [](const Tables& t) -> auto& { return t.TbPlant(); },
      [](ShownTexts& s, const PlantSetting& r) { s.Text("name", r.Name); }));
  rules.Add(TranslationRule(
      "TbCaiPu", [](const Tables& t) -> auto& { return t.TbCaiPu(); },
      [](ShownTexts& s, const CaiPuSetting& r) { s.Text("name", r.Name); }));
  rules.Add(TranslationRule(
      "TbNPC", [](const Tables& t) -> auto& { return t.TbNPC(); }, CollectNpc));
  rules.Add(TranslationRule(
      "TbNPCStory", [](const Tables& t) -> auto& { return t.TbNPCStory(); },
      [](ShownTexts& s, const NPCStorySetting& r) { s.Script("content", r.Content); }));
  rules.Add(TranslationRule(
      "TbScene", [](const Tables& t) -> auto& { return t.TbScene(); },
      [](ShownTexts& s, const SceneSetting& r) { s.Text("name", r.Name); }));
  rules.Add(TranslationRule(
      "TbStartStory", [](const Tables& t) -> auto& { return t.TbStartStory(); }, CollectStartStory));
  rules.Add(TranslationRule(
      "TbEnemy", [](const Tables& t) -> auto& { return t.TbEnemy(); },
      [](ShownTexts& s, const EnemySetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbWeapon", [](const Tables& t) -> auto& { return t.TbWeapon(); },
      [](ShownTexts& s, const WeaponSetting& r) { s.Text("name", r.Name); }));
  rules.Add(TranslationRule(
      "TbActivity", [](const Tables& t) -> auto& { return t.TbActivity(); },
      [](ShownTexts& s, const ActivitySetting& r) {
        s.Text("name", r.Name);
        s.Text("content", r.Content);
        s.Text("pos", r.Pos);
      }));
  rules.Add(TranslationRule(
      "TbAccompany", [](const Tables& t) -> auto& { return t.TbAccompany(); },
      [](ShownTexts& s, const AccompanySetting& r) {
        s.Text("name", r.Name);
        s.Text("content", r.Content);
      }));
  rules.Add(TranslationRule(
      "TbFishingPos", [](const Tables& t) -> auto& { return t.TbFishingPos(); },
      [](ShownTexts& s, const FishingPosSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbBuilding", [](const Tables& t) -> auto& { return t.TbBuilding(); },
      [](ShownTexts& s, const BuildingSetting& r) {
        s.Text("name", r.Name);
        s.Bar("upgradeName", r.UpgradeName);
        s.Bar("upgradeDes", r.UpgradeDes);
      }));
  rules.Add(TranslationRule(
      "TbSmallGameLevel", [](const Tables& t) -> auto& { return t.TbSmallGameLevel(); },
      [](ShownTexts& s, const SmallGameLevelSetting& r) { s.Text("name", r.Name); }));
  rules.Add(TranslationRule(
      "TbLimitAD", [](const Tables& t) -> auto& { return t.TbLimitAD(); },
      [](ShownTexts& s, const LimitADSetting& r) {
        s.Text("label", r.Label);
        s.Text("name", r.Name);
      }));
  rules.Add(TranslationRule(
      "TbStudy", [](const Tables& t) -> auto& { return t.TbStudy(); },
      [](ShownTexts& s, const StudySetting& r) {
        s.Text("name", r.Name);
        s.Text("commentStr", r.CommentStr);
      }));
  rules.Add(TranslationRule(
      "TbStudyEvents", [](const Tables& t) -> auto& { return t.TbStudyEvents(); }, CollectStudyEvent));
  rules.Add(TranslationRule(
      "TbAfterExamDialog", [](const Tables& t) -> auto& { return t.TbAfterExamDialog(); },
      [](ShownTexts& s, const AfterExamDialogSetting& r) {
        s.Text("name", r.Name);
        s.Text("answer", r.Answer);
      }));
  rules.Add(TranslationRule(
      "TbTalkToChild", [](const Tables& t) -> auto& { return t.TbTalkToChild(); }, CollectTalk));
  rules.Add(TranslationRule(
      "TbSonTalent", [](const Tables& t) -> auto& { return t.TbSonTalent(); },
      [](ShownTexts& s, const SonTalentSetting& r) {
        s.Text("name", r.Name);
        s.Text("functionDes", r.FunctionDes);
      }));
  rules.Add(TranslationRule(
      "TbPeiXunJiGou", [](const Tables& t) -> auto& { return t.TbPeiXunJiGou(); },
      [](ShownTexts& s, const PeiXunJiGouSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
      }));
  rules.Add(TranslationRule(
      "TbResult", [](const Tables& t) -> auto& { return t.TbResult(); },
      [](ShownTexts& s, const ResultSetting& r) {
        s.Text("name", r.Name);
        s.Text("des", r.Des);
        s.Script("dialog", r.Dialog);
        s.Text("chooseStr", r.ChooseStr);
        s.Texts("poem", readers::ReadPoem(r));
      }));
  rules.Add(TranslationRule(
      "TbSonMail", [](const Tables& t) -> auto& { return t.TbSonMail(); },
      [](ShownTexts& s, const SonMailSetting& r) { s.Script("content", r.Content); }));
}

}  // namespace cfg::validate
