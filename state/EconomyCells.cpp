/*
 * Turns raw table cells into numbers and remembers which damaged rows were already logged. The set
 * of reports is shared by the whole process, so adding to it and clearing it both happen under
 * seenMutex.
 */
#include "state/EconomyCells.h"
#include "core/InstanceRegistry.h"

#include <mutex>
#include <set>
#include <tuple>

#include "core/CommonUtil.h"
#include "engine/Log.h"

namespace state::cells {

float Number(std::string_view cell) { return core::CommonUtil::ToFloat(cell); }

int64_t Integer(std::string_view cell) { return core::CommonUtil::ToInt64(cell); }

// For the cell "5|7", index 1 gives 7 and index 2 gives 0.
float NumberAt(std::string_view cell, std::size_t index) {
  auto parts = core::CommonUtil::Split(cell, '|');
  return index < parts.size() ? core::CommonUtil::ToFloat(parts[index]) : 0.0f;
}

namespace {
std::mutex seenMutex;
std::set<std::tuple<std::string, int32_t, std::string>>& Seen() {
  static std::set<std::tuple<std::string, int32_t, std::string>> seen = [] {
    core::InstanceRegistry::Add("cells.ReportBadRowOnce", [] {
      std::lock_guard lock(seenMutex);
      Seen().clear();
    });
    return std::set<std::tuple<std::string, int32_t, std::string>>{};
  }();
  return seen;
}
}  // namespace

void ReportBadRowOnce(const char* table, int32_t rowId, const std::string& what) {
  // Fetched before locking, so the first call's registration runs without seenMutex held.
  auto& seen = Seen();
  std::lock_guard lock(seenMutex);
  if (!seen.emplace(table, rowId, what).second) return;
  engine::log::Error("{} row {}: {}", table, rowId, what);
}

}  // namespace state::cells
