/*
 * Parses a travel-cost cell into a square matrix and looks up the cost between two locations. The
 * reader checks the header first, then the length of each cost row, and builds the matrix only
 * when the whole cell fits. A lookup turns both location ids into header positions and uses them
 * as row and column.
 */
#include "config/readers/TravelCostMatrix.h"

#include "config/readers/CfgCells.h"

namespace cfg::readers {

std::optional<std::size_t> TravelCostMatrix::Position(SceneType location) const {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < locations_.size(); ++i) {
    if (locations_[i] == static_cast<std::int32_t>(location)) found = i;
  }
  return found;
}

std::optional<std::int32_t> TravelCostMatrix::Cost(SceneType from, SceneType to) const {
  // Answered before any lookup, so even a location missing from the header costs 0 to itself.
  if (from == to) return 0;
  auto a = Position(from);
  auto b = Position(to);
  if (!a || !b) return std::nullopt;
  return costs_[*a][*b];
}

CellRead<TravelCostMatrix> ReadTravelCostMatrix(std::string_view cell) {
  auto rows = ReadIntGroups(cell);
  if (!rows) return rows.As<TravelCostMatrix>();
  if (rows->empty()) return CellRead<TravelCostMatrix>::Fail("the matrix is empty");
  const std::vector<std::int32_t>& header = rows->front();
  const std::size_t n = header.size() - 1;
  if (n == 0) return CellRead<TravelCostMatrix>::Fail("the header names no location");
  if (rows->size() != n + 1) {
    return CellRead<TravelCostMatrix>::Fail("the header names " + std::to_string(n) + " locations but the matrix has " +
                                            std::to_string(rows->size() - 1) + " cost rows");
  }
  std::vector<std::int32_t> labels;
  std::vector<std::vector<std::int32_t>> costs;
  for (std::size_t k = 1; k <= n; ++k) {
    const auto& row = (*rows)[k];
    if (row.size() != n + 1) {
      return CellRead<TravelCostMatrix>::Fail("row " + std::to_string(k) + " has " + std::to_string(row.size()) +
                                              " values, the header " + std::to_string(n + 1));
    }
    // The label is kept but not compared with the header, as row k belongs to header position k.
    // With 0|5|7$5|0|3$7|4|0 the cost from 5 to 7 is costs[0][1] = 3.
    labels.push_back(row.front());
    costs.emplace_back(row.begin() + 1, row.end());
  }
  return CellRead<TravelCostMatrix>::Ok(TravelCostMatrix(std::vector<std::int32_t>(header.begin() + 1, header.end()),
                                                         std::move(labels), std::move(costs)));
}

}  // namespace cfg::readers
