/*
 * Loads the game's configuration and answers lookups over it. LoadTableData builds the tables
 * through a TableFileReader, then parses the story graphs, then fills the language dictionary, all
 * in locals that move into the static members once everything has succeeded. Table and graph
 * failures travel as TableLoadError and leave as a returned LoadError. The row lookups go through
 * Loaded(), so they need a finished load; the rows they point to belong to the shared registry and
 * live until Reset.
 */
#include "config/DataTable.h"
#include "core/InstanceRegistry.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "config/TableFileReader.h"
#include "core/RandomManager.h"
#include "engine/Log.h"

namespace cfg {

namespace {

using Clock = std::chrono::steady_clock;

double LoadSecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

[[noreturn]] void FailFile(const std::string& file, std::string message) {
  LoadError error;
  error.file = file;
  error.message = std::move(message);
  throw TableLoadError(std::move(error));
}

// Adds the reader's steps to `out`; row building is what the registry took beyond the reader's
// calls.
void AddStats(LoadStats* out, const TableFileReader& reader, double total) {
  if (out == nullptr) return;
  const LoadStats& steps = reader.Stats();
  out->read += steps.read;
  out->base64 += steps.base64;
  out->des += steps.des;
  out->parse += steps.parse;
  out->wait += steps.wait;
  // With a total of 2.0 s and 1.5 s spent in the reader's calls, rows grows by 0.5 s. The floor of
  // 0 keeps the sum from shrinking.
  out->rows += std::max(0.0, total - reader.CallerSeconds());
  out->files += steps.files;
  out->fileBytes += steps.fileBytes;
  out->jsonBytes += steps.jsonBytes;
  out->workers = steps.workers;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Empty or only white space, Unicode spaces such as U+3000 included.
bool BlankName(const std::string& text) {
  // Decodes UTF-8 by hand, one character a round, and stops at the first that is no space. U+3000
  // is the bytes E3 80 80: the lead byte leaves 3, and two shifts by 6 make 0x3000.
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    unsigned code = 0;
    std::size_t length = 1;
    if (c < 0x80)
      code = c;
    else if ((c >> 5) == 0x6) {
      code = c & 0x1F;
      length = 2;
    } else if ((c >> 4) == 0xE) {
      code = c & 0x0F;
      length = 3;
    } else if ((c >> 3) == 0x1E) {
      code = c & 0x07;
      length = 4;
    } else
      return false;
    // A character cut off by the end counts as text; without this test the loop below would read
    // past the string.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    bool space = (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
                 (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
                 code == 0x205F || code == 0x3000;
    if (!space) return false;
    i += length;
  }
  return true;
}

}  // namespace

RandomNext GameRandom() {
  return [](int min, int max) { return core::RandomManager::Next(min, max); };
}

std::optional<LoadError> DataTable::LoadTableData(const LoadOptions& options) {
  core::InstanceRegistry::Add("DataTable", &DataTable::Reset);
  // A second load is refused rather than replacing the rows, since callers may still hold pointers
  // into them.
  if (table) {
    LoadError error;
    error.message = "the tables are already loaded";
    engine::log::Error("Table load failed: {}", error.ToString());
    return error;
  }
  TableFileReader reader(options);
  Tables::Loader loader = reader.AsLoader();

  try {
    auto start = Clock::now();
    std::unique_ptr<const Tables> tables;
    // The inner try serves the statistics: a failed table load still reports the time and bytes it
    // used, then the same exception goes on to the outer handler.
    try {
      std::vector<std::string> files;
      for (const TableInfo& info : Tables::Infos()) files.emplace_back(info.fileName);
      reader.ReadAhead(files);
      tables = std::make_unique<const Tables>(loader);
    } catch (...) {
      AddStats(options.stats, reader, LoadSecondsSince(start));
      throw;
    }
    AddStats(options.stats, reader, LoadSecondsSince(start));

    // Story graphs, sorted by path so that the first graph of an NPC is always the same.
    std::map<int, std::shared_ptr<const NewNodeGraph>> graphs;
    std::vector<AssetText> assets =
        options.sources.graphAssets ? options.sources.graphAssets() : std::vector<AssetText>{};
    std::sort(assets.begin(), assets.end(), [](const AssetText& a, const AssetText& b) { return a.path < b.path; });
    for (const AssetText& asset : assets) {
      if (Blank(asset.text)) FailFile(asset.path, "the file is empty");
      std::shared_ptr<const NewNodeGraph> graph = NewNodeGraph::Parse(asset.path, asset.text);
      graphs.emplace(graph->npcId, std::move(graph));  // keeps the first of an NPC id
    }

    // These views point into rows owned by the registry. Moving the unique_ptr below hands that
    // object over without relocating it, so the views stay valid.
    TextDictionary language;
    language.Reserve(tables->TbLanguage().DataList().size());
    for (const LanguageSetting* row : tables->TbLanguage().DataList()) language.Add(row->Cn, row->En);

    // Publishing comes last: a throw above leaves all three members untouched, and a null table
    // keeps meaning that nothing is loaded.
    table = std::move(tables);
    nodeDic = std::move(graphs);
    languageDic = std::move(language);
    engine::log::Info("Loaded {} tables and {} story graphs", Tables::kCount, nodeDic.size());
    return std::nullopt;
  } catch (const TableLoadError& e) {
    engine::log::Error("Table load failed: {}", e.error.ToString());
    return e.error;
  }
}

void DataTable::Reset() {
  // The dictionary goes before the table because its views point into the table's rows. Row
  // pointers handed out by earlier lookups end here too.
  languageDic.clear();
  table.reset();
  nodeDic.clear();
}

const Tables& DataTable::Loaded() {
  // Turns a lookup made before the load into a clear exception instead of a null dereference.
  if (!table) throw std::logic_error("the configuration tables are not loaded");
  return *table;
}

const item::ItemSetting& DataTable::FindItemSetting(int id) { return Loaded().TbItem().Get(id); }

std::vector<const item::ItemSetting*> DataTable::FindRarityTypeItemSetting(ItemType type, int rarity) {
  std::vector<const item::ItemSetting*> out;
  for (const auto* row : Loaded().TbItem().DataList()) {
    if (row->Type == type && (rarity == 0 || static_cast<int>(row->Rarity) == rarity)) out.push_back(row);
  }
  return out;
}

std::vector<const item::ItemSetting*> DataTable::FindRarityTypeItemSetting(ItemType type, ItemSmallType smallType,
                                                                           int rarity) {
  std::vector<const item::ItemSetting*> out;
  const int small = static_cast<int>(smallType);
  for (const auto* row : Loaded().TbItem().DataList()) {
    if (row->Type == type && (rarity == 0 || static_cast<int>(row->Rarity) == rarity) &&
        (small == 0 || row->SmallType == small)) {
      out.push_back(row);
    }
  }
  return out;
}

const item::ItemSetting* DataTable::RdmGetTypeItem(ItemType type, int rarity, const RandomNext& next) {
  std::vector<const item::ItemSetting*> pool;
  for (const auto* row : Loaded().TbItem().DataList()) {
    if (row->Type == type && static_cast<int>(row->Rarity) == rarity) pool.push_back(row);
  }
  // Tested before the draw: an empty pool uses up no random number, and std::clamp below must not
  // get the bounds 0 and -1.
  if (pool.empty()) return nullptr;
  // The upper bound is exclusive, so a pool of 3 is drawn with next(0, 3), giving 0 to 2. The
  // clamp covers a caller's own generator: a 3 from it would become 2, the last index.
  int index = next(0, static_cast<int>(pool.size()));
  return pool[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(pool.size()) - 1))];
}

