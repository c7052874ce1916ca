/*
 * Fills the tables with NPC, story, lesson, talent and gift rows, then reads and drives the dialog
 * screen the way a player would. Open comes first: it loads the rows, sets properties and forgets
 * what was recorded meanwhile. After that the readers look at the live panels on each call and
 * give an empty result when no dialog is open. The drivers press next, or tap the background when
 * no dialog is up, in loops with a fixed limit.
 */
#include "NpcWorld.h"

#include "core/LanguageUtil.h"
#include "engine/Text.h"

namespace world::testing {

using cfg::test::Row;
using cfg::test::Rows;

// The four arguments are written last, so they win over a cell of the same key in more.
std::string NpcRow(int id, const std::string& name, int type, int gender, std::map<std::string, std::string> more) {
  more["id"] = std::to_string(id);
  more["name"] = Q(name);
  more["type"] = std::to_string(type);
  more["gender"] = std::to_string(gender);
  return Row("TbNPC", more);
}

void NpcWorld::NpcTables() {
  std::vector<std::string> npcRows = {
      NpcRow(10046, "马修", 2, 1,
             {{"showRate", "80"},
              {"portrait", Q("img_duihua_10046")},
              {"ske", Q("npc_10046_SkeletonData")},
              {"param1", Q("0|5001|5002")},
              {"param2", Q("10|30|60")}}),
      NpcRow(10061, "玛丽亚", 2, 2,
             {{"showRate", "80"}, {"portrait", Q("img_duihua_10061")}, {"param1", Q("0")}, {"param2", Q("0")}}),
      NpcRow(10026, "王大妈", 2, 2, {{"showRate", "100"}, {"param1", Q("八卦一|八卦二")}, {"param2", Q("0")}}),
      NpcRow(10060, "傲天", 2, 1, {{"param1", Q("0")}, {"param2", Q("0")}}),
      NpcRow(10010, "增福寺", 0, 0, {{"param1", Q("25")}}),
      NpcRow(10027, "垃圾桶", 1, 0, {{"param5", Q("2|3")}, {"cost", Q("2|10001|3")}}),
      NpcRow(10072, "玫瑰夫人", 2, 2, {{"showRate", "70"}, {"abandon", "true"}, {"param1", Q("0")}}),
      NpcRow(10002, "杂货铺", 0, 0, {{"cost", Q("1|10001|100")}}),
      NpcRow(10034, "洗浴中心", 0, 0, {{"cost", Q("2|10001|2$1|10001|50")}, {"acquire", Q("2|10005|-3$1|180001|2|5")}}),
  };
  npcRows.insert(npcRows.end(), extraNpcRows.begin(), extraNpcRows.end());
  tables.files["tbnpc"] = Rows(npcRows);
  std::vector<std::string> stories;
  // Story ids run from 1 to 4. Each param1 points at the gift item of its stage: stage 10 gives
  // "20010|1", and item 20010 is added to the item table below.
  int id = 1;
  for (int stage : {10, 30, 60, 100})
    stories.push_back(Row("TbNPCStory", {{"id", std::to_string(id++)},
                                         {"npcId", "10046"},
                                         {"longStoryPeriod", std::to_string(stage)},
                                         {"param1", Q(std::to_string(20000 + stage) + "|1")}}));
  tables.files["tbnpcstory"] = Rows(stories);
  tables.files["tbstudy"] = Rows({Row("TbStudy", {{"id", "5001"}, {"name", Q("绘画")}, {"type", "4"}}),
                                  Row("TbStudy", {{"id", "5002"}, {"name", Q("钢琴")}, {"type", "4"}})});
  // The fixture's own talents stay. Dropping the closing bracket lets one more row follow a comma,
  // so the text has to end in "]" and already hold a row.
  std::string talents = tables.files["tbtalent"];
  talents.pop_back();
  tables.files["tbtalent"] = talents + "," + Row("TbTalent", {{"id", "10021"}, {"param1", Q("50")}}) + "]";
  std::string items = tables.files["item_tbitem"];
  items.pop_back();
  for (int stage : {10, 30, 60, 100})
    items += "," + Row("TbItem", {{"id", std::to_string(20000 + stage)},
                                  {"name", Q("礼物" + std::to_string(stage))},
                                  {"type", "2"},
                                  {"icon", Q("gift_" + std::to_string(stage))}});
  items += "," + Row("TbItem", {{"id", "180001"}, {"name", Q("蚯蚓")}, {"type", "2"}, {"overLay", Q("1")}});
  tables.files["item_tbitem"] = items + "]";
}

// The rows must be in place before Load. Clearing comes last so that draws and sightings from the
// setup don't count in a test.
void NpcWorld::Open() {
  NpcTables();
  Load();
  SetPro(10001, 30, 60);
  SetPro(10005, 50, 100);
  ClearSeen();
  random->asked.clear();
}

std::string NpcWorld::Text() const { return Dialog() ? Dialog()->txt->GetText() : std::string(); }

std::string NpcWorld::Name() const {
  DialogPanel* d = Dialog();
  if (!d || !d->trans_name->gameObject().ActiveInHierarchy()) return "";
  return d->txt_name->GetText();
}

std::string NpcWorld::FrameSprite() const { return Dialog() ? Dialog()->duiHuaKuangBg->SpritePath() : std::string(); }

// The views belong to the panel. While the choice area is hidden the result is empty, whatever the
// panel's list holds.
std::vector<ChooseBtnView*> NpcWorld::Choices() const {
  std::vector<ChooseBtnView*> out;
  if (DialogPanel* d = Dialog())
    if (d->trans_choose->gameObject().ActiveInHierarchy()) out = d->chooseBtnViewList;
  return out;
}

std::vector<std::string> NpcWorld::Draws() const {
  std::vector<std::string> out;
  for (auto [low, high] : random->asked) out.push_back(std::to_string(low) + "-" + std::to_string(high));
  return out;
}

std::vector<std::string> NpcWorld::Labels() const {
  std::vector<std::string> out;
  for (ChooseBtnView* b : Choices()) out.push_back(b->txt->GetText());
  return out;
}

// The limit of 40 keeps a dialog that never reaches its choices from hanging the test. The loop
// then ends silently, so callers check Choices themselves.
void NpcWorld::ToChoices() {
  for (int i = 0; i < 40 && Choices().empty(); ++i) {
    if (Dialog())
      Next();
    else if (Bg() && !Bg()->closed)
      Bg()->btn_next->Click();
    else
      return;
  }
}

// Unlike ToChoices this doesn't stop when choices show; it goes on until neither a dialog nor an
// unclosed background is left, or 80 steps are used up.
void NpcWorld::PlayOut() {
  for (int i = 0; i < 80; ++i) {
    if (Dialog())
      Next();
    else if (Bg() && !Bg()->closed)
      Bg()->btn_next->Click();
    else
      return;
  }
}

// A failed ASSERT_LT leaves this function but not the calling test, which goes on without a choice
// made.
void NpcWorld::Choose(size_t i) {
  ToChoices();
  ASSERT_LT(i, Choices().size());
  Choices()[i]->btn->Click();
}

// The NPC needs a record, as it is dereferenced unchecked.
DialogData NpcWorld::Line(int32_t npcId, const std::string& text) {
  auto npc = Npc(npcId);
  return DialogData(npc->dialogP, text, npc->dialogP);
}

DialogData NpcWorld::MyLine(const std::string& text) {
  auto me = state::Make<state::DialogP>();
  me->isMe = true;
  return DialogData(me, text, me);
}

}  // namespace world::testing
