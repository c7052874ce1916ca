// Rows that name a row of another table by a plain integer id.
#include <charconv>

#include "config/validate/RuleSet.h"

namespace cfg::validate {

namespace {

std::optional<int> Always(int id) { return id; }
std::optional<int> Positive(int id) { return id > 0 ? std::optional<int>(id) : std::nullopt; }
std::optional<int> NonZero(int id) { return id != 0 ? std::optional<int>(id) : std::nullopt; }

#define CFG_TABLE_OF(TB) [](const Tables& t) { return &t.TB(); }

}  // namespace

void RegisterReferenceRules(RuleSet& rules) {
  rules.Add(ReferenceRule<ShopSetting>("TbShop", "id", "TbItem", CFG_TABLE_OF(TbShop), CFG_TABLE_OF(TbItem),
                                       [](const ShopSetting& r) { return Always(r.Id); }));
  rules.Add(ReferenceRule<PlantSetting>("TbPlant", "id", "TbItem", CFG_TABLE_OF(TbPlant), CFG_TABLE_OF(TbItem),
                                        [](const PlantSetting& r) { return Always(r.Id); }));
  // 160042 is bare hands, which need not be an item.
  rules.Add(ReferenceRule<WeaponSetting>(
      "TbWeapon", "id", "TbItem", CFG_TABLE_OF(TbWeapon), CFG_TABLE_OF(TbItem),
      [](const WeaponSetting& r) { return r.Id == 160042 ? std::nullopt : Always(r.Id); }));
  rules.Add(ReferenceRule<TaoQuanSetting>("TbTaoQuan", "id", "TbItem", CFG_TABLE_OF(TbTaoQuan), CFG_TABLE_OF(TbItem),
                                          [](const TaoQuanSetting& r) { return Always(r.Id); }));
  rules.Add(ReferenceRule<PeiXunJiGouSetting>("TbPeiXunJiGou", "id", "TbStudy", CFG_TABLE_OF(TbPeiXunJiGou),
                                              CFG_TABLE_OF(TbStudy),
                                              [](const PeiXunJiGouSetting& r) { return Always(r.Id); }));
  rules.Add(ReferenceRule<NPCStorySetting>("TbNPCStory", "npcId", "TbNPC", CFG_TABLE_OF(TbNPCStory),
                                           CFG_TABLE_OF(TbNPC),
                                           [](const NPCStorySetting& r) { return Always(r.NpcId); }));
  rules.Add(ReferenceRule<BaoXiangSetting>("TbBaoXiang", "baoXiangType", "TbNPC", CFG_TABLE_OF(TbBaoXiang),
                                           CFG_TABLE_OF(TbNPC),
                                           [](const BaoXiangSetting& r) { return Always(r.BaoXiangType); }));
  rules.Add(ReferenceRule<BaoXiangSetting>("TbBaoXiang", "itemId", "TbItem", CFG_TABLE_OF(TbBaoXiang),
                                           CFG_TABLE_OF(TbItem),
                                           [](const BaoXiangSetting& r) { return Always(r.ItemId); }));
  rules.Add(ReferenceRule<TaskSetting>(
      "TbTask", "accomplishAppearActivityNextDay", "TbActivity", CFG_TABLE_OF(TbTask), CFG_TABLE_OF(TbActivity),
      [](const TaskSetting& r) { return Positive(r.AccomplishAppearActivityNextDay); }));
  rules.Add(ReferenceRule<TaskSetting>("TbTask", "accomplishNPCAppear", "TbNPC", CFG_TABLE_OF(TbTask),
                                       CFG_TABLE_OF(TbNPC),
                                       [](const TaskSetting& r) { return Positive(r.AccomplishNPCAppear); }));
  rules.Add(ReferenceRule<SonMailSetting>("TbSonMail", "resultId", "TbResult", CFG_TABLE_OF(TbSonMail),
                                          CFG_TABLE_OF(TbResult),
                                          [](const SonMailSetting& r) { return Always(r.ResultId); }));
  rules.Add(ReferenceRule<CaiPuSetting>("TbCaiPu", "buff", "TbBuff", CFG_TABLE_OF(TbCaiPu), CFG_TABLE_OF(TbBuff),
                                        [](const CaiPuSetting& r) { return Positive(r.Buff); }));
  rules.Add(ReferenceRule<PropertySetting>("TbProperty", "talentPro", "TbProperty", CFG_TABLE_OF(TbProperty),
                                           CFG_TABLE_OF(TbProperty),
                                           [](const PropertySetting& r) { return NonZero(r.TalentPro); }));
  rules.Add(ReferenceRule<NPCSetting>("TbNPC", "belongScene", "TbScene", CFG_TABLE_OF(TbNPC), CFG_TABLE_OF(TbScene),
                                      [](const NPCSetting& r) { return Positive(r.BelongScene); }));

  // A shop row's NPC is an id written as text; blank marks the general store.
  rules.Add(
      {"TbShop", "npcid names a row of TbNPC", {"TbShop", "TbNPC"}, [](const Tables& t, ValidationReport& report) {
         int index = 0;
         for (const ShopSetting* row : t.TbShop().DataList()) {
           const std::string& text = row->Npcid;
           if (text.find_first_not_of(" \t") != std::string::npos) {
             int id = 0;
             auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
             if (error != std::errc() || end != text.data() + text.size()) {
               report.Add("TbShop", index, row->Id, "npcid", "\"" + text + "\" is not an NPC id");
             } else if (t.TbNPC().GetOrDefault(id) == nullptr) {
               report.Add("TbShop", index, row->Id, "npcid",
                          "names TbNPC id " + std::to_string(id) + ", which does not exist");
             }
           }
           ++index;
         }
       }});
}

#undef CFG_TABLE_OF

}  // namespace cfg::validate