const item::ItemSetting* DataTable::FindSmallGameEquip(Rarity rarity) {
  for (const auto* row : Loaded().TbItem().DataList()) {
    if (row->Type == ItemType::SmallGameItem && row->SmallType == 3 && row->Rarity == rarity) return row;
  }
  return nullptr;
}

bool DataTable::IsScreening(const std::string& str) {
  // A plain substring search, so a screening text inside a longer word counts as well.
  for (const auto* row : Loaded().TbScreening().DataList()) {
    if (str.find(row->ScreeningStr) != std::string::npos) return true;
  }
  return false;
}

std::vector<const BuffSetting*> DataTable::FindIllBuffList() {
  std::vector<const BuffSetting*> out;
  for (const auto* row : Loaded().TbBuff().DataList()) {
    if (row->JiBing) out.push_back(row);
  }
  return out;
}

std::vector<const TaskSetting*> DataTable::FindTypeTaskSettingList(TaskType type) {
  std::vector<const TaskSetting*> out;
  for (const auto* row : Loaded().TbTask().DataList()) {
    if (row->Type == static_cast<int>(type)) out.push_back(row);
  }
  return out;
}

std::string DataTable::FindLanguage(const std::string& cnStr, bool chinese) {
  if (chinese) return cnStr;
  // This does not go through Loaded(): with an empty dictionary, as before the load, the text
  // comes back unchanged and nothing throws.
  const std::string_view* en = languageDic.Find(cnStr);
  return en ? std::string(*en) : cnStr;
}

