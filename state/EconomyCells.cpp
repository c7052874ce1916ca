#include "state/EconomyCells.h"

#include <mutex>
#include <set>
#include <tuple>

#include "core/CommonUtil.h"
#include "engine/Log.h"

namespace state::cells {

std::vector<ProAmount> ProAmountList(std::string_view cell, const char* table, int32_t rowId) {
  std::vector<ProAmount> out;
  if (Blank(cell)) return out;
  for (const auto& group : core::CommonUtil::SplitCfg2DepthLong(cell)) {
    if (group.size() < 2) {
      ReportBadRowOnce(table, rowId, "an effect entry needs a property id and an amount: " + std::string(cell));
      continue;
    }
    out.push_back({static_cast<int32_t>(group[0]), group[1]});
  }
  return out;
}

std::vector<int32_t> IntList(std::string_view cell) { return core::CommonUtil::SplitCfgOneDepth(cell); }

int32_t IntListAt(std::string_view cell, int index, const char* table, int32_t rowId) {
  auto list = IntList(cell);
  if (list.empty()) return 0;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    ReportBadRowOnce(table, rowId,
                     "list '" + std::string(cell) + "' has no element " + std::to_string(index) + "; clamped");
    index = index < 0 ? 0 : static_cast<int>(list.size()) - 1;
  }
  return list[static_cast<std::size_t>(index)];
}

float Number(std::string_view cell) { return core::CommonUtil::ToFloat(cell); }

int64_t Integer(std::string_view cell) { return core::CommonUtil::ToInt64(cell); }

float NumberAt(std::string_view cell, std::size_t index) {
  auto parts = core::CommonUtil::Split(cell, '|');
  return index < parts.size() ? core::CommonUtil::ToFloat(parts[index]) : 0.0f;
}

bool Blank(std::string_view cell) {
  for (char c : cell)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

void ReportBadRowOnce(const char* table, int32_t rowId, const std::string& what) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, int32_t, std::string>> seen;
  std::lock_guard lock(mutex);
  if (!seen.emplace(table, rowId, what).second) return;
  engine::log::Error("{} row {}: {}", table, rowId, what);
}

}  // namespace state::cells
