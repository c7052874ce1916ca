#pragma once
// The registry of the data tables (config/TableList.h), built once from the table files in a
// fixed order.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/FieldInfo.h"
#include "config/Json.h"
#include "config/LoadError.h"
#include "config/Table.h"
#include "config/TableClasses.h"
#include "config/TableList.h"

namespace cfg {

// One table of the registry, in load order.
struct TableInfo {
  const char* property;          // "TbItem"
  const char* fileName;          // "item_tbitem"
  const char* registrationName;  // "item.TbItem"
  const char* rowClass;          // "item.ItemSetting"
  std::span<const FieldInfo> fields;
};

class Tables {
 public:
#define CFG_TABLE_ONE(NS, TB, ROW, FILE, REG) +1
  static constexpr std::size_t kCount = 0 CFG_TABLES(CFG_TABLE_ONE);
#undef CFG_TABLE_ONE
  // The tables in load order.
  static std::span<const TableInfo> Infos();

  // Returns the JSON root of one table file, given its file name; throws TableLoadError.
  using Loader = std::function<JsonNode(const std::string& fileName)>;

  // Loads every table in load order, then runs the resolve pass. The first failure
  // (TableLoadError naming the file and row) ends the construction: later files are
  // never requested.
  explicit Tables(const Loader& loader);

  // For the content validator: loads each table on its own. A table whose file fails stays
  // empty, its error goes to `errors`, and the next table is still loaded.
  static std::unique_ptr<Tables> LoadEach(const Loader& loader, std::vector<LoadError>& errors);

  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;
  ~Tables();

  // Whether the table at load-order index `index` was read (always true after the
  // strict constructor).
  bool Loaded(std::size_t index) const { return loaded_[index]; }
  bool Loaded(const std::string& property) const;

  // Calls each table's TranslateText in load order; no row translates anything.
  void TranslateText(const Translator& translator);

#define CFG_TABLE_GETTER(NS, TB, ROW, FILE, REG) \
  const ::NS::TB& TB() const { return *TB##_; }
  CFG_TABLES(CFG_TABLE_GETTER)
#undef CFG_TABLE_GETTER

 private:
  Tables();
  void LoadAll(const Loader& loader, std::vector<LoadError>* errors);

#define CFG_TABLE_MEMBER(NS, TB, ROW, FILE, REG) std::unique_ptr<::NS::TB> TB##_;
  CFG_TABLES(CFG_TABLE_MEMBER)
#undef CFG_TABLE_MEMBER
  bool loaded_[kCount] = {};
};

}  // namespace cfg
