#pragma once
// The loaded configuration: the table registry, the language dictionary and the story
// graphs by NPC id, filled once at start-up by LoadTableData; and the lookups over them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/DataSources.h"
#include "config/LoadError.h"
#include "config/LoadOptions.h"
#include "config/LoadStats.h"
#include "config/TableCipher.h"
#include "config/Tables.h"
#include "config/TextDictionary.h"
#include "config/enums/ActivityType.h"
#include "config/enums/Gender.h"
#include "config/enums/ItemSmallType.h"
#include "config/enums/ItemType.h"
#include "config/enums/Rarity.h"
#include "config/enums/TaskType.h"
#include "config/graph/NewNodeGraph.h"

namespace cfg {

// Random integer r with min <= r < max (min when min >= max).
using RandomNext = std::function<int(int min, int max)>;
// core::RandomManager::Next.
RandomNext GameRandom();

class DataTable {
 public:
  // The registry; null until every table has loaded, then never replaced.
  static inline std::unique_ptr<const Tables> table;
  // Chinese text to English text from TbLanguage; the first row of a text wins. Both are views of
  // the rows of `table`, cleared with it.
  static inline TextDictionary languageDic;
  // NPC id to its story graph; of two graphs of one NPC the first by asset path wins.
  static inline std::map<int, std::shared_ptr<const NewNodeGraph>> nodeDic;

  // Loads the 41 tables in load order, then the story graphs, then the language
  // dictionary. The files are read in load order and, with the options' worker threads,
  // deciphered on them while this thread parses the files and builds the rows in load order.
  // The first failure in load order (a missing or empty file, one that does not decipher,
  // unreadable JSON, a root that is not an array, a bad row, a duplicate id, a broken
  // graph) ends the load: no file after a missing one is read, no table after the failure is
  // built, and table, languageDic and nodeDic stay as they were (unset and empty). The
  // failure is logged and returned.
  static std::optional<LoadError> LoadTableData(const LoadOptions& options);

  // Back to the state before loading (tests).
  static void Reset();

  // --- Lookups (all scan in file order and return the shared rows) ---

  // TbItem.Get(id): throws KeyNotFound for an unknown id.
  static const item::ItemSetting& FindItemSetting(int id);
  // Items of the type, and of the rarity unless it is 0.
  static std::vector<const item::ItemSetting*> FindRarityTypeItemSetting(ItemType type, int rarity);
  // As above, and of the small type unless it is 0.
  static std::vector<const item::ItemSetting*> FindRarityTypeItemSetting(ItemType type, ItemSmallType smallType,
                                                                         int rarity);
  // A random item of exactly this type and rarity (0 is no wildcard); null when there is none.
  static const item::ItemSetting* RdmGetTypeItem(ItemType type, int rarity, const RandomNext& next = GameRandom());
  // The first small-game equipment (type SmallGameItem, small type 3) of the rarity, or null.
  static const item::ItemSetting* FindSmallGameEquip(Rarity rarity);
  // True when the text contains any screening text (ordinal, case-sensitive).
  static bool IsScreening(const std::string& str);
  static std::vector<const BuffSetting*> FindIllBuffList();
  static std::vector<const TaskSetting*> FindTypeTaskSettingList(TaskType type);
  // The English text of a Chinese text while the language is not Chinese; the text itself
  // when the language is Chinese or the dictionary has no entry.
  static std::string FindLanguage(const std::string& cnStr, bool chinese);
  // A family name followed by a given name of the gender (none for other genders). A pool
  // without names contributes nothing, so an empty table gives an empty text.
  static std::string rdmName(Gender gender, const RandomNext& next = GameRandom());
  static std::vector<const SonMailSetting*> FindSonMailSettingListByResult(int resultId);
  static std::vector<const ActivitySetting*> FindActivityListByType(ActivityType type);
  // The long-story row of the NPC (its setting id) for the affection stage, or null.
  static const NPCStorySetting* FindLongStorySetting(int npcSettingId, int haoGan);
  static bool CheckIfHaveLongStory(int npcId);

 private:
  static const Tables& Loaded();
};

}  // namespace cfg
