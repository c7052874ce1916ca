#pragma once
// CostAcquireString: the cost and gain cells (Cost and Acquire of TbNPC, and the cost and
// gain texts any feature passes to a choice dialog). Groups joined by '$', each
// type|id|amount; a gain group may instead be type|id|min|max, an amount drawn with
// min <= amount < max (min when min equals max). Type 1 names an item (TbItem id, 10001 is
// money), type 2 a property (PropertyIdType).
//
//   auto cost = ReadCost(row.Cost);           // CellRead<CostAcquireString>
//   if (!cost) log(cost.error());
//   for (const CostAcquireEntry& e : cost->entries) ...
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/readers/CellRead.h"

namespace cfg::readers {

// What a group names.
enum class CostAcquireType : std::int32_t {
  None = 0,
  Item = 1,
  Property = 2,
};

struct CostAcquireEntry {
  CostAcquireType type = CostAcquireType::None;
  std::int32_t id = 0;
  std::int32_t amount = 0;     // the amount, or the least amount of a random gain
  std::int32_t maxAmount = 0;  // random gains: the bound (excluded unless equal to amount)
  bool random = false;         // the group had four values

  bool operator==(const CostAcquireEntry&) const = default;
};

struct CostAcquireString {
  std::vector<CostAcquireEntry> entries;  // in cell order
  bool Empty() const { return entries.empty(); }
  bool operator==(const CostAcquireString&) const = default;
};

// A cost: groups of three values, type 1 or 2, amounts above 0. A blank cell, or the single
// value 0, is no cost at all. A failure names the group and what is wrong with it.
CellRead<CostAcquireString> ReadCost(std::string_view cell);
// A gain: groups of three or four values, type 1 or 2. Item amounts are above 0; a property
// amount may be negative (the property is lowered). Four values need min <= max.
CellRead<CostAcquireString> ReadAcquire(std::string_view cell);

// The text of a cost or gain, as a cell holds it ("2|10001|3$1|10001|50").
std::string ToCell(const CostAcquireString& value);

}  // namespace cfg::readers
