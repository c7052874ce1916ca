#pragma once
// The common body of the 41 table classes: rows in file order and by id.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/IdIndex.h"
#include "config/Json.h"

namespace cfg {

// Get or the indexer asked for an id that no row has.
class KeyNotFound : public std::out_of_range {
 public:
  KeyNotFound(const char* table, std::int32_t id)
      : std::out_of_range(std::string(table) + ": no row with id " + std::to_string(id)), id(id) {}
  std::int32_t id;
};

using Translator = std::function<std::string(const std::string& key, const std::string& text)>;

template <class Row>
class Table {
 public:
  using RowType = Row;

  // An empty table.
  explicit Table(const char* name) : name_(name) {}
  // Builds the rows from the root array. Throws RowError (with its row index) on a bad
  // row or a duplicate id.
  Table(const char* name, const JsonNode& root);

  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const IdIndex<Row>& DataMap() const { return map_; }
  const std::vector<const Row*>& DataList() const { return list_; }

  const Row& Get(std::int32_t key) const {
    const Row* row = map_.Find(key);
    if (!row) throw KeyNotFound(name_, key);
    return *row;
  }
  const Row& operator[](std::int32_t key) const { return Get(key); }
  const Row* GetOrDefault(std::int32_t key) const { return map_.Find(key); }

  // Rows link other tables by plain ids, so there is nothing to resolve or translate.
  void Resolve(const std::unordered_map<std::string, const void*>& /*tables*/) {}
  void TranslateText(const Translator& /*translator*/) {}

  const char* Name() const { return name_; }

 private:
  const char* name_;
  std::vector<Row> rows_;  // reserved at the row count when built, so the addresses stay
  std::vector<const Row*> list_;
  IdIndex<Row> map_;
};

}  // namespace cfg
