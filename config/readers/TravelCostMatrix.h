#pragma once
// The travel-cost matrix of TbPosCostXingDongLi (Param of its first row). For n locations:
// n + 1 rows joined by '$' of n + 1 values joined by '|'. Row 0 is a corner value and the
// location ids (SceneType); row k starts with a label and holds the costs from the location
// at header position k to the location at each header position.
//
//   auto matrix = ReadTravelCostMatrix(tables.TbPosCostXingDongLi().DataList().front()->Param);
//   std::optional<int> cost = matrix->Cost(SceneType::CeShiDaJie, SceneType::ZengFuSi);
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "config/enums/SceneType.h"
#include "config/readers/CellRead.h"

namespace cfg::readers {

class TravelCostMatrix {
 public:
  TravelCostMatrix() = default;
  TravelCostMatrix(std::vector<std::int32_t> locations, std::vector<std::int32_t> labels,
                   std::vector<std::vector<std::int32_t>> costs)
      : locations_(std::move(locations)), labels_(std::move(labels)), costs_(std::move(costs)) {}

  // The base cost from one location to another, before weather and talents: 0 from a
  // location to itself, nothing when either is not in the header. At a repeated id the last
  // position wins.
  std::optional<std::int32_t> Cost(SceneType from, SceneType to) const;

  const std::vector<std::int32_t>& Locations() const { return locations_; }  // header ids in order
  const std::vector<std::int32_t>& Labels() const { return labels_; }        // first value of each row
  // costs[k][j]: from header position k to header position j (both from 0).
  const std::vector<std::vector<std::int32_t>>& Costs() const { return costs_; }

 private:
  std::optional<std::size_t> Position(SceneType location) const;

  std::vector<std::int32_t> locations_;
  std::vector<std::int32_t> labels_;
  std::vector<std::vector<std::int32_t>> costs_;
};

// Fails when a value is not an integer, when the number of rows is not one more than the
// number of locations, or when a row's length differs from the header's.
CellRead<TravelCostMatrix> ReadTravelCostMatrix(std::string_view cell);

}  // namespace cfg::readers