std::string DataTable::rdmName(Gender gender, const RandomNext& next) {
  std::vector<const std::string*> family;
  std::vector<const std::string*> male;
  std::vector<const std::string*> female;
  for (const auto* row : Loaded().TbRdmName().DataList()) {
    // Each column feeds its own pool, so a row may fill one and leave the others blank. The pools
    // point at the rows' strings; only the picked name is copied.
    if (!BlankName(row->FamilyName)) family.push_back(&row->FamilyName);
    if (!BlankName(row->Male)) male.push_back(&row->Male);
    if (!BlankName(row->Female)) female.push_back(&row->Female);
  }
  auto pick = [&next](const std::vector<const std::string*>& pool, const char* what) -> std::string {
    if (pool.empty()) {
      engine::log::Warn("TbRdmName has no {} names", what);
      return {};
    }
    int index = next(0, static_cast<int>(pool.size()));
    return *pool[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(pool.size()) - 1))];
  };
  // The family name is drawn before the given name. Swapping the two draws would change the names
  // that a seeded generator yields.
  std::string name = pick(family, "family");
  if (gender == Gender::Male)
    name += pick(male, "male");
  else if (gender == Gender::Female)
    name += pick(female, "female");
  return name;
}

std::vector<const SonMailSetting*> DataTable::FindSonMailSettingListByResult(int resultId) {
  std::vector<const SonMailSetting*> out;
  for (const auto* row : Loaded().TbSonMail().DataList()) {
    if (row->ResultId == resultId) out.push_back(row);
  }
  return out;
}

std::vector<const ActivitySetting*> DataTable::FindActivityListByType(ActivityType type) {
  std::vector<const ActivitySetting*> out;
  for (const auto* row : Loaded().TbActivity().DataList()) {
    if (row->Type == static_cast<int>(type)) out.push_back(row);
  }
  return out;
}

const NPCStorySetting* DataTable::FindLongStorySetting(int npcSettingId, int haoGan) {
  for (const auto* row : Loaded().TbNPCStory().DataList()) {
    // The stage must match exactly and is no threshold: with rows for 2 and 4, haoGan 3 gives
    // null.
    if (row->NpcId == npcSettingId && row->LongStoryPeriod == haoGan) return row;
  }
  return nullptr;
}

bool DataTable::CheckIfHaveLongStory(int npcId) {
  for (const auto* row : Loaded().TbNPCStory().DataList()) {
    // A row whose period is 0 does not count here, though FindLongStorySetting would return it for
    // haoGan 0.
    if (row->NpcId == npcId && row->LongStoryPeriod > 0) return true;
  }
  return false;
}

}  // namespace cfg
