/*
 * Expands the table list into compile-time checks and into the load that fills the registry. Both
 * ways of loading go through LoadAll, which builds the tables one by one and afterwards resolves
 * the references between them; a null error list makes it strict, a given one makes it collect
 * errors and go on. LoadTable sits between the loader and the table classes, so that failures of
 * the file and of a row both arrive as TableLoadError. The info array, loaded_ and the load steps
 * share one index, the position in the list.
 */
#include "config/Tables.h"

#include <simdjson.h>

#include <cstring>
#include <unordered_map>

#include "config/DataSources.h"
#include "config/RowError.h"
#include "config/TableClasses.h"

namespace cfg {

// Built in config/TableBuild1.cpp to 3.
#define CFG_TABLE_INSTANCE(NS, TB, ROW, FILE, REG) extern template class Table<::NS::ROW>;
// These declarations stop the templates from being instantiated implicitly here. Each row class
// needs its explicit instantiation in one of the build files, or linking fails.
CFG_TABLES(CFG_TABLE_INSTANCE)
#undef CFG_TABLE_INSTANCE

namespace {

#define CFG_TABLE_INFO(NS, TB, ROW, FILE, REG) \
  TableInfo{#TB, FILE, REG, ::NS::ROW::kClassName, std::span<const FieldInfo>(::NS::ROW::kFields)},
constexpr TableInfo kInfos[] = {CFG_TABLES(CFG_TABLE_INFO)};
#undef CFG_TABLE_INFO
// Loaded(property) uses a position in kInfos as an index into loaded_, which has kCount elements,
// so the two sizes must agree.
static_assert(std::size(kInfos) == Tables::kCount);

// A table's file name is its registration name in lower case with '.' as '_'.
constexpr bool IsFileNameOf(const char* file, const char* registration) {
  // Maps each registration character and compares it with the file name: for "item.TbItem" the '.'
  // becomes '_' and 'T' becomes 't', which matches "item_tbitem".
  for (;; ++file, ++registration) {
    char c = *registration;
    if (c == '.') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (*file != c) return false;
    // The terminator was compared just above as well, so a file name that is longer or shorter
    // than the registration name fails.
    if (c == '\0') return true;
  }
}
#define CFG_TABLE_FILE_CHECK(NS, TB, ROW, FILE, REG) \
  static_assert(IsFileNameOf(FILE, REG), #TB ": the file name must be the registration name in lower case");
CFG_TABLES(CFG_TABLE_FILE_CHECK)
#undef CFG_TABLE_FILE_CHECK

constexpr bool SameText(const char* a, const char* b) {
  // A constexpr comparison, usable inside static_assert. It stops at the first difference or at
  // the end of `a`.
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  // Equal here only if both texts ended together: "TbNPC" against "TbNPCStory" stops at '\0'
  // against 'S' and gives false.
  return *a == *b;
}

// Every Ref and OptRef of a field list names a table of the list.
constexpr bool TargetsAreTables(std::span<const FieldInfo> fields) {
  for (const FieldInfo& field : fields) {
    if (field.use != FieldUse::Reference) continue;
    bool found = false;
    // A reference target is written as the table class name, such as "TbItem", and not as the
    // registration name "item.TbItem".
    for (const TableInfo& info : kInfos) found = found || SameText(info.property, field.target);
    if (!found) return false;
  }
  return true;
}
#define CFG_TABLE_TARGET_CHECK(NS, TB, ROW, FILE, REG) \
  static_assert(TargetsAreTables(::NS::ROW::kFields), #ROW ": a Ref names a table that TableList.h does not list");
CFG_TABLES(CFG_TABLE_TARGET_CHECK)
#undef CFG_TABLE_TARGET_CHECK

// Builds one table from its file, turning a row error into a load error that names the file.
template <class T>
std::unique_ptr<T> LoadTable(const Tables::Loader& loader, const char* fileName) {
  // Outside the try, so a TableLoadError from the loader passes through as it is. With
  // TableFileReader the root is valid only until the next call, so the table has to be built from
  // it before another file is requested.
  JsonNode root = loader(fileName);
  try {
    return std::make_unique<T>(root);
  } catch (const RowError& e) {
    // The row error knows the row and field but not the file, which is added here.
    LoadError error;
    error.file = TableFilePath(fileName);
    error.row = e.row;
    error.rowId = e.rowId;
    error.hasRowId = e.hasRowId;
    error.field = e.field;
    error.message = e.message;
    throw TableLoadError(std::move(error));
  }
}

}  // namespace

std::span<const TableInfo> Tables::Infos() { return kInfos; }

Tables::Tables() = default;
Tables::~Tables() = default;

// Without an error list the first TableLoadError leaves the constructor, and the tables built so
// far are destroyed with the members.
Tables::Tables(const Loader& loader) { LoadAll(loader, nullptr); }

std::unique_ptr<Tables> Tables::LoadEach(const Loader& loader, std::vector<LoadError>& errors) {
  // The default constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<Tables> tables(new Tables());
  tables->LoadAll(loader, &errors);
  return tables;
}

void Tables::LoadAll(const Loader& loader, std::vector<LoadError>* errors) {
  std::unordered_map<std::string, const void*> byName;
  std::size_t index = 0;
// When errors are collected, a failed table is replaced by an empty one, so its getter has an
// object to dereference and byName gets a non-null pointer, while its loaded_ entry stays false.
// Only TableLoadError is collected; another exception ends the load in both modes. `index` goes up
// after a failure too, which keeps loaded_ in step with kInfos.
#define CFG_TABLE_LOAD(NS, TB, ROW, FILE, REG) \
  try {                                        \
    TB##_ = LoadTable<::NS::TB>(loader, FILE); \
    loaded_[index] = true;                     \
  } catch (const TableLoadError& e) {          \
    if (errors == nullptr) throw;              \
    errors->push_back(e.error);                \
    TB##_ = std::make_unique<::NS::TB>();      \
  }                                            \
  byName[REG] = TB##_.get();                   \
  ++index;
  // All tables must be built before the first Resolve, because a table may refer to one that comes
  // later in the list.
  CFG_TABLES(CFG_TABLE_LOAD)
#undef CFG_TABLE_LOAD

  // Resolve pass, in load order.
#define CFG_TABLE_RESOLVE(NS, TB, ROW, FILE, REG) TB##_->Resolve(byName);
  CFG_TABLES(CFG_TABLE_RESOLVE)
#undef CFG_TABLE_RESOLVE
}

// Takes the table class name, such as "TbItem". An unknown name gives false, just as a table that
// failed to load does.
bool Tables::Loaded(const std::string& property) const {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (property == kInfos[i].property) return loaded_[i];
  }
  return false;
}

// Tables that failed to load take part as well: they are empty objects, not null pointers.
void Tables::TranslateText(const Translator& translator) {
#define CFG_TABLE_TRANSLATE(NS, TB, ROW, FILE, REG) TB##_->TranslateText(translator);
  CFG_TABLES(CFG_TABLE_TRANSLATE)
#undef CFG_TABLE_TRANSLATE
}

}  // namespace cfg
