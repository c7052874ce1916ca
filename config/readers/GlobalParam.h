#pragma once
// Typed reads of TbGlobal constants by their fixed id. Each looks the row up with Get, so a
// missing row is KeyNotFound at the moment of use; a Param of the wrong shape fails the read.
//
//   int cost = GlobalInt(tables, GlobalId::CloseInCost).value();
//   auto steps = GlobalList(tables, GlobalId::SiWeiGradeSteps);
#include <cstdint>
#include <vector>

#include "config/Tables.h"
#include "config/ids/GlobalId.h"
#include "config/readers/CellRead.h"

namespace cfg::readers {

// An integer Param; blank reads as 0, as the game reads it.
CellRead<std::int32_t> GlobalInt(const Tables& tables, GlobalId id);
// A decimal number Param; blank reads as 0.
CellRead<float> GlobalNumber(const Tables& tables, GlobalId id);
// Integers joined by '|'; a blank Param is the list [0].
CellRead<std::vector<std::int32_t>> GlobalList(const Tables& tables, GlobalId id);
// Lists joined by '$'.
CellRead<std::vector<std::vector<std::int32_t>>> GlobalGroups(const Tables& tables, GlobalId id);

// The same reads of one row's Param.
CellRead<std::int32_t> ReadGlobalInt(const GlobalSetting& row);
CellRead<float> ReadGlobalNumber(const GlobalSetting& row);
CellRead<std::vector<std::int32_t>> ReadGlobalList(const GlobalSetting& row);
CellRead<std::vector<std::vector<std::int32_t>>> ReadGlobalGroups(const GlobalSetting& row);

}  // namespace cfg::readers
